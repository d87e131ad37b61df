/*
 * Registers settings show and settings set. show starts up without a sign-in and prints each
 * described setting as key=value. set runs in a fixed order: it first refuses keys that belong to
 * each facility, then prepares the value, then signs in for Command::Settings, reads any pending
 * secret and applies it. EncryptionKey takes its own change routine, and every successful change
 * is logged with the key and the signed-in operator's name.
 */
#include "app/EncryptionKeyChange.h"
#include "app/FacilitySettings.h"
#include "app/Startup.h"
#include "base/Settings.h"
#include "cli/Commands.h"
#include "cli/Session.h"
#include "cli/SettingValue.h"
#include "platform/Clock.h"
#include "platform/TextUtil.h"

namespace tessera::cli {
namespace {

// StartUpForCommand reports the problem and sets the exit code itself, so a nullptr only needs a
// return.
void ShowSettings(CliContext& context) {
    TerminalUi ui = context.MakeUi();
    SystemClock clock;
    auto facility = StartUpForCommand(context, clock, ui);
    if (!facility) return;
    for (const auto& setting : DescribeSettings(*facility)) {
        context.Out() << setting.key << "=" << setting.value << "\n";
    }
}

// Keys of the file that only seed a new file: the open facility's own values govern.
std::optional<std::string> FacilityCommandFor(const std::string& key) {
    // Checked before the name list, so the suggested command always uses the spelling UsePIN,
    // whatever case was typed.
    if (IEquals(key, "UsePin")) return "tessera facility settings set UsePIN VALUE";
    for (const std::string& name : FacilitySettingNames()) {
        if (IEquals(key, name)) return "tessera facility settings set " + name + " VALUE";
    }
    // AuditsToSave is redirected to the audits mask command rather than to a facility setting.
    if (IEquals(key, "AuditsToSave")) return "tessera audits mask";
    return std::nullopt;
}

// Changing the installation's settings is a manager's command, as in the desktop program.
void SetSetting(CliContext& context, const SettingValueArgs& args) {
    const std::string& key = args.key;
    // The key is refused before any value is read or any sign-in, so a wrong key never prompts for
    // a secret.
    if (const auto command = FacilityCommandFor(key)) {
        context.Err() << key
                      << " is a setting of each facility (the settings file only seeds a new "
                         "one): "
                      << *command << "\n";
        context.exitCode = kExitFailed;
        return;
    }
    // The value is prepared before BeginSession, so a missing value fails without asking for a
    // sign-in.
    const auto pending = PrepareSettingValue(args, context);
    if (!pending) return;
    auto session = BeginSession(context, Command::Settings);
    if (!session) return;
    const auto value = SettingValue(*session, args, *pending);
    if (!value) {
        context.exitCode = kExitFailed;
        return;
    }
    // Stored facilities are encrypted with the key: they change with it.
    const std::string error = IEquals(key, "EncryptionKey")
                                  ? ChangeEncryptionKey(*session->facility, session->ui, *value)
                                  : ChangeSetting(*session->facility, session->ui, key, *value);
    // Both change routines return "" on success and a message otherwise; a failed change is not
    // logged.
    if (!error.empty()) {
        context.Err() << error << "\n";
        context.exitCode = kExitFailed;
        return;
    }
    // Only the key goes into the log, never the value, so a secret does not reach the log.
    session->facility->WriteLogEntry("settings set: " + key + " by " + session->signedIn.Name);
}

}  // namespace

void AddSettingsCommands(CLI::App& app, CliContext& context) {
    CLI::App* settings = app.add_subcommand("settings", "Show or change the installation settings");
    // require_subcommand(1) makes a bare "settings" an error instead of doing nothing.
    settings->require_subcommand(1);

    settings->add_subcommand("show", "Print the settings (creating the file with defaults)")
        ->callback([&context] { ShowSettings(context); });

    CLI::App* set = settings->add_subcommand(
        "set",
        "Change one setting. Secrets: leave VALUE out to type it twice without echo, or use "
        "--from-file or the variable: " +
            SecretSettingsHelp(false));
    // false selects the installation's settings, matching SecretSettingsHelp(false) in the help
    // text.
    const auto args =
        AddSettingValueArgs(*set, false, "Setting name, e.g. usewarnings", "New value");
    // The lambda copies the shared_ptr, which keeps the parsed fields alive; context is taken by
    // reference and must outlive the parse.
    set->callback([&context, args] { SetSetting(context, *args); });
}

}  // namespace tessera::cli
