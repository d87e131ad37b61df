#pragma once
// clsDeviceTypes: the lock and reader types a door can carry, with what each accepts and holds.
// Read-only; look-ups never fail (an unknown code gives "" or 0, an unknown key type 1).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessera {

// Door.Type codes.
enum DeviceTypeCode : std::int32_t {
    kQMLock = 1,
    kTarnexLock = 2,
    kPalmgateII = 3,
    kPalmgateQM = 4,
    kVantor = 5,
    kMechanical = 6,
    kUnassigned = 7,
    kDV1800 = 8,
    kDV900 = 9,
    kRL410 = 10,
    kKP310 = 11,
    kTR7000 = 12,
    kRL411 = 13,
    kKP320 = 14,
};

struct DeviceTypeRecord {
    std::string Name;
    std::string LocalName;
    std::string ShortName;
    std::int16_t DefCredBitMask = 0;
    std::int32_t Type = 0;
    std::int32_t MaxTotalTimeZones = 0;
    std::int32_t MaxTimeZonesPerAccess = 0;
    std::int32_t HolidayTypesSupported = 0;
    std::int32_t FunctionSupport = 0;
    bool ActivationSupported = false;
    bool ExpirationSupported = false;
};

class clsDeviceTypes {
public:
    static constexpr std::int32_t kSlots = 14;

    // Display names come from the language texts loaded at this point.
    clsDeviceTypes();

    std::string GetName(std::int32_t DeviceType) const;
    std::string GetShortName(std::int32_t DeviceType) const;
    std::string GetLocalName(std::int32_t DeviceType) const;
    std::int16_t GetDefCredBitMask(std::string_view Name) const;
    std::int32_t GetDeviceType(std::string_view Name) const;
    std::int32_t GetDeviceTypeFromLocal(std::string_view LocalName) const;
    std::int16_t GetDefCredBitMaskByType(std::int32_t DeviceType) const;
    std::int32_t HolidayTypesSupported(std::int32_t DeviceType) const;
    bool ActivationSupported(std::int32_t DeviceType) const;
    bool ExpirationSupported(std::int32_t DeviceType) const;
    std::int32_t GetMaxTotalTimeZones(std::int32_t DeviceType) const;
    std::int32_t GetMaxTimeZonesPerAccess(std::int32_t DeviceType) const;
    std::int32_t GetFunctionSupport(std::int32_t DeviceType) const;
    std::int32_t Count() const { return kSlots; }

private:
    // The slot of the type by direct index, or nullptr outside 1 to 14.
    const DeviceTypeRecord* Slot(std::int32_t DeviceType) const;
    // The first slot holding the type, or nullptr.
    const DeviceTypeRecord* Find(std::int32_t DeviceType) const;

    std::array<DeviceTypeRecord, kSlots> slots_;
};

}  // namespace tessera
