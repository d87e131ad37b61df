/*
 * Shows the reports of one folder in a read-only table of title, write time and page count, and
 * opens the chosen report's first page through ShowReportPage. The constructor copies
 * SavedReports(folder) into reports_ once, so table row n stands for reports_[n]. The table is
 * never sorted, which keeps that row-to-index mapping valid. The Open button and a double click
 * both go through OpenRow, which checks the row's range before indexing.
 */
#include "gui/frmSavedReports.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <chrono>

#include "base/Texts.h"
#include "gui/DialogGeometry.h"
#include "gui/QtText.h"
#include "report/HtmlFile.h"

namespace tessera::gui {
namespace {

// QDateTime takes only milliseconds since the epoch, so the file clock time is first moved to the
// system clock. The text then follows the user's locale in its short format.
QString Written(std::filesystem::file_time_type time) {
    const auto since = std::chrono::file_clock::to_sys(time).time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    return QLocale().toString(QDateTime::fromMSecsSinceEpoch(ms), QLocale::ShortFormat);
}

}  // namespace

frmSavedReports::frmSavedReports(const std::filesystem::path& folder, Ui& ui, QWidget* parent)
    : QDialog(parent), ui_(ui), reports_(SavedReports(folder)), table_(new QTableWidget(this)) {
    setObjectName("frmSavedReports");
    setWindowTitle(Q(Text(0, "Saved Reports")));
    table_->setObjectName("tblReports");
    table_->setColumnCount(3);
    table_->setHorizontalHeaderLabels(
        {Q(Text(0, "Report")), Q(Text(0, "Written")), Q(Text(0, "Pages"))});
    table_->setRowCount(static_cast<int>(reports_.size()));
    for (int row = 0; row < Rows(); ++row) {
        const SavedReport& report = reports_[static_cast<std::size_t>(row)];
        table_->setItem(row, 0, new QTableWidgetItem(Q(report.title)));
        table_->setItem(row, 1, new QTableWidgetItem(Written(report.written)));
        table_->setItem(row, 2, new QTableWidgetItem(QString::number(report.pages)));
    }
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table_->resizeColumnsToContents();
    // Preselects the first row so Open works at once. With no reports nothing is selected, and
    // Open is disabled below.
    if (Rows() > 0) table_->selectRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* open = buttons->addButton(Q(Text(0, "&Open")), QDialogButtonBox::ActionRole);
    open->setObjectName("cmdOpen");
    open->setEnabled(Rows() > 0);
    // currentRow() is -1 when no row is current, and OpenRow then returns false without opening
    // anything.
    connect(open, &QPushButton::clicked, this, [this] { OpenRow(table_->currentRow()); });
    // cellDoubleClicked passes both row and column; only the row is needed, because a whole row
    // stands for one report.
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row) { OpenRow(row); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    resize(640, 400);
    RememberGeometry(*this);
}

int frmSavedReports::Rows() const { return static_cast<int>(reports_.size()); }

bool frmSavedReports::OpenRow(int row) {
    // Rejects -1 (no current row) and any index past the end; for example, row 3 of three reports
    // is refused.
    if (row < 0 || row >= Rows()) return false;
    ShowReportPage(ui_, reports_[static_cast<std::size_t>(row)].firstPage);
    return true;
}

}  // namespace tessera::gui
