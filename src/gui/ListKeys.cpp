/*
 * Binds a list window's keys as QShortcut objects parented to the given widget, so each shortcut
 * lives as long as that widget, and writes the key's native text into the matching tooltip. Find
 * moves the focus into the field, while New and Delete call the button's click, so the key does
 * just what the button does and nothing when the button is disabled.
 */
#include "gui/ListKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QShortcut>

#include "base/Texts.h"
#include "gui/QtText.h"

namespace tessera::gui {
namespace {

QString KeyText(QKeySequence::StandardKey key) {
    // NativeText gives the key in the platform's own form, such as "Ctrl+F" on Windows and Linux.
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

// "Add (Ctrl+N)": the caption as read, without its Alt letter.
void NameKey(QAbstractButton& button, QKeySequence::StandardKey key) {
    // The pattern drops each & that marks an Alt letter but keeps one of a doubled pair: "&Add"
    // becomes "Add" and "A&&B" becomes "A&B".
    const QString caption = QString(button.text()).remove(QRegularExpression("&(?!&)"));
    button.setToolTip(caption + " (" + KeyText(key) + ")");
}

}  // namespace

void FindKeyFocuses(QWidget& window, QLineEdit& field) {
    auto* find = new QShortcut(QKeySequence::Find, &window);
    QObject::connect(find, &QShortcut::activated, &field, [&field] {
        field.setFocus(Qt::ShortcutFocusReason);
        field.selectAll();
    });
    field.setToolTip(Q(Text(0, "Find")) + " (" + KeyText(QKeySequence::Find) + ")");
}

void NewKeyClicks(QWidget& scope, QAbstractButton& add) {
    auto* shortcut = new QShortcut(QKeySequence::New, &scope);
    // A window takes the key anywhere in it, while a part of a window takes it only while the
    // focus is inside that part, so two lists in one window each get Ctrl+N for their own button.
    shortcut->setContext(scope.isWindow() ? Qt::WindowShortcut : Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &add, &QAbstractButton::click);
    NameKey(add, QKeySequence::New);
}

void DeleteKeyClicks(QAbstractItemView& list, QAbstractButton& remove) {
    // Only the list: Delete in a text field still deletes typed text.
    auto* shortcut = new QShortcut(QKeySequence::Delete, &list);
    shortcut->setContext(Qt::WidgetShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &remove, &QAbstractButton::click);
    NameKey(remove, QKeySequence::Delete);
}

}  // namespace tessera::gui
