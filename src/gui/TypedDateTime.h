#pragma once
// Dates and times as a person types and reads them: the locale's short form (years always with
// four digits, times in hours and minutes) and ISO 8601; times also as 19:00 and 7:00 PM.

#include <QLocale>
#include <QString>
#include <optional>

#include "platform/OleDate.h"

namespace tessera::gui {

enum class DateTimeKind { Date, Time, DateTime };

// The text a field of the kind shows for the value (a time is on day 0, as the core keeps it).
QString ShownDateTime(OleDate value, DateTimeKind kind, const QLocale& locale);

// What was typed, as the core keeps it; nullopt when it cannot be read. Blanks around are ignored.
std::optional<OleDate> ReadTypedDateTime(const QString& typed, DateTimeKind kind,
                                         const QLocale& locale);

// The locale's form of an example value, "12/31/2026".
QString TypedDateTimeExample(DateTimeKind kind, const QLocale& locale);

// Examples of the forms read, for messages: "12/31/2026 or 2026-12-31".
QString TypedDateTimeExamples(DateTimeKind kind, const QLocale& locale);

}  // namespace tessera::gui
