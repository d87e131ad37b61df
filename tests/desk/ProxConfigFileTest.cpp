/*
 * Tests the reader configuration file. ProxConfigValue reads one value as a 16-bit integer,
 * optionally enclosed. LoadProxConfigFile reads 42 lines, one per field in the order of
 * kProxConfigLines, and shows one message naming the file and line when a line is missing or bad.
 * Install writes the shipped text, which loads.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestRoot.h"
#include "app/Installation.h"
#include "base/Facility.h"
#include "desk/ProxConfigFile.h"
#include "testing/ScriptedUi.h"

namespace tessera {
namespace {

TEST(ProxConfigFile, ValuesAreSixteenBitIntegersRoundedHalvesToEven) {
    struct Case {
        std::string_view line;
        bool enclosed;
        std::optional<std::int16_t> value;
    };
    const Case cases[] = {
        {"\"58\"", true, 58},   {"'13'", true, 13},      {"[58]", true, 58}, {"1582", true, 58}, {"58", true, {}},
        {"\"\"", true, {}},     {"\"", true, {}},        {"12", false, 12},
        {" 7 ", false, 7},      {"2.5", false, 2},       {"3.5", false, 4},
        {"-1.4", false, -1},    {"32767", false, 32767}, {"32768", false, {}},
        {"-32768", false, -32768}, {"1e2", false, 100},  {"12a", false, {}},
        {"", false, {}},        {"nan", false, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProxConfigValue(c.line, c.enclosed), c.value) << c.line;
    }
}

TEST(ProxConfigFile, FillsEachLineIntoItsOwnField) {
    test::TestRoot root;
    std::string text;
    for (int line = 1; line <= 42; ++line)
        text += line <= 8 ? "[" + std::to_string(line) + "]\r\n" : std::to_string(line) + "\n";
    ScriptedUi ui;
    const auto config = LoadProxConfigFile(ui, root.Write("Default.hwg", text));
    ASSERT_TRUE(config);
    ProxConfig copy = *config;
    // kProxConfigLines maps line i + 1 to the field read by its in(), so field i must hold i + 1.
    for (std::size_t i = 0; i < kProxConfigLineCount; ++i)
        EXPECT_EQ(kProxConfigLines[i].in(copy), static_cast<std::int16_t>(i + 1))
            << kProxConfigLines[i].field;
    EXPECT_EQ(config->IDDisp.ELDelim, 2);
    EXPECT_EQ(config->LUID, 42);
}

TEST(ProxConfigFile, AMissingShortOrBadFileNamesTheFileAndLine) {
    test::TestRoot root;
    const std::string sample = std::string(ShippedProxConfigText());
    std::string bad = sample;
    bad.replace(bad.find("\n24\n") + 1, 2, "2x");
    // Cutting at the last "0\n" drops the final line, so only 41 lines remain.
    std::string lastLineMissing = sample.substr(0, sample.rfind("0\n"));
    const auto file = root.path() / "Default.hwg";
    struct Case {
        std::optional<std::string> contents;
        std::string message;
    };
    const Case cases[] = {
        {std::nullopt, "Cannot read the reader configuration " + file.string()},
        {lastLineMissing, file.string() + ": line 42 is missing; the file needs 42 lines"},
        {bad, file.string() + ": line 37 is not a 16-bit number: 2x"},
    };
    for (const Case& c : cases) {
        // The file is removed first so the missing-file case really has no file.
        std::filesystem::remove(file);
        if (c.contents) root.Write("Default.hwg", *c.contents);
        ScriptedUi ui;
        EXPECT_FALSE(LoadProxConfigFile(ui, file));
        EXPECT_EQ(ui.texts(), std::vector<std::string>{c.message});
    }
    ScriptedUi ui;
    root.Write("Default.hwg", sample);
    EXPECT_TRUE(LoadProxConfigFile(ui, file));
    EXPECT_TRUE(ui.shown().empty());
}

TEST(ProxConfigFile, TheInstallationWritesTheShippedFileWhichLoads) {
    test::TestRoot root;
    const SystemClock clock;
    const clsFacility facility(root.Paths(), clock);
    const auto created = Install(facility);
    const auto file = root.path() / "Default.hwg";
    EXPECT_NE(std::find(created.begin(), created.end(), file.string()), created.end());
    EXPECT_EQ(root.Read("Default.hwg"), ShippedProxConfigText());
    // The shipped text has 42 newlines, one per configuration line.
    EXPECT_EQ(std::count(ShippedProxConfigText().begin(), ShippedProxConfigText().end(), '\n'), 42);
    ScriptedUi ui;
    const auto config = LoadProxConfigFile(ui, file);
    ASSERT_TRUE(config);
    // The shipped values use ':' as the facility delimiter and 26 bits in total.
    EXPECT_EQ(config->IDDisp.FACIDDelim, ':');
    EXPECT_EQ(config->BitCnts.TotalBitCnt, 26);
}

}  // namespace
}  // namespace tessera
