#pragma once
// OLE dates (the core's) as Qt dates and times and back.

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "platform/OleDate.h"

namespace tessera::gui {

inline QDate ToQDate(OleDate date) {
    const CivilDateTime civil = FromOleDate(date);
    return QDate(civil.year, civil.month, civil.day);
}

inline OleDate ToOleDate(const QDate& date) {
    return tessera::ToOleDate(date.year(), date.month(), date.day());
}

// The time of day of an OLE date.
inline QTime ToQTime(OleDate date) {
    const CivilDateTime civil = FromOleDate(date);
    return QTime(civil.hour, civil.minute, civil.second);
}

// A time of day as the core keeps one: on day 0.
inline OleDate ToOleTime(const QTime& time) {
    return tessera::ToOleDate({1899, 12, 30, time.hour(), time.minute(), time.second()});
}

inline QDateTime ToQDateTime(OleDate date) { return QDateTime(ToQDate(date), ToQTime(date)); }

inline OleDate ToOleDate(const QDateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    return tessera::ToOleDate(
        {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()});
}

}  // namespace tessera::gui
