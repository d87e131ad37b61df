/*
 * Exercises the credential and function catalogues by bit value, name and index, the filling and
 * selecting of function lists, and the rule AccessRightAllowed applies to a right on a door.
 * Bit-mask lookups by name compare exactly, while ToIndex and ToIndexFromLocal ignore case. Misses
 * give 0 or an empty string, but Index, BitMask and LocalName throw out_of_range outside their
 * tables.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "catalog/AccessRightRule.h"
#include "catalog/CredentialTypes.h"
#include "catalog/DeviceTypes.h"
#include "catalog/FunctionTypes.h"

namespace tessera {
namespace {

TEST(CredentialTypes, LookUpsByBitNameAndIndex) {
    const clsCredentialTypes types;
    EXPECT_EQ(types.Count(), 7);
    // Names are keyed by single-bit values, so 32 and 8 are credential bits.
    EXPECT_EQ(types.GetLocalName(32), "ZEL Hand");
    EXPECT_EQ(types.GetLocalName(8), "Card");
    EXPECT_EQ(types.GetLocalName(3), "");  // not a single credential bit
    EXPECT_EQ(types.GetName(64), "Mech Key");
    EXPECT_EQ(types.GetName(0), "");
    EXPECT_EQ(types.GetBitMask("IBUTTON"), 2);
    EXPECT_EQ(types.GetBitMask("ibutton"), 0);  // exact comparison
    // A miss also gives 0, the same value as the first row's index.
    EXPECT_EQ(types.ToIndex("ibutton"), 1);
    EXPECT_EQ(types.ToIndex("mech key"), 6);
    EXPECT_EQ(types.ToIndex("NOSUCH"), 0);
    EXPECT_EQ(types.ToIndexFromLocal("hid card"), 4);
    // Index n maps to bit 1 << n, so index 3 gives 8, while 7 lies past the seven rows and gives
    // 0.
    EXPECT_EQ(types.GetBitMaskByType(3), 8);
    EXPECT_EQ(types.GetBitMaskByType(7), 0);
    EXPECT_EQ(types.ToLocalName(2), "Tarnex");
    EXPECT_EQ(types.ToLocalName(9), "");
    EXPECT_EQ(types.Index(6), 6);
    // Unlike the bit lookups that answer 0, Index checks bounds.
    EXPECT_THROW(types.Index(7), std::out_of_range);
}

TEST(FunctionTypes, LookUpsByBitNameAndIndex) {
    const clsFunctionTypes functions;
    EXPECT_EQ(functions.Count(), 10);
    EXPECT_EQ(functions.GetName(512), "TR MAIN AND AUX");
    EXPECT_EQ(functions.GetLocalName(128), "Delete with Audit / Alarm");
    EXPECT_EQ(functions.GetName(3), "");
    // BitMask returns the bit as decimal text; row 9 holds 512, which is 1 << 9.
    EXPECT_EQ(functions.BitMask(9), "512");
    EXPECT_EQ(functions.StandardName(7), "DELETE W| AUDIT ALARM");
    EXPECT_EQ(functions.LocalName(5), "Pass Through");
    EXPECT_EQ(functions.GetBitMaskName("ONE TIME USE"), 8);
    EXPECT_EQ(functions.GetBitMaskName("one time use"), 0);
    EXPECT_EQ(functions.GetBitMaskLocalName("TR Aux"), 256);
    EXPECT_EQ(functions.GetBitMaskLocalName("tr aux"), 0);
    EXPECT_EQ(functions.ToIndex("pass thru"), 5);
    EXPECT_EQ(functions.ToIndex("NOSUCH"), 0);
    // With ten rows, both 10 and -1 are out of range.
    EXPECT_THROW(functions.BitMask(10), std::out_of_range);
    EXPECT_THROW(functions.LocalName(-1), std::out_of_range);
}

TEST(FunctionTypes, FillListBoxListsTheFunctionsOfTheMask) {
    const clsFunctionTypes functions;
    ItemList list;
    list.AddItem("stale", 99);
    // Mask 33 is bits 1 and 32, so only those two rows are listed in row order, replacing the
    // stale entry.
    EXPECT_TRUE(functions.FillListBox(list, 33));
    const std::vector<ItemList::Item> expected{{"Normal", 1}, {"Pass Through", 32}};
    EXPECT_EQ(list.Items(), expected);
    EXPECT_EQ(list.ListIndex(), 0);

    // An empty mask still succeeds but leaves no entries and no selection.
    EXPECT_TRUE(functions.FillListBox(list, 0));
    EXPECT_TRUE(list.Items().empty());
    EXPECT_EQ(list.ListIndex(), ListControl::kNoSelection);

    functions.FillListBox(list, kAllFunctionsMask);
    EXPECT_EQ(list.ListCount(), 10);
    EXPECT_EQ(list.ItemData(9), 512);
}

TEST(FunctionTypes, SetFunctionSelectsTheLastEntryCarryingTheBit) {
    const clsFunctionTypes functions;
    ItemList list;
    functions.FillListBox(list, kAllFunctionsMask);
    // Bit 16 belongs to row 4, so position 4 is selected.
    functions.SetFunction(list, 16);
    EXPECT_EQ(list.ListIndex(), 4);
    functions.SetFunction(list, 3);  // no entry carries it: selection unchanged
    EXPECT_EQ(list.ListIndex(), 4);

    // A second entry carrying bit 2 at position 10 wins over row 1, so the search keeps the last
    // match.
    list.AddItem("again", 2);
    functions.SetFunction(list, 2);
    EXPECT_EQ(list.ListIndex(), 10);
}

TEST(AccessRightRule, RightIsKeptOnlyWhereTheDoorAcceptsTypeAndFunction) {
    const clsDeviceTypes types;
    // TOGGLE is refused by Tarnex, Palmgate and Vantor doors and the unassigned type.
    const std::set<std::int32_t> toggling{1, 6, 8, 9, 10, 11, 12, 13, 14};
    for (std::int32_t door = 1; door <= 14; ++door) {
        SCOPED_TRACE(door);
        const std::int32_t accepted = types.GetDefCredBitMaskByType(door);
        const bool togglesHere = toggling.contains(door);
        // Walks the seven credential bits from 1 to 64.
        for (std::int32_t credType = 1; credType <= 64; credType <<= 1) {
            // With TOGGLE, a right survives only on a type that accepts toggling and only for a
            // bit in the door's accepted mask.
            EXPECT_EQ(AccessRightAllowed(types, door, accepted, credType, kFnToggle),
                      togglesHere && (accepted & credType) != 0);
        }
    }
    EXPECT_FALSE(AccessRightAllowed(types, kTarnexLock, 4, kCredTarnex, kFnToggle));
    EXPECT_TRUE(AccessRightAllowed(types, kTarnexLock, 4, kCredTarnex, kFnNormal));
    // Pass Through follows the type's function support: Palmgate II's 33 holds bit 32, Vantor's 1
    // does not.
    EXPECT_TRUE(AccessRightAllowed(types, kPalmgateII, 32, kCredHand, kFnPassThru));
    EXPECT_FALSE(AccessRightAllowed(types, kVantor, 8, kCredCard, kFnPassThru));
    EXPECT_FALSE(AccessRightAllowed(types, kQMLock, 8, kCredPIN, kFnNormal));  // door narrowed
}

}  // namespace
}  // namespace tessera
