/*
 * Turns each record of a report's query into the cells of one table row. The constructor gives
 * every column a Kind once, from its upper-cased field name, and remembers where CREDTYPE is.
 * Headers and Cells then walk kinds_ in column order. For each column, AddCells reads either the
 * number or the trimmed text, writes kEmptyCell for a blank value and otherwise formats the value
 * by its kind, looking codes up in the type catalogues. An audit name always fills two cells, so
 * Headers adds an empty header after it to keep headers and cells the same length.
 */
#include "report/ReportCells.h"

#include <SQLiteCpp/Column.h>

#include "base/Texts.h"
#include "platform/OleDate.h"
#include "platform/TextUtil.h"

namespace tessera {
namespace {

// A code whose name lookup comes back empty still fills its cell, with kEmptyCell, instead of
// being left empty.
std::string OrEmptyCell(std::string text) { return text.empty() ? kEmptyCell : std::move(text); }

// An audit's one-digit function is the function's code, so only 1, 2, 4 and 8 name one.
std::int16_t FunctionOfDigit(const std::string& digit) {
    // Anything but a single decimal digit, such as "12" or "x", becomes 0, which is then looked up
    // like any other code.
    if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9') return 0;
    return static_cast<std::int16_t>(digit[0] - '0');
}

std::string HolidayModeText(const std::string& mode) {
    // Only the codes 1, 2 and 4 have names; any other mode is shown as it is stored.
    if (mode == "1") return Text(0, "Passage");
    if (mode == "2") return Text(0, "Secure");
    if (mode == "4") return Text(0, "Secured Lockout");
    return mode;
}

std::string HandTemplateStatus(const std::string& value) {
    if (value.empty()) return Text(32505, "Not Enrolled");
    // A value of exactly eighteen 'F' characters marks special enrolment; every other non-empty
    // value counts as enrolled.
    if (value == std::string(18, 'F')) return Text(32506, "Special Enrolled");
    return Text(32507, "Enrolled");
}

// The names of the mask's positions that hold "1", joined by ", ".
template <typename NameOf>
std::string MarkedPositions(const std::string& mask, std::size_t positions, NameOf nameOf) {
    std::string list;
    // Stops at the shorter of the mask and the position count. With the weekday names, "0110000"
    // gives "MO, TU".
    for (std::size_t i = 0; i < mask.size() && i < positions; ++i) {
        if (mask[i] != '1') continue;
        if (!list.empty()) list += ", ";
        list += nameOf(i);
    }
    return list;
}

// Whether a value shows as an empty cell. Numbers never do, and are not turned into text to
// find that out, which would cost more than their cell.
bool IsBlank(const SQLite::Column& value) {
    // Null is blank for every kind; only text is trimmed and tested, so a text of spaces is blank
    // too.
    if (value.isNull()) return true;
    if (value.isInteger() || value.isFloat()) return false;
    return Trim(value.getText()).empty();
}

}  // namespace

ReportCellFormatter::ReportCellFormatter(const std::vector<std::string>& FieldNames)
    : names_(FieldNames), dayNames_{Text(0, "SU"), Text(0, "MO"), Text(0, "TU"), Text(0, "WE"),
                                    Text(0, "TH"), Text(0, "FR"), Text(0, "SA")} {
    for (const auto& name : names_) {
        // Matching is on the upper-cased name, so "auDate" gets the same kind as "AUDATE".
        kinds_.push_back(KindOf(ToUpperAscii(name)));
        // Only CREDTYPE sets the column, not CH_CREDTYPE; if the name occurs twice, the later
        // column wins.
        if (ToUpperAscii(name) == "CREDTYPE") credTypeColumn_ = static_cast<int>(kinds_.size()) - 1;
    }
}

ReportCellFormatter::Kind ReportCellFormatter::KindOf(const std::string& FieldName) {
    // A linear search of a short table; any name not listed is shown as plain text.
    static const std::vector<std::pair<std::string, Kind>> kinds = {
        {"AUFUNCTION", Kind::AuditFunction},
        {"AUNAME", Kind::AuditName},
        {"AUDATE", Kind::DateTime},
        {"HOLIDAYSTART", Kind::DateTime},
        {"HOLIDAYEND", Kind::DateTime},
        {"CH_DATE", Kind::DateTime},
        {"LASTMODIFIED", Kind::DateTime},
        {"LASTPROGRAMMED", Kind::DateTime},
        {"LASTEXPORTED", Kind::DateTime},
        {"AUTOSTARTTIME", Kind::TimeOfDay},
        {"AUTOENDTIME", Kind::TimeOfDay},
        {"TYPE", Kind::LockType},
        {"HOLIDAYMODE", Kind::HolidayMode},
        {"AUTOWEEKDAYS", Kind::Weekdays},
        {"CREDFUNCTION", Kind::CredentialFunction},
        {"CREDTYPE", Kind::CredentialType},
        {"CH_CREDTYPE", Kind::CredentialType},
        {"CREDVALUE", Kind::CredentialValue},
        {"TZINFO", Kind::TimeZones},
    };
    for (const auto& [name, kind] : kinds) {
        if (name == FieldName) return kind;
    }
    return Kind::Text;
}

std::vector<std::string> ReportCellFormatter::Headers() const {
    std::vector<std::string> headers;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        headers.push_back(names_[i]);
        // An audit name splits into two cells, and the second has no header of its own.
        if (kinds_[i] == Kind::AuditName) headers.emplace_back();
    }
    return headers;
}

