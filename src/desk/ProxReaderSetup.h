#pragma once
// Connecting and configuring the desk card readers through the maker's library whenever a window
// that reads cards opens: a pcSwipe reader is set to track 2, a pcProx reader gets the standard
// configuration of Default.hwg. Without a reader the windows work on without one.

#include <filesystem>
#include <functional>
#include <string>

#include "desk/ProxLibrary.h"

namespace tessera {

class Ui;

using DeskLog = std::function<void(const std::string&)>;

class ProxReaderSetup {
public:
    // log receives the log lines; with diagnosticsOn the steps are noted in Diagnostics() too.
    ProxReaderSetup(ProxLibrary& library, Ui& ui, DeskLog log, bool diagnosticsOn);

    // Connects, loads the file and configures; false when no reader is connected. A file that
    // cannot be loaded leaves the reader as it was (the person is told).
    bool Start_pcProxUSB(const std::filesystem::path& configFile);
    // Connects, sets up a pcSwipe reader, then connects a pcProx reader and reads its
    // configuration; true when a reader was connected.
    bool CheckCnct_USB();
    bool loadConfigData(const std::filesystem::path& configFile);
    // Hands the loaded configuration to the library and stores it in the reader.
    void WriteConfig();

    // Lines ending in CR LF: the steps (with diagnostics on) and every failing call.
    const std::string& Diagnostics() const { return diagnostics_; }
    // The active reader's configuration as last read from the library.
    const ProxConfig& ActiveConfig() const { return active_; }
    const ProxConfig& LoadedConfig() const { return loaded_; }
    // True once the loaded configuration was handed to the reader.
    bool Configured() const { return configured_; }

private:
    void SetUpSwipeReader();
    void ReadActiveConfig();
    void Check(std::int16_t result, const char* call);
    void Note(const std::string& line);

    ProxLibrary& library_;
    Ui& ui_;
    DeskLog log_;
    bool diagnosticsOn_;
    std::string diagnostics_;
    ProxConfig loaded_;
    ProxConfig active_;
    bool configured_ = false;
};

}  // namespace tessera
