/*
 * Lists the doors in a DoorChoiceModel behind a sorting proxy, with the ticks preset from
 * PreselectedDoors, and generates programs for the ticked doors in the order the table shows them.
 * Generate turns the chosen IDs into routes, and RunGeneration runs GenerateChosenDoors on a
 * worker through RunInBackground; the worker's progress reaches ShowProgress. SetRunning brackets
 * each run: it locks the table and the Generate, Ferry and Close buttons, enables Cancel and
 * clears cancelled_. filesWritten_ becomes true once any run writes files and stays true; Run
 * returns it, and Tour with Ferry passes its negation on.
 */
#include "gui/frmExportProgram.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include "audit/TransferTool.h"
#include "base/Texts.h"
#include "gui/BackgroundRun.h"
#include "gui/DialogGeometry.h"
#include "gui/DoorChoiceModel.h"
#include "gui/InWindowProgressUi.h"
#include "gui/QtText.h"
#include "gui/ReadOrTell.h"
#include "gui/ReaderWaitProgress.h"
#include "gui/Widgets.h"
#include "model/DoorStatus.h"
#include "programming/ChosenDoorsRun.h"
#include "store/DoorStore.h"

namespace tessera::gui {
namespace {

// This is the progress bar's resolution: a fraction of 0.25 shows as 250 of 1000.
constexpr int kProgressSteps = 1000;

}  // namespace

frmExportProgram::frmExportProgram(clsFacility& facility, clsDBConnection& connection, Ui& ui,
                                   QWidget* parent)
    : QDialog(parent),
      facility_(facility),
      connection_(connection),
      ui_(ui),
      doors_(new DoorChoiceModel(
          [this](std::size_t chosen) { return WithinQuipDoorLimit(facility_, ui_, chosen); },
          this)),
      sorted_(new QSortFilterProxyModel(this)),
      table_(new QTableView(this)),
      status_(new QLabel(this)),
      progress_(new QProgressBar(this)),
      cancel_(new QPushButton(Q(Text(0, "&Cancel")), this)) {
    setObjectName("frmExportProgram");
    setWindowTitle(Q(Text(65007, "Generate Program Files")));
    sorted_->setSourceModel(doors_);
    table_->setObjectName("tblDoors");
    table_->setModel(sorted_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->setSortingEnabled(true);
    table_->sortByColumn(-1, Qt::AscendingOrder);  // the store's order until a header is clicked
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    status_->setObjectName("lblStatus");
    progress_->setObjectName("prgExport");
    progress_->setRange(0, kProgressSteps);
    progress_->setValue(0);
    cancel_->setObjectName("cmdCancel");
    cancel_->setEnabled(false);
    connect(cancel_, &QPushButton::clicked, this, &frmExportProgram::CancelRun);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    generate_ = AddButton(buttons, "cmdGenerate", Text(0, "&Generate"));
    ferry_ = AddButton(buttons, "cmdFerry", Text(0, "&Tour with Ferry"));
    close_ = buttons->button(QDialogButtonBox::Close);
    generate_->setDefault(true);
    connect(generate_, &QPushButton::clicked, this, &frmExportProgram::Generate);
    connect(ferry_, &QPushButton::clicked, this, &frmExportProgram::TourWithFerry);
    connect(buttons, &QDialogButtonBox::rejected, this, &frmExportProgram::reject);
    // The chosen-door count is rewritten whenever a tick changes or the model reloads. During a
    // run ShowProgress overwrites this label, and RunGeneration leaves the outcome in it.
    connect(doors_, &DoorChoiceModel::dataChanged, this, &frmExportProgram::ShowChosenCount);
    connect(doors_, &DoorChoiceModel::modelReset, this, &frmExportProgram::ShowChosenCount);

    auto* run = new QHBoxLayout;
    run->addWidget(progress_, 1);
    run->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(status_);
    layout->addLayout(run);
    layout->addWidget(buttons);
    // The starting size is 90 average characters wide and 36 lines tall, set before
    // RememberGeometry is applied.
    resize(fontMetrics().averageCharWidth() * 90, fontMetrics().height() * 36);
    RememberGeometry(*this);
    // Refresh runs after the connections above, so the model reset from SetDoors already triggers
    // ShowChosenCount and the label shows the first count.
    Refresh();
}

bool frmExportProgram::Run(clsFacility& facility, clsDBConnection& connection, Ui& ui,
                           QWidget* parent) {
    frmExportProgram window(facility, connection, ui, parent);
    // With no doors the window is never shown and the result is false.
    if (window.Rows() == 0) return false;
    window.exec();
    return window.FilesWritten();
}

int frmExportProgram::Rows() const { return doors_->rowCount(); }

// The transfer tool's log first tells which doors it has programmed since the last look.
void frmExportProgram::Refresh() {
    UpdateDoorProgrammedStatus(connection_);
    // The pending list is read before the doors and passed to SetDoors as the initial ticks.
    const std::vector<std::int32_t> pending = PreselectedDoors(connection_, ui_);
    std::vector<DeviceRecord> doors;
    // ReadOrTell reports a failed read, but the vector is still handed to the model either way.
    ReadOrTell(ui_, DoorStore(connection_).GetAllDevices(doors));
    doors_->SetDoors(std::move(doors), pending);
    table_->resizeColumnsToContents();
}

std::vector<const DeviceRecord*> frmExportProgram::ChosenRecords() const {
    std::vector<const DeviceRecord*> chosen;
    // The walk goes over proxy rows, so the chosen order follows the current sort. For example, if
    // the sort shows model rows 2, 0, 1 and rows 2 and 1 are ticked, the result is door 2 and then
    // door 1.
    for (int row = 0; row < sorted_->rowCount(); ++row) {
        const int door = sorted_->mapToSource(sorted_->index(row, 0)).row();
        if (doors_->IsChosen(door)) chosen.push_back(&doors_->Door(door));
    }
    return chosen;
}

std::vector<std::int32_t> frmExportProgram::ChosenDoors() const {
    std::vector<std::int32_t> chosen;
    for (const DeviceRecord* door : ChosenRecords()) chosen.push_back(door->ID);
    return chosen;
}

bool frmExportProgram::Generate() {
    const std::vector<std::int32_t> chosen = ChosenDoors();
    if (chosen.empty()) {
        ui_.Message(Text(0, "Select a door from the list"), Text(0, "No Selection Made"));
        return false;
    }
    return RunGeneration(RouteChosenDoors(connection_, chosen));
}

bool frmExportProgram::RunGeneration(const ChosenDoorRoutes& routes) {
    SetRunning(true);
    // Progress text and fraction from the run reach ShowProgress through this callback. cancelled_
    // is handed to the progress object as well.
    InWindowProgressUi progress(
        ui_, [this](const std::string& text, double fraction) { ShowProgress(text, fraction); },
        cancelled_);
    ReaderWaitProgress readerWait(this);
    // The worker gets its own Ui and the reader-wait progress object. The result is read only
    // after RunInBackground returns it, and the controls are unlocked after that.
    const ChosenDoorsResult run = RunInBackground(
        progress,
        [&](Ui& worker) { return GenerateChosenDoors(connection_, worker, routes, &readerWait); },
        cancel_);
    const bool programmed = !run.programmedOnLine.empty();
    const GenerationResult& result = run.files;
    SetRunning(false);
    const bool written = !result.filesWritten.empty();
    // A run that writes nothing does not clear the flag set by an earlier run in the same window.
    filesWritten_ = filesWritten_ || written;
    // Written files take precedence in the message, then doors programmed on line, else the report
    // that nothing was written.
    status_->setText(written      ? Q(Text(0, "Program files written to ") + result.folder.string())
                     : programmed ? Q(Text(0, "Doors programmed on line"))
                                  : Q(Text(0, "No program files were written")));
    return written || programmed;
}

void frmExportProgram::ShowChosenCount() {
    status_->setText(Q(std::to_string(doors_->ChosenCount()) + Text(0, " of ") +
                       std::to_string(doors_->rowCount()) + Text(0, " doors chosen")));
}

void frmExportProgram::ShowProgress(const std::string& text, double fraction) {
    status_->setText(Q(text));
    // A negative fraction sets the range to 0..0, which QProgressBar draws as a busy indicator.
    // The next non-negative fraction restores the 0..1000 range, so 0.5 shows as 500.
    if (fraction < 0) {
        progress_->setRange(0, 0);
    } else {
        progress_->setRange(0, kProgressSteps);
        progress_->setValue(static_cast<int>(fraction * kProgressSteps));
    }
}

void frmExportProgram::CancelRun() {
    // Outside a run this does nothing, so a stray Cancel leaves no flag behind for the next run.
    if (running_) cancelled_ = true;
}

bool frmExportProgram::TourWithFerry() {
    // The last field is true while no run in this window has written files.
    return StartFerry(facility_, ui_, {facility_.ExportPath(), std::nullopt, "m", !filesWritten_});
}

void frmExportProgram::reject() {
    // Escape or Close during a run only requests cancellation. The window stays open until
    // SetRunning(false) clears running_.
    if (running_) {
        CancelRun();
    } else {
        QDialog::reject();
    }
}

void frmExportProgram::SetRunning(bool running) {
    running_ = running;
    // cancelled_ is cleared both when a run starts and when it ends, so a cancel never carries
    // over into the next run.
    cancelled_ = false;
    if (running) progress_->setValue(0);
    cancel_->setEnabled(running);
    // Every control that could start another run or close the window is disabled for the run's
    // length, and enabled again afterwards.
    for (QWidget* idle : {static_cast<QWidget*>(table_), static_cast<QWidget*>(generate_),
                          static_cast<QWidget*>(ferry_), static_cast<QWidget*>(close_)}) {
        idle->setEnabled(!running);
    }
}

}  // namespace tessera::gui
