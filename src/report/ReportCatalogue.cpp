#include "report/ReportCatalogue.h"

#include "base/Texts.h"

namespace tessera {
namespace {

// Text sorts without regard to case and a missing name part joins as "", as in the original
// engine; every column is named, so that the cell formatting can recognise it.
constexpr const char* kQueries[kReportCount] = {
    // 0 User Detail
    "SELECT ifnull(LastName, '') || ', ' || ifnull(FirstName, '') || ' ' || "
    "ifnull(PersonInitial, '') AS UserName, \"Group\" AS \"Group\", Address1, HomePhone, "
    "WorkPhone, CellPhone FROM tblUser ORDER BY LastName COLLATE NOCASE ASC, "
    "FirstName COLLATE NOCASE ASC, PersonInitial COLLATE NOCASE ASC",
    // 1 Door Detail
    "SELECT DoorName, Type, LastModified, LastProgrammed, LastExported FROM Door "
    "ORDER BY DoorName COLLATE NOCASE ASC",
    // 2 Audits By Door/Date
    "SELECT Door.DoorName AS DoorName, Audits.AuDate AS AuDate, Audits.AuName AS AuName, "
    "Audits.AuFunction AS AuFunction FROM Audits INNER JOIN Door ON Audits.AuDoorNumber = "
    "Door.DoorNumber ORDER BY Door.DoorName COLLATE NOCASE ASC, Audits.AuDate DESC",
    // 3 Audits By Door/User
    "SELECT Door.DoorName AS DoorName, Audits.AuName AS AuName, Audits.AuFunction AS "
    "AuFunction, Audits.AuDate AS AuDate FROM Audits INNER JOIN Door ON Audits.AuDoorNumber = "
    "Door.DoorNumber ORDER BY Door.DoorName COLLATE NOCASE ASC, Audits.AuName COLLATE NOCASE "
    "ASC, Audits.AuDate ASC",
    // 4 Audits By User/Date
    "SELECT Audits.AuName AS AuName, Audits.AuFunction AS AuFunction, Audits.AuDate AS AuDate, "
    "Door.DoorName AS DoorName FROM Audits INNER JOIN Door ON Audits.AuDoorNumber = "
    "Door.DoorNumber ORDER BY Audits.AuName COLLATE NOCASE ASC, Audits.AuDate ASC",
    // 5 Holidays by Door
    "SELECT Door.DoorName AS DoorName, Holiday.HolidayName AS HolidayName, "
    "Holiday.HolidayStart AS HolidayStart, Holiday.HolidayEnd AS HolidayEnd, "
    "Holiday.HolidayMode AS HolidayMode FROM (Door INNER JOIN DoorALM ON Door.DoorNumber = "
    "DoorALM.DoorNumber) INNER JOIN Holiday ON DoorALM.EventNumber = Holiday.HolidayNum "
    "WHERE DoorALM.EventType = 1 ORDER BY Door.DoorName COLLATE NOCASE ASC",
    // 6 AutoUnlocks by Door
    "SELECT Door.DoorName AS DoorName, AutoUnlocks.AutoUnlockName AS AutoUnlockName, "
    "AutoUnlocks.AutoStartTime AS AutoStartTime, AutoUnlocks.AutoEndTime AS AutoEndTime, "
    "AutoUnlocks.AutoWeekdays AS AutoWeekdays FROM (Door INNER JOIN DoorALM ON "
    "Door.DoorNumber = DoorALM.DoorNumber) INNER JOIN AutoUnlocks ON DoorALM.EventNumber = "
    "AutoUnlocks.AutoUnlockNum WHERE DoorALM.EventType = 2 "
    "ORDER BY Door.DoorName COLLATE NOCASE ASC",
    // 7 Access by User
    "SELECT ifnull(LastName, '') || ', ' || ifnull(FirstName, '') || ' ' || "
    "ifnull(PersonInitial, '') AS UserName, Door.DoorName AS DoorName, Credential.CredType AS "
    "CredType, Credential.CredValue AS CredValue, Credential.CredFunction AS CredFunction, "
    "Access.TZInfo AS TZInfo FROM tblUser INNER JOIN (Credential INNER JOIN (Door INNER JOIN "
    "Access ON Door.DoorNumber = Access.DoorNumber) ON Credential.CredUID = Access.CredNumber) "
    "ON tblUser.UserNumber = Credential.CredOwnersUID ORDER BY LastName COLLATE NOCASE ASC, "
    "FirstName COLLATE NOCASE ASC, PersonInitial COLLATE NOCASE ASC",
    // 8 Access by Door
    "SELECT Door.DoorName AS DoorName, ifnull(LastName, '') || ', ' || ifnull(FirstName, '') "
    "|| ' ' || ifnull(PersonInitial, '') AS UserName, Credential.CredType AS CredType, "
    "Credential.CredValue AS CredValue, Credential.CredFunction AS CredFunction, Access.TZInfo "
    "AS TZInfo FROM tblUser INNER JOIN (Credential INNER JOIN (Door INNER JOIN Access ON "
    "Door.DoorNumber = Access.DoorNumber) ON Credential.CredUID = Access.CredNumber) ON "
    "tblUser.UserNumber = Credential.CredOwnersUID ORDER BY Door.DoorName COLLATE NOCASE ASC",
    // 9 Audits By Date
    "SELECT Audits.AuDate AS AuDate, Audits.AuName AS AuName, Audits.AuFunction AS AuFunction, "
    "Door.DoorName AS DoorName FROM Audits INNER JOIN Door ON Audits.AuDoorNumber = "
    "Door.DoorNumber ORDER BY Audits.AuDate DESC",
    // 10 Issued Credential History
    "SELECT ch_OwnerName, ch_Date, ch_CredType, ch_CredValue FROM CredentialHistory "
    "ORDER BY ch_OwnerName COLLATE NOCASE ASC, ch_Date DESC",
};

// One column, the number of users whose LastName is not NULL, since COUNT of a column skips NULLs.
constexpr const char* kCountQuery = "SELECT COUNT(LastName) FROM tblUser";

// With no file base given, the translated title becomes the file base, so those reports' file
// names change with the language.
ReportDefinition Report(int number, std::string title, std::string fileBase = {}) {
    // Every title containing "/" is given its own base, e.g. "Audits By Door/Date" uses
    // "AuditsDoorDate"; otherwise the "/" would enter the page file name.
    if (fileBase.empty()) fileBase = title;
    // kQueries is indexed without a check, so number must lie below kReportCount.
    return {number, std::move(title), std::move(fileBase), kQueries[number]};
}

}  // namespace

std::vector<ReportDefinition> ReportCatalogue() {
    // Each entry's position equals its number, which FindReport relies on when it indexes the
    // list.
    return {
        Report(0, Text(65606, "User Detail")),
        Report(1, Text(0, "Door Detail")),
        Report(2, Text(0, "Audits By Door/Date"), "AuditsDoorDate"),
        Report(3, Text(65617, "Audits By Door/User"), "AuditsDoorUser"),
        Report(4, Text(65618, "Audits By User/Date"), "AuditsUserDate"),
        Report(5, Text(65605, "Holidays by Door")),
        Report(6, Text(65604, "AutoUnlocks by Door")),
        Report(7, Text(65603, "Access by User")),
        Report(8, Text(65602, "Access by Door")),
        Report(9, Text(32521, "Audits By Date"), "AuditsDate"),
        Report(10, Text(100597, "Issued Credential History")),
    };
}

ReportDefinition FindReport(int ReportNumber) {
    // The whole list, with all its text lookups, is built to return one entry.
    if (ReportNumber >= 0 && ReportNumber < kReportCount)
        return ReportCatalogue()[static_cast<std::size_t>(ReportNumber)];
    // The same text is both title and file base: number 42 gives "Report 42", so the pages are
    // "Report 42.htm" and so on, the blank becoming "%20" in links.
    const std::string title = Text(0, "Report") + " " + std::to_string(ReportNumber);
    return {ReportNumber, title, title, kCountQuery};
}

}  // namespace tessera
