#pragma once
// OLE dates (the core's) as Qt dates and back; the time of day is not shown in these windows.

#include <QDate>

#include "platform/OleDate.h"

namespace tessera::gui {

inline QDate ToQDate(OleDate date) {
    const CivilDateTime civil = FromOleDate(date);
    return QDate(civil.year, civil.month, civil.day);
}

inline OleDate ToOleDate(const QDate& date) {
    return tessera::ToOleDate(date.year(), date.month(), date.day());
}

}  // namespace tessera::gui
