#pragma once
// clsDeviceSpec: the base of every device settings object. It owns the door's PropertyString and
// the fixed-width fields in it: positions count from 1, fields are left-justified, padded with
// spaces and cut to their width; numbers are read trimmed, an empty field reading as 0.

#include <cstdint>
#include <string>
#include <string_view>

namespace tessera {

struct DeviceSpecLimits {
    std::int32_t MaxTimeZones = 0;
    std::int32_t MaxAutoUnlocks = 0;
    std::int32_t MaxHolidays = 0;
    std::int32_t MaxTimeZonesPerAccess = 0;
    std::uint8_t KeypadButtons = 0;
};

// Where a field stands in the PropertyString; width 0 means the lock type has none.
struct PropertyField {
    std::size_t position = 0;
    std::size_t width = 0;
};

class clsDeviceSpec {
public:
    virtual ~clsDeviceSpec() = default;

    const std::string& PropertyString() const { return propertyString_; }
    void SetPropertyString(std::string value) { propertyString_ = std::move(value); }
    const std::string& DefaultPropertyString() const { return defaultPropertyString_; }

    virtual std::int32_t UserCapacity() const;
    virtual void SetUserCapacity(std::int32_t value);

    std::int32_t MaxTimeZones() const { return limits_.MaxTimeZones; }
    std::int32_t MaxAutoUnlocks() const { return limits_.MaxAutoUnlocks; }
    std::int32_t MaxHolidays() const { return limits_.MaxHolidays; }
    std::int32_t MaxTimeZonesPerAccess() const { return limits_.MaxTimeZonesPerAccess; }
    std::uint8_t KeypadButtons() const { return limits_.KeypadButtons; }

protected:
    clsDeviceSpec(const DeviceSpecLimits& limits, std::string defaultPropertyString,
                  PropertyField capacity);

    // The field's text as far as the string reaches, spaces trimmed.
    std::string ReadText(PropertyField field) const;
    // Throws std::invalid_argument when the field holds something other than a number.
    std::int64_t ReadNumber(PropertyField field) const;
    bool ReadFlag(PropertyField field) const { return ReadText(field) == "1"; }
    // A short string is first padded with spaces up to the field.
    void WriteText(PropertyField field, std::string_view text);
    void WriteNumber(PropertyField field, std::int64_t value);
    void WriteFlag(PropertyField field, bool value) { WriteText(field, value ? "1" : "0"); }
    // A network address field holds the blank mask "   .   .   .   " when unset.
    std::string ReadAddress(PropertyField field) const;
    void WriteAddress(PropertyField field, std::string_view address);
    // Ports keep only their last digit.
    void WriteLastDigit(PropertyField field, std::int32_t value);

private:
    DeviceSpecLimits limits_;
    std::string defaultPropertyString_;
    PropertyField capacity_;
    std::string propertyString_;
};

}  // namespace tessera
