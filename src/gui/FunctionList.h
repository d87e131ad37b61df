#pragma once
// The list of functions a credential of a type may carry, each item holding its function code.

#include <QListWidget>
#include <cstdint>

namespace tessera::gui {

// Fills the list with the type's functions and selects the chosen one (else the first).
void FillFunctionList(QListWidget& list, std::int32_t CredType, std::int32_t chosen);
// The selected item's function code; 0 when none is selected.
std::int32_t SelectedFunction(const QListWidget& list);

}  // namespace tessera::gui
