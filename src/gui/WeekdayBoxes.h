#pragma once
// The seven weekday boxes of a time zone or auto-unlock, read and set as the core's weekday
// mask (seven "0"/"1", Sunday first).

#include <QWidget>
#include <array>
#include <string>

class QCheckBox;

namespace tessera::gui {

class WeekdayBoxes : public QWidget {
    Q_OBJECT
public:
    // The boxes are named chk<prefix>Sunday ... chk<prefix>Saturday.
    WeekdayBoxes(const QString& prefix, QWidget* parent = nullptr);

    std::string Mask() const;
    void SetMask(const std::string& mask);

private:
    std::array<QCheckBox*, 7> boxes_;
};

// The chosen days as a list shows them: "Mon, Tue, Wed", or "Every day".
QString WeekdayNames(const std::string& mask);

}  // namespace tessera::gui
