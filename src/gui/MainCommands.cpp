/*
 * Holds the main window's commands in one static table, built on the first call and returned by
 * reference after that. Each row gives the command and the menu and submenu it sits under, with a
 * null menu for a large button. It also gives the caption with its Alt letter marked by &, the
 * right an operator needs, whether a facility must be open, and whether the command runs in this
 * version. Rows follow the menus, with the six large buttons first. Several rows share one right:
 * all three import rows need ImportUsers, and every audit and report row needs Reports.
 */
#include "gui/MainCommands.h"

namespace tessera::gui {
namespace {

using enum MainCommand;
using A = Availability;
using C = Command;

// Each menu's caption is written once here and shared by all of its rows, with its & marking the
// menu's Alt letter.
constexpr const char* kFacility = "&Facility";
constexpr const char* kImport = "&Import";
constexpr const char* kSettings = "&Settings";
constexpr const char* kStock = "Stock &List";
constexpr const char* kMonitoring = "&Monitoring";
constexpr const char* kAudits = "Audi&ts";
constexpr const char* kReports = "&Reports";
constexpr const char* kHelp = "&Help";

}  // namespace

// Seven rows need no right: Close Facility, Facility Info, Check For Duplicate PINs, Exit and the
// three Help items. The Open, New, Delete and Restore facility rows, Exit, both settings rows,
// View Saved Reports and the Help items run without an open facility. Four rows are Unspecified:
// the Tarnex and Tesdat imports, Mag Card Template and Import CE Backup File. "&&" in a caption
// shows a single &, and "DataBase Schema" has no Alt letter.
const std::vector<MainCommandEntry>& MainCommandTable() {
    // The large buttons' Alt letters differ from each other and from the menu bar's: the
    // Almanac's A is Access Rights', the Tour's T the Audits menu's.
    static const std::vector<MainCommandEntry> table{
        {Users, nullptr, nullptr, "&Users", C::People, true, A::Built},
        {Doors, nullptr, nullptr, "&Doors", C::Doors, true, A::Built},
        {AccessRights, nullptr, nullptr, "&Access Rights", C::AccessRights, true, A::Built},
        {Almanac, nullptr, nullptr, "Alma&nac (ALM)", C::Almanac, true, A::Built},
        {Generate, nullptr, nullptr, "&Generate Program Files", C::GenerateProgramFiles, true,
         A::Built},
        {Ferry, nullptr, nullptr, "Tour &with Ferry", C::TransferTool, true, A::Built},
        {OpenFacility, kFacility, nullptr, "&Open Facility", C::OpenFacility, false, A::Built},
        {NewFacility, kFacility, nullptr, "&New Facility", C::NewFacility, false, A::Built},
        {RenameFacility, kFacility, nullptr, "&Rename Facility", C::RenameFacility, true, A::Built},
        {DeleteFacility, kFacility, nullptr, "&Delete Facility", C::DeleteFacility, false,
         A::Built},
        {RestoreBackup, kFacility, nullptr, "Re&store Backup", C::RestoreFacility, false, A::Built},
        {BackUpNow, kFacility, nullptr, "&Back Up Now", C::BackupFacility, true, A::Built},
        {CloseFacility, kFacility, nullptr, "C&lose Facility", std::nullopt, true, A::Built},
        {ImportText, kFacility, kImport, "&User Import From Text File", C::ImportUsers, true,
         A::Built},
        {ImportTarnex, kFacility, kImport, "&Tarnex", C::ImportUsers, true, A::Unspecified},
        {ImportTesdat, kFacility, kImport, "&Tesdat Tessera 2.x/1.x", C::ImportUsers, true,
         A::Unspecified},
        {FacilityInfo, kFacility, nullptr, "Facility &Info", std::nullopt, true, A::Built},
        {DuplicatePins, kFacility, nullptr, "&Check For Duplicate PINs", std::nullopt, true,
         A::Built},
        {Exit, kFacility, nullptr, "E&xit", std::nullopt, false, A::Built},
        {ProgramSettings, kSettings, nullptr, "&Program Settings", C::Settings, false, A::Built},
        {OperatorSettings, kSettings, nullptr, "&Operator Settings", C::Operators, false, A::Built},
        {MagCardTemplate, kSettings, nullptr, "&Mag Card Template", C::MagCardTemplate, true,
         A::Unspecified},
        {ImportCEBackup, kSettings, nullptr, "&Import CE Backup File", C::Settings, true,
         A::Unspecified},
        {StockTarnex, kStock, nullptr, "&Tarnex", C::StockLists, true, A::Built},
        {StockIButton, kStock, nullptr, "&iButton", C::StockLists, true, A::Built},
        {StockCard, kStock, nullptr, "&Card", C::StockLists, true, A::Built},
        {StartMonitoring, kMonitoring, nullptr, "Start &Monitoring", C::Monitoring, true, A::Built},
        {StopMonitoring, kMonitoring, nullptr, "Stop Mo&nitoring", C::Monitoring, true, A::Built},
        {SelectAuditEvents, kMonitoring, nullptr, "&Select Audit Events to Save", C::Monitoring,
         true, A::Built},
        {AuditsByDoorDate, kAudits, nullptr, "by &Door/Date", C::Reports, true, A::Built},
        {AuditsByDoorUser, kAudits, nullptr, "by D&oor/User", C::Reports, true, A::Built},
        {AuditsByUserDate, kAudits, nullptr, "by &User/Date", C::Reports, true, A::Built},
        {AuditsByDate, kAudits, nullptr, "by D&ate", C::Reports, true, A::Built},
        {ViewSavedReports, kReports, nullptr, "&View Saved Reports", C::Reports, false, A::Built},
        {ReportUser, kReports, nullptr, "&User", C::Reports, true, A::Built},
        {ReportNamePhoneAddress, kReports, nullptr, "&Name Phone Address", C::Reports, true,
         A::Built},
        {ReportDoor, kReports, nullptr, "&Door", C::Reports, true, A::Built},
        {ReportHolidayByDoor, kReports, nullptr, "&Holiday  by Door", C::Reports, true, A::Built},
        {ReportAutoUnlocksByDoor, kReports, nullptr, "&AutoUnlocks by Door", C::Reports, true,
         A::Built},
        {ReportAccessByUser, kReports, nullptr, "&Access by User", C::Reports, true, A::Built},
        {ReportAccessByDoor, kReports, nullptr, "&Access by Door", C::Reports, true, A::Built},
        {ReportCredentialHistory, kReports, nullptr, "&Issued Credential History", C::Reports, true,
         A::Built},
        {SchemaDump, kReports, nullptr, "DataBase Schema", C::Reports, true, A::Built},
        {HelpContents, kHelp, nullptr, "&Contents && Index", std::nullopt, false, A::Built},
        {HelpContact, kHelp, nullptr, "&Troubleshooting Contact", std::nullopt, false, A::Built},
        {HelpAbout, kHelp, nullptr, "&About", std::nullopt, false, A::Built},
    };
    // A function-local static is built once, on the first call, so the reference and pointers to
    // its rows stay valid for the rest of the program.
    return table;
}

}  // namespace tessera::gui
