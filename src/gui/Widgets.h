#pragma once
// Small widget helpers that several windows share, so each is made one way everywhere.

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/QtText.h"

class QGroupBox;
class QListWidget;

namespace tessera::gui {

// Tests and screenshots find widgets by their object names.
template <typename W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// A line edit named for the tests, showing the text it is given.
inline QLineEdit* NamedEdit(QWidget* parent, const char* name, const std::string& text) {
    auto* edit = new QLineEdit(Q(text), parent);
    edit->setObjectName(name);
    return edit;
}

// A named command beside a dialog's OK and Cancel.
inline QPushButton* AddButton(QDialogButtonBox* buttons, const char* name,
                              const std::string& text) {
    QPushButton* button = buttons->addButton(Q(text), QDialogButtonBox::ActionRole);
    button->setObjectName(name);
    return button;
}

// A titled frame around one widget, which fills it.
QGroupBox* GroupAround(const QString& title, QWidget* content, QWidget* parent);

// Check lists carry each entry's number, so what is ticked is read back as numbers.
void AddCheckItem(QListWidget& list, const QString& text, std::int32_t number, bool checked);
std::vector<std::int32_t> CheckedNumbers(const QListWidget& list);

}  // namespace tessera::gui
