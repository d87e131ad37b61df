/*
 * Holds one record per lock type in a fixed array of slots and answers look-ups by type code or by
 * name. Some look-ups reach a slot by position (type minus 1); others search for the record whose
 * Type matches. Name look-ups return the type of the first non-empty match and fall back to the QM
 * lock. A missing record gives an empty string, 0 or false.
 */
#include "catalog/DeviceTypes.h"

#include <algorithm>

#include "base/Texts.h"
#include "catalog/CatalogLookup.h"
#include "platform/TextUtil.h"

namespace tessera {
namespace {

// 1023 sets the ten low function bits; 33 is bits 0 and 5.
constexpr std::int32_t kAllFunctions = 1023;
constexpr std::int32_t kNormalOnly = 1;
constexpr std::int32_t kNormalAndPassThru = 33;

// Key look-ups compare upper-cased on both sides; the empty slot is never a match.
std::int32_t TypeByKey(const std::array<DeviceTypeRecord, clsDeviceTypes::kSlots>& slots,
                       std::string_view key, std::string DeviceTypeRecord::*field) {
    for (const auto& slot : slots) {
        const std::string& name = slot.*field;
        if (!name.empty() && IEquals(name, key)) return slot.Type;
    }
    // An unknown name reads as the QM lock instead of failing.
    return kQMLock;
}

}  // namespace

// Slot and Find agree only while the record in slot k has Type k + 1, as the empty slot 6 for type
// 7 expects.
clsDeviceTypes::clsDeviceTypes() {
    // Name, LocalName, ShortName, credentials, Type, TZ total, TZ per access, holiday modes,
    // functions, activation, expiration. Slot 6 (type 7) stays empty.
    // clang-format off
    slots_[0] = {"QMLOCK", Text(53501, "QM/QR-2 Lock"), "(QLS)", 31, kQMLock, 8, 7, 7, kAllFunctions, true, true};
    slots_[1] = {"TARNEX", Text(53502, "Tarnex Lock"), "(TNL)", 4, kTarnexLock, 8, 2, 4, kNormalOnly, false, false};
    slots_[2] = {"PALMGATEII", Text(53503, "Palmgate II"), "(ZEL)", 32, kPalmgateII, 5, 4, 4, kNormalAndPassThru, false, false};
    slots_[3] = {"PALMGATEQM", Text(53504, "Palmgate QM"), "(PGC)", 32, kPalmgateQM, 5, 4, 4, kNormalOnly, false, false};
    slots_[4] = {"VANTOR", Text(53505, "Vantor Reader"), "(VTR)", 8, kVantor, 8, 1, 4, kNormalOnly, false, false};
    slots_[5] = {"Mechanical", Text(53506, "Mechanical"), "(MEC)", 0, kMechanical, 0, 0, 0, kAllFunctions, false, false};
    // DV-1800 and DV-900 share the Name QMDEADBOLT, so name look-ups find DV-1800.
    slots_[7] = {"QMDEADBOLT", Text(53507, "DV-1800"), "(KDV1800)", 2, kDV1800, 8, 7, 0, kAllFunctions, true, true};
    slots_[8] = {"QMDEADBOLT", Text(53508, "DV-900"), "(KDV900)", 2, kDV900, 8, 7, 0, kAllFunctions, true, true};
    slots_[9] = {"RL410", Text(53509, "RL-410"), "(RL)", 29, kRL410, 8, 7, 7, kAllFunctions, true, true};
    // The KP display names are literal strings, not language texts.
    slots_[10] = {"KP310", "KP-310", "(KP)", 29, kKP310, 8, 7, 7, kAllFunctions, true, true};
    slots_[11] = {"TR7000", Text(53511, "TR-7000"), "(TR)", 31, kTR7000, 8, 7, 7, kAllFunctions, true, true};
    slots_[12] = {"RL411", Text(53512, "RL-411"), "(RL)", 29, kRL411, 8, 7, 7, kAllFunctions, true, true};
    slots_[13] = {"KP320", "KP-320", "(KP)", 29, kKP320, 8, 7, 7, kAllFunctions, true, true};
    // clang-format on
}

const DeviceTypeRecord* clsDeviceTypes::Slot(std::int32_t DeviceType) const {
    // A type outside 1 to kSlots gives nullptr, so the name getters return ""; type 7 reaches the
    // empty slot and also gives "".
    if (DeviceType < 1 || DeviceType > kSlots) return nullptr;
    return &slots_[static_cast<std::size_t>(DeviceType - 1)];
}

const DeviceTypeRecord* clsDeviceTypes::Find(std::int32_t DeviceType) const {
    return FindRow(slots_, &DeviceTypeRecord::Type, DeviceType);
}

std::string clsDeviceTypes::GetName(std::int32_t DeviceType) const {
    return FieldOf(Slot(DeviceType), &DeviceTypeRecord::Name);
}

std::string clsDeviceTypes::GetShortName(std::int32_t DeviceType) const {
    return FieldOf(Slot(DeviceType), &DeviceTypeRecord::ShortName);
}

std::string clsDeviceTypes::GetLocalName(std::int32_t DeviceType) const {
    return FieldOf(Slot(DeviceType), &DeviceTypeRecord::LocalName);
}

std::int16_t clsDeviceTypes::GetDefCredBitMask(std::string_view Name) const {
    // This matches exactly, letter case included, unlike GetDeviceType; e.g. "RL410" gives 29, but
    // "rl410" gives 0.
    return FieldOf(FindRow(slots_, &DeviceTypeRecord::Name, Name),
                   &DeviceTypeRecord::DefCredBitMask);
}

std::int32_t clsDeviceTypes::GetDeviceType(std::string_view Name) const {
    return TypeByKey(slots_, Name, &DeviceTypeRecord::Name);
}

std::int32_t clsDeviceTypes::GetDeviceTypeFromLocal(std::string_view LocalName) const {
    // This compares against the display text, so its result depends on the language loaded.
    return TypeByKey(slots_, LocalName, &DeviceTypeRecord::LocalName);
}

std::int16_t clsDeviceTypes::GetDefCredBitMaskByType(std::int32_t DeviceType) const {
    // Searches by Type, not by position; a type with no record gives 0.
    return FieldOf(Find(DeviceType), &DeviceTypeRecord::DefCredBitMask);
}

std::int32_t clsDeviceTypes::HolidayTypesSupported(std::int32_t DeviceType) const {
    return FieldOf(Find(DeviceType), &DeviceTypeRecord::HolidayTypesSupported);
}

bool clsDeviceTypes::ActivationSupported(std::int32_t DeviceType) const {
    return FieldOf(Find(DeviceType), &DeviceTypeRecord::ActivationSupported);
}

bool clsDeviceTypes::ExpirationSupported(std::int32_t DeviceType) const {
    return FieldOf(Find(DeviceType), &DeviceTypeRecord::ExpirationSupported);
}

std::int32_t clsDeviceTypes::GetMaxTotalTimeZones(std::int32_t DeviceType) const {
    return FieldOf(Find(DeviceType), &DeviceTypeRecord::MaxTotalTimeZones);
}

std::int32_t clsDeviceTypes::GetMaxTimeZonesPerAccess(std::int32_t DeviceType) const {
    return FieldOf(Find(DeviceType), &DeviceTypeRecord::MaxTimeZonesPerAccess);
}

std::int32_t clsDeviceTypes::GetFunctionSupport(std::int32_t DeviceType) const {
    // AccessRightAllowed uses this as the lock's function mask, so an unmatched type gives 0 and
    // blocks every right.
    return FieldOf(Find(DeviceType), &DeviceTypeRecord::FunctionSupport);
}

}  // namespace tessera
