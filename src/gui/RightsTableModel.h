#pragma once
// The access rights of one door or of one credential as a table: who or where, then one check
// cell per time zone. A door's lock offers only its first time zones; the others are shown
// disabled. Toggling a cell goes through the core's time zone rule and re-reads the right.

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "catalog/CredentialTypes.h"
#include "catalog/DeviceTypes.h"
#include "platform/Ui.h"
#include "store/AccessRightRecord.h"
#include "store/DBConnection.h"

namespace tessera::gui {

class RightsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kTimeZones = 8;
    // kSubject is the credential (rights of a door) or the door (rights of a credential);
    // kDetail its owner or its lock type.
    enum Column { kSubject, kDetail, kFirstZone, kColumns = kFirstZone + kTimeZones };

    RightsTableModel(clsDBConnection& connection, Ui& ui, QObject* parent = nullptr);

    // Reads the rights unless they are already shown.
    Status ShowDoor(std::int32_t door);
    Status ShowCredential(std::int32_t credential);
    // Reads again what is shown.
    Status Reload();

    const clsAccessRight& Right(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    enum class Showing { kNothing, kDoor, kCredential };

    Status Show(Showing showing, std::int32_t id);
    QString SubjectText(const clsAccessRight& right) const;
    QString DetailText(const clsAccessRight& right) const;
    bool Offered(const clsAccessRight& right, int zone) const;
    bool SetZone(int row, int zone, bool on);

    clsDBConnection& connection_;
    Ui& ui_;
    const clsDeviceTypes lockTypes_;
    const clsCredentialTypes credentialTypes_;
    std::array<QString, kTimeZones> zoneNames_;
    Showing showing_ = Showing::kNothing;
    std::int32_t shownId_ = 0;
    std::vector<clsAccessRight> rights_;
};

}  // namespace tessera::gui
