/*
 * Shows seven check boxes, Sunday first, and reads and writes them as a seven-character mask in
 * the same order. WeekdayNames turns a mask into short day names for a list.
 */
#include "gui/WeekdayBoxes.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QStringList>

#include "base/Texts.h"
#include "gui/QtText.h"

namespace tessera::gui {
namespace {

struct Day {
    const char* name;
    const char* shortName;
};
constexpr Day kDays[7] = {{"Sunday", "Sun"},    {"Monday", "Mon"},   {"Tuesday", "Tue"},
                          {"Wednesday", "Wed"}, {"Thursday", "Thu"}, {"Friday", "Fri"},
                          {"Saturday", "Sat"}};

bool DaySet(const std::string& mask, std::size_t day) {
    // Missing days in a short mask count as unset, and so does any character other than '1'.
    return day < mask.size() && mask[day] == '1';
}

}  // namespace

WeekdayBoxes::WeekdayBoxes(const QString& prefix, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (std::size_t day = 0; day < boxes_.size(); ++day) {
        boxes_[day] = new QCheckBox(Q(Text(0, kDays[day].shortName)), this);
        // Each box gets a distinct object name, which UnsavedChanges uses in its name=value lines.
        boxes_[day]->setObjectName("chk" + prefix + kDays[day].name);
        boxes_[day]->setToolTip(Q(Text(0, kDays[day].name)));
        layout->addWidget(boxes_[day]);
    }
    layout->addStretch();
}

std::string WeekdayBoxes::Mask() const {
    std::string mask;
    for (const QCheckBox* box : boxes_) mask += box->isChecked() ? '1' : '0';
    return mask;
}

void WeekdayBoxes::SetMask(const std::string& mask) {
    for (std::size_t day = 0; day < boxes_.size(); ++day)
        boxes_[day]->setChecked(DaySet(mask, day));
}

QString WeekdayNames(const std::string& mask) {
    // Only the first seven characters count: 1111111, or a longer mask that starts with it, gives
    // Every day. 0111110 gives Mon, Tue, Wed, Thu, Fri, and a mask with no day set gives an empty
    // string.
    if (mask.substr(0, 7) == "1111111") return Q(Text(0, "Every day"));
    QStringList names;
    for (std::size_t day = 0; day < 7; ++day) {
        if (DaySet(mask, day)) names << Q(Text(0, kDays[day].shortName));
    }
    return names.join(", ");
}

}  // namespace tessera::gui
