/*
 * Lets a table's columns be hidden and shown again, and keeps the hidden column indices in
 * QSettings under key + "/hiddenColumns". ColumnMenuButton applies the kept choice once and
 * creates one menu, shared by the header's right-click and the button. The menu is rebuilt each
 * time it opens. Each check hides or shows its column and saves the whole hidden set at once.
 */
#include "gui/ColumnMenu.h"

#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTableView>

#include "base/Texts.h"
#include "gui/QtText.h"

namespace tessera::gui {
namespace {

QString SettingsKey(const QString& key) { return key + "/hiddenColumns"; }

QList<int> HiddenColumns(const QHeaderView& header) {
    QList<int> hidden;
    for (int column = 0; column < header.count(); ++column)
        if (header.isSectionHidden(column)) hidden << column;
    return hidden;
}

void HideKept(QHeaderView& header, const QString& key) {
    // Indices beyond the current column count are skipped. Example with 3 columns: the first kept
    // index hides one (1+1<3), a second one is refused (2+1<3 is false), so one column stays.
    for (const QVariant& kept : QSettings().value(SettingsKey(key)).toList()) {
        const int column = kept.toInt();
        // Never every column: a table without one could not be given them back.
        if (column < header.count() && header.hiddenSectionCount() + 1 < header.count())
            header.setSectionHidden(column, true);
    }
}

void Keep(const QHeaderView& header, const QString& key) {
    QVariantList hidden;
    for (const int column : HiddenColumns(header)) hidden << column;
    QSettings().setValue(SettingsKey(key), hidden);
}

// One check per column, built when the menu opens so that it shows the header as it is.
void FillMenu(QMenu& menu, QHeaderView& header, const QString& key) {
    // Clearing deletes the actions the menu owns, so the toggles connected on the last opening do
    // not pile up.
    menu.clear();
    const QAbstractItemModel* model = header.model();
    const int shown = header.count() - header.hiddenSectionCount();
    for (int column = 0; column < header.count(); ++column) {
        QAction* check =
            menu.addAction(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        check->setCheckable(true);
        check->setChecked(!header.isSectionHidden(column));
        // The check of the only column still shown is disabled, so the menu cannot hide the last
        // column either.
        check->setEnabled(header.isSectionHidden(column) || shown > 1);
        // The key is copied into the handler because it runs long after this call; the header as
        // context ends the connection with it.
        QObject::connect(check, &QAction::toggled, &header, [&header, key, column](bool on) {
            header.setSectionHidden(column, !on);
            Keep(header, key);
        });
    }
}

}  // namespace

QPushButton* ColumnMenuButton(QTableView& table, const QString& key) {
    QHeaderView& header = *table.horizontalHeader();
    auto* menu = new QMenu(&table);
    QObject::connect(menu, &QMenu::aboutToShow, menu,
                     [menu, &header, key] { FillMenu(*menu, header, key); });
    // Without this policy the header would not emit customContextMenuRequested; its point is in
    // header coordinates, hence the mapping to global.
    header.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&header, &QHeaderView::customContextMenuRequested, menu,
                     [menu, &header](const QPoint& at) { menu->popup(header.mapToGlobal(at)); });
    HideKept(header, key);

    auto* button = new QPushButton(Q(Text(0, "Colu&mns")), &table);
    button->setObjectName("cmdColumns");
    button->setToolTip(Q(Text(0, "Choose the columns to show")));
    // Not an auto-default button, so Enter in a dialog does not open the menu.
    button->setAutoDefault(false);
    button->setMenu(menu);
    return button;
}

}  // namespace tessera::gui
