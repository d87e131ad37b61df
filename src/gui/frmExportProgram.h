#pragma once
// Generate Program Files: the doors with their lock types, those needing programming ticked;
// Generate programs the hand readers on line and writes the other doors' program files and the
// index, with progress and a Cancel that stops between doors; Tour with Ferry hands the files to the transfer tool.

#include <QDialog>
#include <vector>

#include "base/Facility.h"
#include "platform/Ui.h"
#include "programming/GenerationRun.h"
#include "store/DBConnection.h"
#include "store/Records.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace tessera::gui {

class DoorChoiceModel;

class frmExportProgram : public QDialog {
    Q_OBJECT
public:
    frmExportProgram(clsFacility& facility, clsDBConnection& connection, Ui& ui,
                     QWidget* parent = nullptr);

    // Shows the window (not when the facility has no doors); true when a run wrote files.
    static bool Run(clsFacility& facility, clsDBConnection& connection, Ui& ui,
                    QWidget* parent = nullptr);

    int Rows() const;
    // The ticked doors in the order listed.
    std::vector<std::int32_t> ChosenDoors() const;
    // Programs the ticked doors; true when this run wrote files or programmed a hand reader.
    bool Generate();
    // Asks a run to stop once the door being written is complete.
    void CancelRun();
    // Starts the transfer tool on the export folder; true when it ran to its end.
    bool TourWithFerry();
    bool FilesWritten() const { return filesWritten_; }

    // During a run, closing the window cancels the run instead.
    void reject() override;

private:
    void Refresh();
    std::vector<const DeviceRecord*> ChosenRecords() const;
    bool RunGeneration(const ChosenDoorRoutes& routes);
    void ShowChosenCount();
    void ShowProgress(const std::string& text, double fraction);
    void SetRunning(bool running);

    clsFacility& facility_;
    clsDBConnection& connection_;
    Ui& ui_;
    DoorChoiceModel* doors_;
    QSortFilterProxyModel* sorted_;
    QTableView* table_;
    QLabel* status_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    QPushButton* generate_;
    QPushButton* ferry_;
    QPushButton* close_;
    bool running_ = false;
    bool cancelled_ = false;
    bool filesWritten_ = false;
};

}  // namespace tessera::gui
