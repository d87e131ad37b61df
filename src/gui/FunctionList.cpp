/*
 * Bridges the function catalogue and a QListWidget: the functions offered for a credential type
 * become items carrying their code in Qt::UserRole, and SelectedFunction reads that code back from
 * the current item.
 */
#include "gui/FunctionList.h"

#include "catalog/FunctionTypes.h"
#include "catalog/ListControl.h"
#include "gui/QtText.h"
#include "model/CredentialRules.h"

namespace tessera::gui {

void FillFunctionList(QListWidget& list, std::int32_t CredType, std::int32_t chosen) {
    ItemList items;
    clsFunctionTypes().FillListBox(items, OfferedFunctions(CredType));
    for (const ItemList::Item& entry : items.Items()) {
        auto* item = new QListWidgetItem(Q(entry.text), &list);
        item->setData(Qt::UserRole, entry.itemData);
        if (entry.itemData == chosen) list.setCurrentItem(item);
    }
    // When chosen is not among the offered functions, the first row is selected; an empty list is
    // left with no selection, so SelectedFunction gives 0.
    if (!list.currentItem()) list.setCurrentRow(0);
}

std::int32_t SelectedFunction(const QListWidget& list) {
    const QListWidgetItem* item = list.currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

}  // namespace tessera::gui