void ReportCellFormatter::Cells(const SQLite::Statement& record,
                                std::vector<std::string>& cells) const {
    // Cleared first, so the caller can reuse one vector for every record.
    cells.clear();
    for (std::size_t i = 0; i < kinds_.size(); ++i)
        AddCells(kinds_[i], record, static_cast<int>(i), cells);
}

std::string ReportCellFormatter::ValueText(const SQLite::Statement& record, int column) const {
    const SQLite::Column value = record.getColumn(column);
    // Null gives an empty text, which AddCells then shows as a blank cell.
    if (value.isNull()) return {};
    const char* text = value.getText();
    // Rows stored before names were checked may hold broken bytes; the page shows "?" for them.
    return RepairUtf8(Trim(std::string_view(text, static_cast<std::size_t>(value.getBytes()))));
}

bool ReportCellFormatter::IsHandCredential(const SQLite::Statement& record) const {
    // Without a CREDTYPE column no record counts as a hand credential; otherwise the column's
    // integer is compared with kCredHand.
    return credTypeColumn_ >= 0 && record.getColumn(credTypeColumn_).getInt() == kCredHand;
}

std::string ReportCellFormatter::WeekdayList(const std::string& mask) const {
    return MarkedPositions(mask, dayNames_.size(), [&](std::size_t i) { return dayNames_[i]; });
}

void ReportCellFormatter::AddCells(Kind kind, const SQLite::Statement& record, int column,
                                   std::vector<std::string>& cells) const {
    // These kinds show the value's number, never its text.
    const bool numeric = kind == Kind::DateTime || kind == Kind::TimeOfDay ||
                         kind == Kind::LockType || kind == Kind::CredentialFunction ||
                         kind == Kind::CredentialType;
    // Numeric kinds never build the text. Their blank test goes to the column itself.
    const std::string text = numeric ? std::string() : ValueText(record, column);
    const bool blank = numeric ? IsBlank(record.getColumn(column)) : text.empty();
    const auto code = [&] { return static_cast<std::int16_t>(record.getColumn(column).getInt()); };
    const auto date = [&] { return record.getColumn(column).getDouble(); };
    // This test runs before the blank test, so an empty hand template shows "Not Enrolled" rather
    // than kEmptyCell.
    if (kind == Kind::CredentialValue && IsHandCredential(record))
        return cells.push_back(HandTemplateStatus(text));
    if (blank) {
        cells.emplace_back(kEmptyCell);
        // A blank audit name still adds two cells, so the row stays aligned with Headers.
        if (kind == Kind::AuditName) cells.emplace_back(kEmptyCell);
        return;
    }
    switch (kind) {
        case Kind::Text:
            return cells.push_back(text);
        case Kind::AuditFunction:
            // The letters A, L and T are shown as they stand; everything else is read as a
            // one-digit function code.
            if (text == "A" || text == "L" || text == "T") return cells.push_back(text);
            return cells.push_back(OrEmptyCell(functionTypes_.GetLocalName(FunctionOfDigit(text))));
        case Kind::AuditName: {
            // "Smith~John" gives "Smith" and "John". With no '~' the second cell is kEmptyCell,
            // and "~John" gives kEmptyCell and "John".
            const auto split = text.find('~');
            cells.push_back(OrEmptyCell(text.substr(0, split)));
            return cells.push_back(
                split == std::string::npos ? kEmptyCell : OrEmptyCell(text.substr(split + 1)));
        }
        case Kind::DateTime:
            // IsBlank never treats a number as blank, so a zero date arrives here and is shown as
            // empty.
            if (date() == 0) return cells.push_back(kEmptyCell);
            return cells.push_back(ShortDate(date()) + " " + LongTime(date()));
        case Kind::TimeOfDay:
            // A time of day shows only its clock part, even when it is 0.
            return cells.push_back(LongTime(date()));
        case Kind::LockType:
            return cells.push_back(OrEmptyCell(deviceTypes_.GetLocalName(code())));
        case Kind::HolidayMode:
            return cells.push_back(HolidayModeText(text));
        case Kind::Weekdays:
            return cells.push_back(OrEmptyCell(WeekdayList(text)));
        case Kind::CredentialFunction:
            return cells.push_back(OrEmptyCell(functionTypes_.GetLocalName(code())));
        case Kind::CredentialType:
            return cells.push_back(OrEmptyCell(credentialTypes_.GetLocalName(code())));
        case Kind::CredentialValue:
            return cells.push_back(text);
        case Kind::TimeZones:
            // Positions are numbered from 1, so "1010" gives "1, 3"; a mask with no '1' shows
            // kEmptyCell.
            return cells.push_back(OrEmptyCell(MarkedPositions(
                text, text.size(), [](std::size_t i) { return std::to_string(i + 1); })));
    }
}

}  // namespace tessera
