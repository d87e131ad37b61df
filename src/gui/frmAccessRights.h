#pragma once
// The access rights window: credentials with their owners and the doors side by side, the rights
// of the chosen door or credential below with their time zones, and the commands that give,
// delete and copy rights through the core's rules.

#include <QDialog>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/Facility.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"

class QSortFilterProxyModel;
class QTableView;

namespace Ui {
class frmAccessRights;
}

namespace tessera::gui {

class RightsTableModel;
class TextRowsModel;

class frmAccessRights : public QDialog {
    Q_OBJECT
public:
    frmAccessRights(clsFacility& facility, clsDBConnection& connection, Ui& ui,
                    QWidget* parent = nullptr);
    ~frmAccessRights() override;

    // Shows the window when the core finds something to give rights to; false, after the
    // core's message, when it does not.
    static bool Open(clsFacility& facility, clsDBConnection& connection, Ui& ui,
                     QWidget* parent = nullptr);

private:
    void SetCaptions();
    void LoadCredentials();
    void LoadDoors();
    void SizeRightsColumns();
    void DoorChosen();
    void CredentialChosen();
    void Add();
    void Delete();
    void CopyByDoor();
    void CopyByCredential();
    std::optional<std::int32_t> Current(const QTableView& view, const TextRowsModel& rows);
    std::vector<std::int32_t> ChooseTargets(const QString& title, const TextRowsModel& rows,
                                            std::int32_t source);

    std::unique_ptr<::Ui::frmAccessRights> form_;
    clsDBConnection& connection_;
    Ui& ui_;
    TextRowsModel* credentials_;
    TextRowsModel* doors_;
    RightsTableModel* rights_;
    QSortFilterProxyModel* filteredCredentials_;
};

}  // namespace tessera::gui
