#include <iostream>

#include "app/FacilitySettings.h"
#include "cli/Commands.h"
#include "cli/Session.h"
#include "platform/TextUtil.h"

namespace tessera::cli {
namespace {

void ShowFacilitySettings(CliContext& context) {
    WithOpenFacility(context, Command::OpenFacility, [](Session& session) {
        for (const auto& setting : DescribeFacilitySettings(*session.facility))
            std::cout << setting.key << "=" << setting.value << "\n";
        return true;
    });
}

// Changing the facility's settings is a manager's command, as in the desktop program.
void SetFacilitySetting(CliContext& context, const std::string& key, const std::string& value) {
    WithOpenFacility(context, Command::Settings, [&](Session& session) {
        const std::string error =
            ChangeFacilitySetting(*session.facility, *session.connection, session.ui, key, value);
        if (!error.empty()) {
            std::cerr << error << "\n";
            return false;
        }
        for (const auto& setting : DescribeFacilitySettings(*session.facility)) {
            if (IEquals(setting.key, key)) std::cout << setting.key << "=" << setting.value << "\n";
        }
        session.facility->WriteLogEntry("facility settings set: " + key + " by " +
                                        session.signedIn.Name);
        return true;
    });
}

}  // namespace

void AddFacilitySettingsCommands(CLI::App& facility, CliContext& context) {
    CLI::App* settings = facility.add_subcommand(
        "settings", "Show or change the open facility's own settings (credentials in use, PIN "
                    "digits, default dates, Tarnex key, QUIP, daylight saving, ...)");
    settings->require_subcommand(1);
    settings->add_subcommand("show", "Print the facility's settings")->callback([&context] {
        ShowFacilitySettings(context);
    });
    CLI::App* set = settings->add_subcommand("set", "Change one facility setting");
    auto key = std::make_shared<std::string>();
    auto value = std::make_shared<std::string>();
    set->add_option("KEY", *key, "Setting name, e.g. UseTarnex (see: facility settings show)")
        ->required();
    set->add_option("VALUE", *value, "True/False, a number, a text, a date YYYY-MM-DD or a unit "
                                     "(Days, Weeks, Months, Years)")
        ->required();
    set->callback([&context, key, value] { SetFacilitySetting(context, *key, *value); });
}

}  // namespace tessera::cli
