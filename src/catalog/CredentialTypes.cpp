#include "catalog/CredentialTypes.h"

#include <algorithm>

#include "base/Texts.h"
#include "platform/TextUtil.h"

namespace tessera {

clsCredentialTypes::clsCredentialTypes()
    : rows_{{
          {"PIN", Text(124, "PIN"), kCredPIN, 0},
          {"IBUTTON", Text(125, "iButton"), kCredIButton, 1},
          {"TARNEX", Text(143, "Tarnex"), kCredTarnex, 2},
          {"MAGCARD", Text(238, "Card"), kCredCard, 3},
          {"HIDCARD", Text(144, "HID Card"), kCredHIDCard, 4},
          {"ZELHAND", Text(145, "ZEL Hand"), kCredHand, 5},
          {"Mech Key", Text(146, "Mech Key"), kCredMechKey, 6},
      }} {}

const CredentialTypeRecord* clsCredentialTypes::ByBit(std::int16_t BitMask) const {
    const auto it = std::find_if(rows_.begin(), rows_.end(),
                                 [&](const auto& row) { return row.BitMask == BitMask; });
    return it == rows_.end() ? nullptr : &*it;
}

const CredentialTypeRecord* clsCredentialTypes::ByIndex(std::int32_t Index) const {
    const auto it = std::find_if(rows_.begin(), rows_.end(),
                                 [&](const auto& row) { return row.Index == Index; });
    return it == rows_.end() ? nullptr : &*it;
}

std::string clsCredentialTypes::GetName(std::int16_t BitMask) const {
    const auto* row = ByBit(BitMask);
    return row ? row->Name : std::string();
}

std::string clsCredentialTypes::GetLocalName(std::int16_t BitMask) const {
    const auto* row = ByBit(BitMask);
    return row ? row->LocalName : std::string();
}

std::int16_t clsCredentialTypes::GetBitMask(std::string_view Name) const {
    for (const auto& row : rows_) {
        if (row.Name == Name) return row.BitMask;
    }
    return 0;
}

std::int16_t clsCredentialTypes::GetBitMaskByType(std::int32_t CredType) const {
    const auto* row = ByIndex(CredType);
    return row ? row->BitMask : std::int16_t{0};
}

std::string clsCredentialTypes::ToLocalName(std::int16_t Index) const {
    const auto* row = ByIndex(Index);
    return row ? row->LocalName : std::string();
}

std::int16_t clsCredentialTypes::ToIndex(std::string_view Name) const {
    for (const auto& row : rows_) {
        if (IEquals(row.Name, Name)) return row.Index;
    }
    return 0;
}

std::int16_t clsCredentialTypes::ToIndexFromLocal(std::string_view LocalName) const {
    for (const auto& row : rows_) {
        if (IEquals(row.LocalName, LocalName)) return row.Index;
    }
    return 0;
}

std::int16_t clsCredentialTypes::Index(std::int16_t position) const {
    return rows_.at(static_cast<std::size_t>(position)).Index;
}

}  // namespace tessera
