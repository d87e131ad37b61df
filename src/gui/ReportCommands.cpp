/*
 * Maps a menu command to the catalogue number of the report it writes by scanning a fixed table in
 * order; any command not in the table gives nullopt.
 */
#include "gui/ReportCommands.h"

#include <utility>

namespace tessera::gui {

std::optional<int> ReportOfCommand(MainCommand command) {
    // Two user-report commands share number 0, so the mapping cannot be turned back into a single
    // command.
    static const std::pair<MainCommand, int> kReports[] = {
        {MainCommand::ReportUser, 0},
        {MainCommand::ReportNamePhoneAddress, 0},
        {MainCommand::ReportDoor, 1},
        {MainCommand::AuditsByDoorDate, 2},
        {MainCommand::AuditsByDoorUser, 3},
        {MainCommand::AuditsByUserDate, 4},
        {MainCommand::ReportHolidayByDoor, 5},
        {MainCommand::ReportAutoUnlocksByDoor, 6},
        {MainCommand::ReportAccessByUser, 7},
        {MainCommand::ReportAccessByDoor, 8},
        {MainCommand::AuditsByDate, 9},
        {MainCommand::ReportCredentialHistory, 10},
    };
    for (const auto& [reportCommand, number] : kReports) {
        if (reportCommand == command) return number;
    }
    return std::nullopt;
}

}  // namespace tessera::gui
