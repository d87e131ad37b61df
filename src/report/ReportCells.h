#pragma once
// Display texts of a report's records: each column is recognised by its field name and shown
// by its own rule (names of types and functions, dates, weekday and time zone lists).

#include <SQLiteCpp/Statement.h>

#include <array>
#include <string>
#include <vector>

#include "catalog/CredentialTypes.h"
#include "catalog/DeviceTypes.h"
#include "catalog/FunctionTypes.h"

namespace tessera {

// The cell text of a missing or empty value, written into the page as it is.
inline constexpr const char* kEmptyCell = "&nbsp";

class ReportCellFormatter {
public:
    explicit ReportCellFormatter(const std::vector<std::string>& FieldNames);

    // The field names, with an empty slot after an audit name, which fills two cells.
    std::vector<std::string> Headers() const;
    // Replaces cells with the display cells of the statement's current record.
    void Cells(const SQLite::Statement& record, std::vector<std::string>& cells) const;

private:
    enum class Kind {
        Text,
        AuditFunction,
        AuditName,
        DateTime,
        TimeOfDay,
        LockType,
        HolidayMode,
        Weekdays,
        CredentialFunction,
        CredentialType,
        CredentialValue,
        TimeZones,
    };
    static Kind KindOf(const std::string& FieldName);
    void AddCells(Kind kind, const SQLite::Statement& record, int column,
                  std::vector<std::string>& cells) const;
    std::string ValueText(const SQLite::Statement& record, int column) const;
    // Hand templates show their enrolment state instead of their value.
    bool IsHandCredential(const SQLite::Statement& record) const;
    std::string WeekdayList(const std::string& mask) const;

    std::vector<std::string> names_;
    std::vector<Kind> kinds_;
    int credTypeColumn_ = -1;
    clsCredentialTypes credentialTypes_;
    clsFunctionTypes functionTypes_;
    clsDeviceTypes deviceTypes_;
    std::array<std::string, 7> dayNames_;
};

}  // namespace tessera
