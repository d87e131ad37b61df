#pragma once
// The people window: the people of the facility, filtered by group and by typed name, read in
// name or group order or found by a field; add, edit and delete with the disposal of each
// physical credential.

#include <QDialog>
#include <cstdint>
#include <memory>
#include <optional>

#include "base/Facility.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"

namespace Ui {
class frmPeople;
}

namespace tessera::gui {

class PeopleTableModel;

class frmPeople : public QDialog {
    Q_OBJECT
public:
    frmPeople(clsFacility& facility, clsDBConnection& connection, Ui& ui,
              QWidget* parent = nullptr);
    ~frmPeople() override;

private:
    void SetCaptions();
    void FillFields();
    void FillGroups();
    void Reload();
    void SortByColumn(int column);
    void ShowSortOrder();
    void Find();
    void GroupChosen();
    void Edit(std::int32_t userNumber);
    void Delete();
    std::optional<std::int32_t> Selected();

    std::unique_ptr<::Ui::frmPeople> form_;
    clsDBConnection& connection_;
    Ui& ui_;
    PeopleTableModel* people_;
};

}  // namespace tessera::gui
