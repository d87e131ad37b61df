/*
 * Shows dates and times in the locale's short form and reads typing back by trying patterns in
 * order: the locale's form with one-digit parts allowed, then ISO 8601, and for times also H:mm
 * and h:mm AP. A date and time is read either as a date alone or as a date and a time split at a
 * blank. The example and the listed forms feed the messages about typing that cannot be read.
 */
#include "gui/TypedDateTime.h"

#include <QRegularExpression>
#include <QStringList>
#include <utility>
#include <vector>

#include "base/Texts.h"
#include "gui/QtDates.h"
#include "gui/QtText.h"

namespace tessera::gui {
namespace {

using Pattern = std::pair<QString, QLocale>;  // a format and the locale of its names

// Locales put narrow or no-break spaces into times; people type plain ones.
QString PlainSpaces(QString text) {
    text.replace(QChar(0x202F), u' ').replace(QChar(0x00A0), u' ');
    // simplified() also trims the ends and turns each run of blanks into one, so " 19:00 " reads
    // as "19:00".
    return text.simplified();
}

QString Replaced(QString format, const char* pattern, const char* by) {
    return format.replace(QRegularExpression(pattern), by);
}

// Years in full, so that 2026 is never read as 1926; times in hours and minutes, as kept.
QString DateFormat(const QLocale& locale) {
    // Only a lone yy is widened: M/d/yy becomes M/d/yyyy, while yyyy is left as it is.
    return PlainSpaces(Replaced(locale.dateFormat(QLocale::ShortFormat), "(?<!y)yy(?!y)", "yyyy"));
}
QString TimeFormat(const QLocale& locale) {
    // Drops the seconds along with their separator, so HH:mm:ss becomes HH:mm.
    return PlainSpaces(Replaced(locale.timeFormat(QLocale::ShortFormat), "[:.]ss", ""));
}

// One digit is as good as two when reading: 1/5/2026 as well as 01/05/2026.
QString OneOrTwoDigits(QString format) {
    // Each pattern matches exactly two letters, so dd/MM/yyyy becomes d/M/yyyy while ddd or MMMM
    // name forms stay.
    const std::pair<const char*, const char*> twice[] = {{"(?<!d)dd(?!d)", "d"},
                                                         {"(?<!M)MM(?!M)", "M"},
                                                         {"(?<!H)HH(?!H)", "H"},
                                                         {"(?<!h)hh(?!h)", "h"}};
    for (const auto& [pattern, once] : twice) format = Replaced(format, pattern, once);
    return format;
}

std::vector<Pattern> DatePatterns(const QLocale& locale) {
    return {{OneOrTwoDigits(DateFormat(locale)), locale}, {"yyyy-M-d", QLocale::c()}};
}

std::vector<Pattern> TimePatterns(const QLocale& locale) {
    return {{OneOrTwoDigits(TimeFormat(locale)), locale},
            {"H:mm", QLocale::c()},
            {"h:mm AP", QLocale::c()}};
}

std::optional<QDate> ReadDate(const QString& text, const QLocale& locale) {
    for (const auto& [format, names] : DatePatterns(locale)) {
        const QDate date = names.toDate(text, format);
        if (date.isValid()) return date;
    }
    return std::nullopt;
}

std::optional<QTime> ReadTime(const QString& text, const QLocale& locale) {
    for (const auto& [format, names] : TimePatterns(locale)) {
        const QTime time = names.toTime(text, format);
        if (time.isValid()) return time;
    }
    return std::nullopt;
}

// A date alone is its midnight; otherwise the date and the time meet at one of the blanks.
std::optional<QDateTime> ReadDateAndTime(QString text, const QLocale& locale) {
    // Only a T between two digits is replaced, so letters elsewhere are left alone.
    text.replace(QRegularExpression("(\\d)T(\\d)"), "\\1 \\2");  // ISO's 2026-12-31T19:00
    if (const auto date = ReadDate(text, locale)) return QDateTime(*date, QTime(0, 0));
    // Every blank is tried as the split, because the date may hold blanks of its own: for 31 Dec
    // 2026 19:00 only the split before 19:00 reads. A time is read only when the text before the
    // blank is a date.
    for (qsizetype blank = text.indexOf(' '); blank > 0; blank = text.indexOf(' ', blank + 1)) {
        const auto date = ReadDate(text.left(blank), locale);
        const auto time = date ? ReadTime(text.mid(blank + 1), locale) : std::nullopt;
        if (time) return QDateTime(*date, *time);
    }
    return std::nullopt;
}

QString Listed(QStringList items) {
    items.removeDuplicates();
    // Callers pass at least one item. Duplicates are removed first, so a locale whose form is
    // already 2026-12-31 gives just 2026-12-31, and three items give "a, b or c".
    const QString last = items.takeLast();
    return items.isEmpty() ? last : items.join(", ") + " " + Q(Text(0, "or")) + " " + last;
}

}  // namespace

QString ShownDateTime(OleDate value, DateTimeKind kind, const QLocale& locale) {
    const QString date = locale.toString(ToQDate(value), DateFormat(locale));
    const QString time = locale.toString(ToQTime(value), TimeFormat(locale));
    switch (kind) {
        case DateTimeKind::Date:
            return date;
        case DateTimeKind::Time:
            return time;
        case DateTimeKind::DateTime:
            break;
    }
    // A date and time are joined with one blank, which is the split that ReadDateAndTime looks
    // for.
    return date + " " + time;
}

std::optional<OleDate> ReadTypedDateTime(const QString& typed, DateTimeKind kind,
                                         const QLocale& locale) {
    const QString text = PlainSpaces(typed);
    switch (kind) {
        case DateTimeKind::Date:
            if (const auto date = ReadDate(text, locale)) return ToOleDate(*date);
            return std::nullopt;
        case DateTimeKind::Time:
            if (const auto time = ReadTime(text, locale)) return ToOleTime(*time);
            return std::nullopt;
        case DateTimeKind::DateTime:
            break;
    }
    if (const auto moment = ReadDateAndTime(text, locale)) return ToOleDate(*moment);
    return std::nullopt;
}

QString TypedDateTimeExample(DateTimeKind kind, const QLocale& locale) {
    // Day 31 cannot be a month and hour 19 shows a 24-hour clock, so the example shows how the
    // locale orders its parts and counts its hours.
    return ShownDateTime(tessera::ToOleDate({2026, 12, 31, 19, 0, 0}), kind, locale);
}

QString TypedDateTimeExamples(DateTimeKind kind, const QLocale& locale) {
    const QString shown = TypedDateTimeExample(kind, locale);
    switch (kind) {
        case DateTimeKind::Date:
            return Listed({shown, "2026-12-31"});
        case DateTimeKind::Time:
            return Listed({shown, "19:00", "7:00 PM"});
        case DateTimeKind::DateTime:
            break;
    }
    return Listed({shown, "2026-12-31 19:00"});
}

}  // namespace tessera::gui
