#pragma once
// The audit event dialog: which hand reader events the facility keeps. Save stores the mask
// at once; when the monitor runs, the person may have it restarted with the new mask.

#include <QDialog>
#include <memory>
#include <string>

#include "base/Facility.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"

namespace Ui {
class frmSelectAuditEvents;
}

namespace tessera::gui {

class frmSelectAuditEvents : public QDialog {
    Q_OBJECT
public:
    frmSelectAuditEvents(clsFacility& facility, clsDBConnection& connection, Ui& ui,
                         bool monitorRunning, QWidget* parent = nullptr);
    ~frmSelectAuditEvents() override;

    // The saved mask; empty while nothing was saved.
    const std::string& Result() const { return result_; }

    void Save();
    void SelectDefault();

signals:
    // The person asked for the running monitor to be restarted with the saved mask.
    void restartMonitorRequested();

private:
    void SetCaptions();
    void FillList();
    void Select(const std::string& mask);
    std::string ChosenMask() const;

    std::unique_ptr<::Ui::frmSelectAuditEvents> form_;
    clsFacility& facility_;
    clsDBConnection& connection_;
    Ui& ui_;
    bool monitorRunning_;
    std::string result_;
};

}  // namespace tessera::gui
