/*
 * Registers "facility settings show" and "facility settings set" for the open facility's own
 * settings. show prints DescribeFacilitySettings as KEY=VALUE lines or as a JSON record. set
 * prepares the value before any facility is opened, so a bad argument ends the command early. It
 * then resolves the value inside the open facility, applies it with ChangeFacilitySetting, echoes
 * the setting as it now stands and writes a log entry naming the operator.
 */
#include "app/FacilitySettings.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/Session.h"
#include "cli/SettingValue.h"
#include "platform/TextUtil.h"

namespace tessera::cli {
namespace {

// KEY=VALUE lines, as settings show prints the settings file, or a JSON object.
void PrintSettings(std::ostream& out, const std::vector<ShownSetting>& settings,
                   const OutputOptions& output) {
    // Plain output uses the same KEY=VALUE form that set echoes back.
    if (!output.json) {
        for (const auto& setting : settings) out << setting.key << "=" << setting.value << "\n";
        return;
    }
    Record record;
    for (const auto& setting : settings) record.Add(setting.key, setting.value);
    record.Print(out, output);
}

void ShowFacilitySettings(CliContext& context, const OutputOptions& output) {
    WithOpenFacility(context, Command::OpenFacility, [&](Session& session) {
        PrintSettings(session.out, DescribeFacilitySettings(*session.facility), output);
        return true;
    });
}

// Changing the facility's settings is a manager's command, as in the desktop program.
void SetFacilitySetting(CliContext& context, const SettingValueArgs& args) {
    const std::string& key = args.key;
    // Done before WithOpenFacility; when PrepareSettingValue yields nothing, no facility is
    // opened.
    const auto pending = PrepareSettingValue(args, context);
    if (!pending) return;
    WithOpenFacility(context, Command::Settings, [&](Session& session) {
        // Turns the prepared value into the final one inside the session, for example after
        // reading a secret; an empty result fails the command.
        const auto value = SettingValue(session, args, *pending);
        if (!value) return false;
        // An empty string means the change was accepted; any other text is the reason for refusal
        // and is printed as is.
        const std::string error =
            ChangeFacilitySetting(*session.facility, *session.connection, session.ui, key, *value);
        if (!error.empty()) {
            session.err << error << "\n";
            return false;
        }
        // Compared case-insensitively, so "usetarnex" finds UseTarnex and prints its own spelling
        // with the new value.
        for (const auto& setting : DescribeFacilitySettings(*session.facility)) {
            if (IEquals(setting.key, key))
                session.out << setting.key << "=" << setting.value << "\n";
        }
        // The log records the key as typed, together with the signed-in operator's name.
        session.facility->WriteLogEntry("facility settings set: " + key + " by " +
                                        session.signedIn.Name);
        return true;
    });
}

}  // namespace

void AddFacilitySettingsCommands(CLI::App& facility, CliContext& context) {
    CLI::App* settings = facility.add_subcommand(
        "settings",
        "Show or change the open facility's own settings (credentials in use, PIN "
        "digits, default dates, Tarnex key, QUIP, daylight saving, ...)");
    // Either show or set must be given, exactly one.
    settings->require_subcommand(1);
    CLI::App* show = settings->add_subcommand("show", "Print the facility's settings");
    const auto output = AddOutputOptions(*show, false);
    show->callback([&context, output] { ShowFacilitySettings(context, *output); });
    CLI::App* set = settings->add_subcommand(
        "set",
        "Change one facility setting. Secrets: leave VALUE out to type it twice without echo, "
        "or use --from-file or the variable: " +
            SecretSettingsHelp(true));
    const auto args = AddSettingValueArgs(
        *set, true, "Setting name, e.g. UseTarnex (see: facility settings show)",
        "True/False, a number, a text, a date YYYY-MM-DD or a unit (Days, Weeks, Months, Years)");
    set->callback([&context, args] { SetFacilitySetting(context, *args); });
}

}  // namespace tessera::cli
