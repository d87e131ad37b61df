#pragma once
// The main window's command table: every menu item and large button in the order of the
// menus, with the right it needs and whether its window exists in this version.

#include <optional>
#include <vector>

#include "app/Login.h"

namespace tessera::gui {

enum class MainCommand {
    Users,
    Doors,
    AccessRights,
    Almanac,
    Generate,
    Ferry,
    OpenFacility,
    NewFacility,
    RenameFacility,
    DeleteFacility,
    RestoreBackup,
    BackUpNow,
    CloseFacility,
    ImportText,
    ImportTarnex,
    ImportTesdat,
    FacilityInfo,
    DuplicatePins,
    Exit,
    ProgramSettings,
    OperatorSettings,
    MagCardTemplate,
    ImportCEBackup,
    StockTarnex,
    StockIButton,
    StockCard,
    StartMonitoring,
    StopMonitoring,
    SelectAuditEvents,
    AuditsByDoorDate,
    AuditsByDoorUser,
    AuditsByUserDate,
    AuditsByDate,
    ViewSavedReports,
    ReportUser,
    ReportNamePhoneAddress,
    ReportDoor,
    ReportHolidayByDoor,
    ReportAutoUnlocksByDoor,
    ReportAccessByUser,
    ReportAccessByDoor,
    ReportCredentialHistory,
    SchemaDump,
    HelpContents,
    HelpContact,
    HelpAbout,
};

enum class Availability {
    Built,        // runs in this version
    Unspecified,  // a command of the original whose working is not defined
};

struct MainCommandEntry {
    MainCommand command;
    const char* menu;     // nullptr: a large button
    const char* submenu;  // nullptr: directly in the menu
    const char* caption;
    std::optional<Command> right;  // nullopt: every operator may
    bool needsFacility;
    Availability availability;
};

const std::vector<MainCommandEntry>& MainCommandTable();

}  // namespace tessera::gui
