/*
 * Turns the KEY, VALUE and --from-file arguments of a set command into a setting's new value, in
 * two phases around sign-in. PrepareSettingValue runs before sign-in and settles what it can: a
 * given VALUE, or the first line of a file or stdin. For a secret left out it returns a
 * PendingValue with no value when the secret's variable is set or stdin is a terminal; otherwise
 * it reports the problem and sets the exit code. SettingValue runs after sign-in and, when the
 * pending value is empty, reads the secret through ReadNewSecret, insisting that both entries
 * match. The kSecretSettings table drives both the secret lookup and the help text.
 */
#include "cli/SettingValue.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "base/Texts.h"
#include "platform/TextUtil.h"

namespace tessera::cli {
namespace {

// One secret setting: its key, the environment variable that may supply it, and whether it belongs
// to a facility rather than to the installation.
struct SecretSetting {
    const char* key;
    const char* variable;
    bool ofFacility;
};

// The settings that are shown masked.
constexpr SecretSetting kSecretSettings[] = {
    {"EncryptionKey", "TESSERA_ENCRYPTION_KEY", false},
    {"DefaultOperatorPassword", "TESSERA_DEFAULT_OPERATOR_PASSWORD", false},
    {"TarnexProgKey", "TESSERA_TARNEX_PROG_KEY", true},
    {"PGQMPassword", "TESSERA_PGQM_PASSWORD", true},
};

// Needs both an exact match on ofFacility and a case-insensitive key match, so "encryptionkey"
// under settings set finds the first entry but finds nothing under facility settings set; nullptr
// means the key is not handled as a secret.
const SecretSetting* FindSecretSetting(const SettingValueArgs& args) {
    for (const SecretSetting& secret : kSecretSettings) {
        if (secret.ofFacility == args.ofFacility && IEquals(secret.key, args.key)) return &secret;
    }
    return nullptr;
}

// The first line without its line end. An empty first line is a value (it clears a Tarnex key);
// a file without any line is not.
std::optional<std::string> FirstLineOf(std::ostream& err, const std::string& file,
                                       const std::string& key) {
    std::string line;
    bool read = false;
    if (file == "-") {
        read = static_cast<bool>(std::getline(std::cin, line));
    } else {
        // Binary mode leaves a CR in place; it is stripped after the read.
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            err << Text(0, "Cannot read ") << file << ": " << std::strerror(errno) << "\n";
            return std::nullopt;
        }
        read = static_cast<bool>(std::getline(in, line));
    }
    // getline fails only when nothing at all can be read, so an empty file is refused while a file
    // holding just "\n" yields "".
    if (!read) {
        err << (file == "-" ? Text(0, "stdin") : file) << Text(0, " holds no value for ") << key
            << "\n";
        return std::nullopt;
    }
    // Removes a single trailing CR, so the CRLF line "abc\r\n" gives "abc".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

// CLI11 writes the parsed words straight into the fields of the returned object, so it has to stay
// alive until the command's callback runs; the set callback keeps it alive by capturing the
// shared_ptr.
std::shared_ptr<SettingValueArgs> AddSettingValueArgs(CLI::App& set, bool ofFacility,
                                                      const std::string& keyHelp,
                                                      const std::string& valueHelp) {
    auto args = std::make_shared<SettingValueArgs>();
    args->ofFacility = ofFacility;
    set.add_option("KEY", args->key, keyHelp)->required();
    CLI::Option* value = set.add_option(
        "VALUE", args->value,
        valueHelp +
            ". For a secret, leave it out to be asked without echo, or use --from-file: "
            "a value typed here shows in ps and the shell history");
    // excludes(value) makes the parser refuse VALUE and --from-file together, so
    // PrepareSettingValue never sees both.
    set.add_option("--from-file", args->fromFile,
                   "Take the value from the first line of FILE (- for stdin)")
        ->type_name("FILE")
        ->excludes(value);
    return args;
}

// Joins the entries for one side with ", ", each written as KEY (VARIABLE); for false that gives
// the two installation secrets.
std::string SecretSettingsHelp(bool ofFacility) {
    std::string help;
    for (const SecretSetting& secret : kSecretSettings) {
        if (secret.ofFacility != ofFacility) continue;
        help += (help.empty() ? "" : ", ") + std::string(secret.key) + " (" + secret.variable + ")";
    }
    return help;
}

// Precedence is VALUE, then --from-file, then a secret's variable or prompt. On a file failure
// FirstLineOf has already printed the reason, so only the exit code is set here.
std::optional<PendingValue> PrepareSettingValue(const SettingValueArgs& args, CliContext& context) {
    if (args.value) return PendingValue{args.value};
    if (args.fromFile) {
        if (auto line = FirstLineOf(context.Err(), *args.fromFile, args.key))
            return PendingValue{line};
        context.exitCode = kExitFailed;
        return std::nullopt;
    }
    // getenv only checks that the variable is present, so a variable set to the empty string still
    // counts here.
    const SecretSetting* secret = FindSecretSetting(args);
    if (secret && (std::getenv(secret->variable) || context.MakeUi().Interactive()))
        return PendingValue{};
    // Reached for a non-secret given no value, and for a secret with no variable and no terminal.
    if (secret) {
        context.Err() << Text(0, "No value for ") << args.key
                      << Text(0, ": give --from-file FILE (- for stdin) or set ")
                      << secret->variable
                      << Text(0, "; on a terminal it is asked for without echo.") << "\n";
    } else {
        context.Err() << Text(0, "No value for ") << args.key
                      << Text(0, ": give VALUE or --from-file FILE.") << "\n";
    }
    context.exitCode = kExitFailed;
    return std::nullopt;
}

std::optional<std::string> SettingValue(Session& session, const SettingValueArgs& args,
                                        const PendingValue& pending) {
    // A value known before sign-in is returned unchanged. PrepareSettingValue leaves the value
    // empty only for a secret, so the lookup below finds one.
    if (pending.value) return pending.value;
    const SecretSetting* secret = FindSecretSetting(args);
    const std::string name = secret->key;
    const auto entered = ReadNewSecret(session, secret->variable, Text(0, "New ") + name + ": ",
                                       Text(0, "Retype the new ") + name + ": ");
    if (!entered) {
        session.err << Text(0, "Nothing was typed; ") << name << Text(0, " was not changed.")
                    << "\n";
        return std::nullopt;
    }
    // When the secret came from its variable, retyped is the same as typed, so this check can only
    // reject two typed entries that differ.
    if (entered->typed != entered->retyped) {
        session.err << Text(0, "The two entries differ; ") << name << Text(0, " was not changed.")
                    << "\n";
        return std::nullopt;
    }
    return entered->typed;
}

}  // namespace tessera::cli
