/*
 * Holds the seven credential kinds in a fixed table and answers look-ups by bit, by index or by
 * name. Each look-up returns one field of the first matching row, or that field's empty value when
 * no row matches.
 */
#include "catalog/CredentialTypes.h"

#include "base/Texts.h"
#include "catalog/CatalogLookup.h"

namespace tessera {

// Each row's Index equals its position, and its bit is 1 shifted left by that position; e.g.
// MAGCARD is index 3, bit 8.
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
    return FindRow(rows_, &CredentialTypeRecord::BitMask, BitMask);
}

const CredentialTypeRecord* clsCredentialTypes::ByIndex(std::int32_t Index) const {
    return FindRow(rows_, &CredentialTypeRecord::Index, Index);
}

std::string clsCredentialTypes::GetName(std::int16_t BitMask) const {
    return FieldOf(ByBit(BitMask), &CredentialTypeRecord::Name);
}

std::string clsCredentialTypes::GetLocalName(std::int16_t BitMask) const {
    return FieldOf(ByBit(BitMask), &CredentialTypeRecord::LocalName);
}

// Matches Name exactly, letter case included; ToIndex and ToIndexFromLocal ignore case.
std::int16_t clsCredentialTypes::GetBitMask(std::string_view Name) const {
    return FieldOf(FindRow(rows_, &CredentialTypeRecord::Name, Name),
                   &CredentialTypeRecord::BitMask);
}

std::int16_t clsCredentialTypes::GetBitMaskByType(std::int32_t CredType) const {
    // E.g. 4 gives 16, the HID card bit.
    return FieldOf(ByIndex(CredType), &CredentialTypeRecord::BitMask);
}

std::string clsCredentialTypes::ToLocalName(std::int16_t Index) const {
    return FieldOf(ByIndex(Index), &CredentialTypeRecord::LocalName);
}

std::int16_t clsCredentialTypes::ToIndex(std::string_view Name) const {
    // A name that matches nothing gives 0, which is also PIN's index.
    return FieldOf(FindRowIgnoringCase(rows_, &CredentialTypeRecord::Name, Name),
                   &CredentialTypeRecord::Index);
}

std::int16_t clsCredentialTypes::ToIndexFromLocal(std::string_view LocalName) const {
    return FieldOf(FindRowIgnoringCase(rows_, &CredentialTypeRecord::LocalName, LocalName),
                   &CredentialTypeRecord::Index);
}

std::int16_t clsCredentialTypes::Index(std::int16_t position) const {
    // Rows keep Index equal to position, so this returns the position itself for 0 to 6.
    return rows_.at(static_cast<std::size_t>(position)).Index;
}

}  // namespace tessera
