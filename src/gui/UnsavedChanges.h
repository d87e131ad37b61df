#pragma once
// What a form's fields held when it opened (or was last saved), so that Cancel, Esc or the
// window's close button never throw typing away without asking.

#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "platform/Ui.h"

class QDialog;
class QWidget;

namespace tessera::gui {

class UnsavedChanges {
public:
    explicit UnsavedChanges(const QWidget& form) : form_(form) {}

    // Takes what the fields hold now as saved.
    void Remember() {
        remembered_ = Fields();
        changedElsewhere_ = false;
    }
    // The form changed what it holds beyond its fields (a credential added to its person).
    void ChangedElsewhere() { changedElsewhere_ = true; }
    bool Changed() const { return changedElsewhere_ || Fields() != remembered_; }

    enum class Leave { Discard, Saved, Stay };
    // Asks Save / Discard / Cancel when fields changed: Discard also when nothing changed,
    // Saved once the save succeeded, Stay on Cancel or a refused save.
    Leave Ask(Ui& ui, const std::string& what, const std::function<bool()>& save) const;

private:
    QStringList Fields() const;

    const QWidget& form_;
    QStringList remembered_;
    bool changedElsewhere_ = false;
};

// The reject() of a form that keeps unsaved changes: closes, saves and accepts, or stays.
void CloseAsking(QDialog& form, const UnsavedChanges& unsaved, Ui& ui, const std::string& what,
                 const std::function<bool()>& save);

}  // namespace tessera::gui
