#pragma once
// Widgets with object names, by which the tests and the screenshots find them.

#include <QDialogButtonBox>
#include <QPushButton>
#include <string>

#include "gui/QtText.h"

namespace tessera::gui {

template <typename W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

inline QPushButton* AddButton(QDialogButtonBox* buttons, const char* name,
                              const std::string& text) {
    QPushButton* button = buttons->addButton(Q(text), QDialogButtonBox::ActionRole);
    button->setObjectName(name);
    return button;
}

}  // namespace tessera::gui
