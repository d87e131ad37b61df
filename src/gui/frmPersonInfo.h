#pragma once
// The personal information window: every field of one person, checked by the core before it
// is saved, and the person's credentials.

#include <QDialog>
#include <cstdint>
#include <memory>

#include "gui/HeldChanges.h"
#include "gui/UnsavedChanges.h"
#include "model/Person.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"

namespace Ui {
class frmPersonInfo;
}

namespace tessera::gui {

class frmPersonInfo : public QDialog {
    Q_OBJECT
public:
    // userNumber 0 adds a person.
    frmPersonInfo(clsDBConnection& connection, Ui& ui, std::int32_t userNumber,
                  QWidget* parent = nullptr);
    ~frmPersonInfo() override;

    // Shows the window; true when the person was saved.
    static bool Edit(clsDBConnection& connection, Ui& ui, std::int32_t userNumber, QWidget* parent);

    // OK: the typed values go to the person, the core checks and saves them; the window
    // closes only when the save succeeded, and keeps what was typed otherwise.
    bool Save();
    // Cancel, Esc and the close button ask first when typing would be lost.
    void reject() override;
    // Closing undoes what the window stored and OK did not keep.
    void done(int result) override;
    // The selected credential, after the question and its disposal; true when removed.
    bool RemoveSelectedCredential();

private:
    void ShowPerson();
    // False, after telling the person, when a ticked date cannot be read.
    bool TakeTypedValues();
    // The typed person stored, held until OK keeps it.
    bool StoreTyped();
    void ShowCredentials();

    std::unique_ptr<::Ui::frmPersonInfo> form_;
    clsDBConnection& connection_;
    Ui& ui_;
    HeldChanges held_{connection_};
    clsPerson person_{connection_};
    UnsavedChanges unsaved_{*this};
};

}  // namespace tessera::gui
