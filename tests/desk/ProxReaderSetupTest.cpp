/*
 * Tests Start_pcProxUSB against a simulated prox library that records every call. The setup finds
 * the readers and sets up a swipe reader first: it resets it, writes it, and limits it to track 2
 * if needed. It then connects the prox reader, loads the configuration file, writes its records in
 * a fixed order and saves them. Failing calls are noted in the diagnostics, and an unreadable file
 * leaves the reader unconfigured.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestRoot.h"
#include "desk/ProxConfigFile.h"
#include "desk/ProxReaderSetup.h"
#include "desk/SimulatedProxLibrary.h"
#include "testing/ScriptedUi.h"

namespace tessera {
namespace {

class ProxReaderSetupTest : public ::testing::Test {
protected:
    bool Start(SimulatedProxLibrary& library) {
        // Each log line the setup writes is kept in log for the checks.
        ProxReaderSetup setup(library, ui, [this](const std::string& line) { log.push_back(line); },
                              true);
        const bool started = setup.Start_pcProxUSB(configFile);
        diagnostics = setup.Diagnostics();
        return started;
    }
    // The calls from the first with this name up to (not including) the next SetDevTypeSrch.
    static std::vector<std::string> CallsFrom(const SimulatedProxLibrary& library,
                                              const std::string& first) {
        const auto& calls = library.Calls();
        auto begin = std::find(calls.begin(), calls.end(), first);
        // If the first call is not found, begin is already at the end, so the result is empty.
        auto end = std::find(begin, calls.end(), "SetDevTypeSrch(0)");
        return {begin, end};
    }

    test::TestRoot root;
    // Declared after root so that the root exists when the shipped text is written into it.
    std::filesystem::path configFile = root.Write("Default.hwg", std::string(ShippedProxConfigText()));
    ScriptedUi ui;
    std::vector<std::string> log;
    std::string diagnostics;
};

TEST_F(ProxReaderSetupTest, SwipeReaderOnTrackTwoIsNotWrittenAgainAfterTheReset) {
    for (const std::int16_t tracks : {kTrack2Only, kTracks2And3}) {
        SimulatedProxLibrary library({SimulatedProxReader{kProductPcSwipe, tracks, {}, 1, 0}});
        EXPECT_TRUE(Start(library));
        const std::vector<std::string> expected =
            tracks == kTrack2Only
                ? std::vector<std::string>{"ResetFactoryDflts", "WriteCfg",
                                           "pcSwipeGetTrackEnables"}
                : std::vector<std::string>{"ResetFactoryDflts", "WriteCfg",
                                           "pcSwipeGetTrackEnables", "pcSwipeSetTrackEnables(2)",
                                           "WriteCfg"};
        EXPECT_EQ(CallsFrom(library, "ResetFactoryDflts"), expected);
        EXPECT_EQ(library.Readers()[0].tracks, kTrack2Only);
        EXPECT_EQ(log.front(), "modMain.CheckCnct_USB: pcSwipe Detected");
        // The log is cleared so that log.front() in the next round is that round's first line.
        log.clear();
    }
}

TEST_F(ProxReaderSetupTest, SwipeReaderIsSetUpBeforeTheProxReaderIsConnectedAndConfigured) {
    SimulatedProxLibrary library({SimulatedProxReader{kProductPcProx, 0, {}, 2, 7},
                                  SimulatedProxReader{kProductPcSwipe, kTracks2And3, {}, 1, 0}});
    ASSERT_TRUE(Start(library));
    const auto& calls = library.Calls();
    // The swipe reader is connected and finished before the search switches to the prox reader.
    // SetConnectProduct(2) comes first and SetConnectProduct(1) follows it.
    const std::vector<std::string> opening(calls.begin(), calls.begin() + 16);
    EXPECT_EQ(opening, (std::vector<std::string>{
                           "GetLastLibErr", "SetDevTypeSrch(0)", "SetConnectProduct(2)",
                           "USBConnect", "GetProduct", "ResetFactoryDflts", "WriteCfg",
                           "pcSwipeGetTrackEnables", "pcSwipeSetTrackEnables(2)", "WriteCfg",
                           "SetDevTypeSrch(0)", "SetConnectProduct(1)", "USBConnect",
                           "GetProduct", "GetDevCnt", "GetFWVersion"}));
    EXPECT_EQ(log, (std::vector<std::string>{"modMain.CheckCnct_USB: pcSwipe Detected",
                                             "modMain.CheckCnct_USB: pcProx Detected",
                                             "modMain.CheckCnct_USB: pcProx FW v 2.7",
                                             "pcProx USBConnect = 1", "pcProx ReadCfg = 1"}));
    // The file's configuration went to the pcProx reader, not to the pcSwipe one.
    const auto loaded = LoadProxConfigFile(ui, configFile);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(library.Readers()[0].config, *loaded);
    // Only the reader found as the prox reader receives the file's configuration; the other keeps
    // the default.
    EXPECT_EQ(library.Readers()[1].config, ProxConfig{});
    // Each finished stage appends a line ending in CRLF.
    EXPECT_EQ(diagnostics,
              "Start_pcProxUSB: CheckCnt\r\nStart_pcProxUSB: CheckCnct_USB\r\n"
              "Start_pcProxUSB: loadConfigData\r\nStart_pcProxUSB: WriteConfig\r\n");
}

TEST_F(ProxReaderSetupTest, WritesTheRecordsInOrderAndNotesEachFailingCall) {
    SimulatedProxLibrary library({SimulatedProxReader{}});
    // The failing calls still happen, and the setup keeps going, so the start succeeds.
    for (const char* call : {"SetLEDCtrl", "SetFlags", "WriteCfg"}) library.Fail(call);
    ASSERT_TRUE(Start(library));
    std::vector<std::string> sets;
    for (const std::string& call : library.Calls()) {
        // Leaves out the connection and device-selection Set calls, so only the record writes
        // remain.
        if (call.rfind("Set", 0) == 0 && call.rfind("SetDevTypeSrch", 0) != 0 &&
            call.rfind("SetConnectProduct", 0) != 0 && call.rfind("SetActDev", 0) != 0)
            sets.push_back(call);
    }
    EXPECT_EQ(sets, (std::vector<std::string>{"SetIDDispParms", "SetLUID(0)", "SetLEDCtrl",
                                              "SetFlags2", "SetFlags3", "SetIDDispParms3",
                                              "SetIDDispParms2", "SetIDBitCnts", "SetFlags",
                                              "SetTimeParms"}));
    // Each failing call is noted in the order it happened, between the load and WriteConfig
    // stages. No box is shown.
    EXPECT_EQ(diagnostics,
              "Start_pcProxUSB: CheckCnt\r\nStart_pcProxUSB: CheckCnct_USB\r\n"
              "Start_pcProxUSB: loadConfigData\r\npcProx SetLEDCtrl = False\r\n"
              "pcProx SetFlags(psCfgFlgs) = False\r\npcProx WriteCfg = False\r\n"
              "Start_pcProxUSB: WriteConfig\r\n");
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(ProxReaderSetupTest, WithoutAReaderTheStartFailsAndNothingIsWritten) {
    SimulatedProxLibrary library;
    EXPECT_FALSE(Start(library));
    // With no reader the start stops after the first stage, before any configuration is written.
    EXPECT_EQ(diagnostics, "Start_pcProxUSB: CheckCnt\r\n");
    EXPECT_EQ(std::count(library.Calls().begin(), library.Calls().end(), "WriteCfg"), 0);
}

TEST_F(ProxReaderSetupTest, AFileThatCannotBeLoadedLeavesTheReaderUnconfigured) {
    std::string text = std::string(ShippedProxConfigText());
    text.replace(text.find("\"13\""), 4, "\"x\"");
    configFile = root.Write("Default.hwg", text);
    SimulatedProxLibrary library({SimulatedProxReader{}});
    EXPECT_TRUE(Start(library));
    EXPECT_EQ(library.Readers()[0].config, ProxConfig{});
    EXPECT_EQ(ui.texts(),
              std::vector<std::string>{configFile.string() + ": line 2 is not a 16-bit number: \"x\""});
}

}  // namespace
}  // namespace tessera
