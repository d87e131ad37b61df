#pragma once
// Widgets with object names, by which the tests and the screenshots find them.

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "gui/QtText.h"

namespace tessera::gui {

template <typename W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

inline QLineEdit* NamedEdit(QWidget* parent, const char* name, const std::string& text) {
    auto* edit = new QLineEdit(Q(text), parent);
    edit->setObjectName(name);
    return edit;
}

inline QPushButton* AddButton(QDialogButtonBox* buttons, const char* name,
                              const std::string& text) {
    QPushButton* button = buttons->addButton(Q(text), QDialogButtonBox::ActionRole);
    button->setObjectName(name);
    return button;
}

}  // namespace tessera::gui
