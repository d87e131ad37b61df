#pragma once
// A Vantor terminal's own setup: one row a setting, sent to the terminal with Update Reader
// and kept in the door's settings with Save; the settings shared by every terminal at one
// TCP/IP address are set by the terminal with reader address 1 there. The reader address is
// the door's, shown but not edited here.

#include <QDialog>
#include <vector>

#include "gui/ReaderWaitProgress.h"
#include "programming/TerminalSetupRules.h"
#include "readers/NetworkTerminalLink.h"

namespace tessera::gui {

class frmTerminalSetup : public QDialog {
    Q_OBJECT
public:
    // The edit's door is a Vantor door with the connection fields the door form shows.
    frmTerminalSetup(clsDBConnection& connection, Ui& ui, DoorEdit& edit,
                     QWidget* parent = nullptr);

    bool UpdateReader();
    bool Save();
    // Asks first when the setup was never sent.
    void reject() override;

private:
    QWidget* SettingField(const TerminalSetting& setting, std::int64_t value);
    QLayout* SharedSettings(const std::vector<std::size_t>& shared);
    QLayout* Commands();
    void SameWidths();
    std::vector<std::int64_t> Entered() const;

    Ui& ui_;
    TerminalSetupEdit setup_;
    ReaderWaitProgress readerWait_{this};
    readers::NetworkTerminalLink link_;
    std::vector<QWidget*> fields_;  // one a setting, in the order of TerminalSettings()
};

}  // namespace tessera::gui
