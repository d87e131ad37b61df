/*
 * Holds the ten credential functions in a fixed table of standard name, translated name, bit and
 * index, and maps between them. Index accessors go through Row, bit look-ups through ByBit and
 * name look-ups through FindRow, each result read out through FieldOf. FillListBox and SetFunction
 * move functions into and out of a ListControl by carrying each function's bit as item data.
 */
#include "catalog/FunctionTypes.h"

#include "base/Texts.h"
#include "catalog/CatalogLookup.h"

namespace tessera {

// Each row's bit is 2 to the power of its index, e.g. index 3 with bit 8; the translated names are
// read from Text when the object is built.
clsFunctionTypes::clsFunctionTypes()
    : rows_{{
          {"NORMAL", Text(133, "Normal"), kFnNormal, 0},
          {"TOGGLE", Text(134, "Toggle"), kFnToggle, 1},
          {"FREEZE", Text(135, "Freeze"), kFnFreeze, 2},
          {"ONE TIME USE", Text(136, "One Time Use"), kFnOneTimeUse, 3},
          {"DOGGED", Text(137, "Dogged"), kFnDogged, 4},
          {"PASS THRU", Text(138, "Pass Through"), kFnPassThru, 5},
          {"SUPERVISED", Text(139, "Supervised"), kFnSupervised, 6},
          {"DELETE W| AUDIT ALARM", Text(140, "Delete with Audit / Alarm"), kFnDeleteWithAudit, 7},
          {"TR AUX", Text(141, "TR Aux"), kFnTRAux, 8},
          {"TR MAIN AND AUX", Text(142, "TR Main and Aux"), kFnTRMainAndAux, 9},
      }} {}

const FunctionTypeRecord& clsFunctionTypes::Row(std::int16_t Index) const {
    return rows_.at(static_cast<std::size_t>(Index));
}

// Exact match on one bit, so a combined mask such as 3 (normal and toggle) matches no row.
const FunctionTypeRecord* clsFunctionTypes::ByBit(std::int16_t BitMask) const {
    return FindRow(rows_, &FunctionTypeRecord::BitMask, BitMask);
}

std::string clsFunctionTypes::BitMask(std::int16_t Index) const {
    // The bit as decimal text, e.g. index 5 gives "32".
    return std::to_string(Row(Index).BitMask);
}

std::string clsFunctionTypes::StandardName(std::int16_t Index) const {
    return Row(Index).StandardName;
}

std::string clsFunctionTypes::LocalName(std::int16_t Index) const { return Row(Index).LocalName; }

std::string clsFunctionTypes::GetName(std::int16_t BitMask) const {
    return FieldOf(ByBit(BitMask), &FunctionTypeRecord::StandardName);
}

std::string clsFunctionTypes::GetLocalName(std::int16_t BitMask) const {
    return FieldOf(ByBit(BitMask), &FunctionTypeRecord::LocalName);
}

std::int16_t clsFunctionTypes::GetBitMaskName(std::string_view StandardName) const {
    return FieldOf(FindRow(rows_, &FunctionTypeRecord::StandardName, StandardName),
                   &FunctionTypeRecord::BitMask);
}

std::int16_t clsFunctionTypes::GetBitMaskLocalName(std::string_view LocalName) const {
    return FieldOf(FindRow(rows_, &FunctionTypeRecord::LocalName, LocalName),
                   &FunctionTypeRecord::BitMask);
}

std::int16_t clsFunctionTypes::ToIndex(std::string_view StandardName) const {
    // Unlike GetBitMaskName, this matches the standard name whatever its case.
    return FieldOf(FindRowIgnoringCase(rows_, &FunctionTypeRecord::StandardName, StandardName),
                   &FunctionTypeRecord::Index);
}

bool clsFunctionTypes::FillListBox(ListControl& FunctionList, std::int32_t BitMask) const {
    FunctionList.Clear();
    for (const auto& row : rows_) {
        // Entries follow table order, so mask 6 lists Toggle then Freeze with item data 2 and 4;
        // bits above 512 match no row.
        if ((BitMask & row.BitMask) != 0) FunctionList.AddItem(row.LocalName, row.BitMask);
    }
    if (FunctionList.ListCount() > 0) FunctionList.SetListIndex(0);
    // Returns true even when the mask gives an empty list.
    return true;
}

void clsFunctionTypes::SetFunction(ListControl& FunctionList, std::int32_t myFunction) const {
    for (int i = 0; i < FunctionList.ListCount(); ++i) {
        if (FunctionList.ItemData(i) == myFunction) FunctionList.SetListIndex(i);
    }
}

}  // namespace tessera
