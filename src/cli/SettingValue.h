#pragma once
// The new value of a setting for settings set and facility settings set. A secret typed as an
// argument shows in ps and the shell history, so a secret may also come from a file, stdin,
// its environment variable or a prompt without echo.

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <string>

#include "cli/CliContext.h"
#include "cli/Session.h"

namespace tessera::cli {

struct SettingValueArgs {
    std::string key;
    std::optional<std::string> value;     // VALUE
    std::optional<std::string> fromFile;  // --from-file FILE; "-" is stdin
    bool ofFacility = false;              // facility settings set, else settings set
};

// Adds KEY, VALUE and --from-file to a set command; valueHelp says what values are taken.
std::shared_ptr<SettingValueArgs> AddSettingValueArgs(CLI::App& set, bool ofFacility,
                                                      const std::string& keyHelp,
                                                      const std::string& valueHelp);

// The installation's or the facility's secret settings with their environment variables, for
// help texts: "EncryptionKey (TESSERA_ENCRYPTION_KEY), ...".
std::string SecretSettingsHelp(bool ofFacility);

// What can be had before signing in: VALUE or the file's first line; for a secret left out, that
// it comes from its variable or the prompt. nullopt (told why, exit code set) when no value can
// be had, e.g. a secret without a terminal, a file or its variable.
struct PendingValue {
    std::optional<std::string> value;  // nullopt: ask for the secret once signed in
};
std::optional<PendingValue> PrepareSettingValue(const SettingValueArgs& args, CliContext& context);

// The value, the secret read from its variable or typed twice when it is still to come. nullopt
// (told why) when nothing was typed or the two entries differ.
std::optional<std::string> SettingValue(Session& session, const SettingValueArgs& args,
                                        const PendingValue& pending);

}  // namespace tessera::cli
