#pragma once
// The selection window of the facility commands: the facilities of the installation and one
// action button ("&Open", "&Delete").

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "store/MasterFacilityFile.h"

class QListWidget;

namespace tessera::gui {

class frmSelectFacility : public QDialog {
    Q_OBJECT
public:
    frmSelectFacility(const QString& title, const QString& action,
                      const std::vector<MasterFacilityFile::Entry>& facilities,
                      QWidget* parent = nullptr);

    std::optional<std::string> Chosen() const;

    // Shows the window; the chosen name, or nullopt when the person cancels.
    static std::optional<std::string> Choose(const QString& title, const QString& action,
                                             const std::vector<MasterFacilityFile::Entry>& list,
                                             QWidget* parent);

private:
    QListWidget* list_;
};

}  // namespace tessera::gui
