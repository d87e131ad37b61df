#pragma once
// The two daylight-saving changes a hand reader keeps in its setup: the month (or none), day
// and hour of the change to daylight time and of the change back to standard time.

#include <QWidget>
#include <string>

#include "model/HandReaderDaylight.h"

class QComboBox;
class QFormLayout;
class QSpinBox;

namespace tessera::gui {

class DaylightChangeFields : public QWidget {
    Q_OBJECT
public:
    explicit DaylightChangeFields(QWidget* parent = nullptr);

    void Show(const ReaderDaylightDates& dates);
    ReaderDaylightDates Dates() const;

signals:
    // A field was changed by the person.
    void Edited();

private:
    struct Change {
        QComboBox* month;
        QSpinBox* day;
        QSpinBox* hour;
    };

    Change AddRow(QFormLayout& form, const std::string& caption, const QString& name);
    static void Show(const Change& change, const DaylightDate& date);
    static DaylightDate DateOf(const Change& change);
    static void FollowMonth(const Change& change);

    Change toDaylight_;
    Change toStandard_;
};

}  // namespace tessera::gui
