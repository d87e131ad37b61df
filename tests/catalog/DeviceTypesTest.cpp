/*
 * Checks clsDeviceTypes, a table of fourteen door types numbered 1 to 14, against an expected copy
 * of each row, then what lookups give outside it. Numeric and exact-key lookups that miss give
 * empty strings, 0 or false. GetDeviceType and GetDeviceTypeFromLocal compare without regard to
 * case and fall back to type 1, the QM lock.
 */
#include <gtest/gtest.h>

#include "catalog/DeviceTypes.h"

namespace tessera {
namespace {

TEST(DeviceTypes, RowsHoldTheCatalogue) {
    struct Row {
        std::int32_t type;
        const char* name;
        const char* shortName;
        const char* localName;
        std::int16_t credentials;
        std::int32_t tzTotal, tzPerAccess, holidays, functions;
        bool dates;
    };
    // Type 7 is an empty slot with blank names and zero limits, and types 8 and 9 share the key
    // QMDEADBOLT, differing only in short and local name.
    const Row rows[] = {
        {1, "QMLOCK", "(QLS)", "QM/QR-2 Lock", 31, 8, 7, 7, 1023, true},
        {2, "TARNEX", "(TNL)", "Tarnex Lock", 4, 8, 2, 4, 1, false},
        {3, "PALMGATEII", "(ZEL)", "Palmgate II", 32, 5, 4, 4, 33, false},
        {4, "PALMGATEQM", "(PGC)", "Palmgate QM", 32, 5, 4, 4, 1, false},
        {5, "VANTOR", "(VTR)", "Vantor Reader", 8, 8, 1, 4, 1, false},
        {6, "Mechanical", "(MEC)", "Mechanical", 0, 0, 0, 0, 1023, false},
        {7, "", "", "", 0, 0, 0, 0, 0, false},
        {8, "QMDEADBOLT", "(KDV1800)", "DV-1800", 2, 8, 7, 0, 1023, true},
        {9, "QMDEADBOLT", "(KDV900)", "DV-900", 2, 8, 7, 0, 1023, true},
        {10, "RL410", "(RL)", "RL-410", 29, 8, 7, 7, 1023, true},
        {11, "KP310", "(KP)", "KP-310", 29, 8, 7, 7, 1023, true},
        {12, "TR7000", "(TR)", "TR-7000", 31, 8, 7, 7, 1023, true},
        {13, "RL411", "(RL)", "RL-411", 29, 8, 7, 7, 1023, true},
        {14, "KP320", "(KP)", "KP-320", 29, 8, 7, 7, 1023, true},
    };
    const clsDeviceTypes types;
    ASSERT_EQ(types.Count(), 14);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        EXPECT_EQ(types.GetName(row.type), row.name);
        EXPECT_EQ(types.GetShortName(row.type), row.shortName);
        EXPECT_EQ(types.GetLocalName(row.type), row.localName);
        EXPECT_EQ(types.GetDefCredBitMaskByType(row.type), row.credentials);
        EXPECT_EQ(types.GetMaxTotalTimeZones(row.type), row.tzTotal);
        EXPECT_EQ(types.GetMaxTimeZonesPerAccess(row.type), row.tzPerAccess);
        EXPECT_EQ(types.HolidayTypesSupported(row.type), row.holidays);
        EXPECT_EQ(types.GetFunctionSupport(row.type), row.functions);
        // One flag in the row covers both activation and expiration support.
        EXPECT_EQ(types.ActivationSupported(row.type), row.dates);
        EXPECT_EQ(types.ExpirationSupported(row.type), row.dates);
    }
}

TEST(DeviceTypes, LookUpsOutsideTheCatalogueGiveTheirNotFoundValues) {
    const clsDeviceTypes types;
    // 0, 15 and -1 fall below, above and far outside the numbered rows.
    for (const std::int32_t type : {0, 15, -1}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(types.GetName(type), "");
        EXPECT_EQ(types.GetShortName(type), "");
        EXPECT_EQ(types.GetLocalName(type), "");
        EXPECT_EQ(types.GetDefCredBitMaskByType(type), 0);
        EXPECT_EQ(types.GetFunctionSupport(type), 0);
        EXPECT_EQ(types.GetMaxTotalTimeZones(type), 0);
        EXPECT_FALSE(types.ActivationSupported(type));
    }
    EXPECT_EQ(types.GetDefCredBitMask("qmlock"), 0);  // exact comparison
    EXPECT_EQ(types.GetDefCredBitMask("NOSUCH"), 0);
    // Only the exact key finds TR7000's credential mask 31.
    EXPECT_EQ(types.GetDefCredBitMask("TR7000"), 31);
}

TEST(DeviceTypes, KeysAreFoundCaseInsensitivelyAndUnknownKeysActAsTheQMLock) {
    const clsDeviceTypes types;
    // The key shared by types 8 and 9 resolves to 8.
    EXPECT_EQ(types.GetDeviceType("QMDEADBOLT"), 8);
    EXPECT_EQ(types.GetDeviceType("rl411"), 13);
    EXPECT_EQ(types.GetDeviceType("qmlock"), 1);
    EXPECT_EQ(types.GetDeviceType("NOSUCH"), 1);
    EXPECT_EQ(types.GetDeviceType(""), 1);  // the empty slot is no key
    EXPECT_EQ(types.GetDeviceTypeFromLocal("dv-900"), 9);
    EXPECT_EQ(types.GetDeviceTypeFromLocal("Kp-320"), 14);
    // A local name that misses also falls back to 1.
    EXPECT_EQ(types.GetDeviceTypeFromLocal("Nothing"), 1);
}

}  // namespace
}  // namespace tessera
