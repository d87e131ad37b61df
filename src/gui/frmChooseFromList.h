#pragma once
// Rows picked from a list: the facility to open or delete, a credential type, a stock
// credential, or several targets of a copy. Double-click or the action button chooses; Cancel
// or Esc chooses nothing.

#include <QDialog>
#include <QStringList>
#include <optional>
#include <vector>

class QListWidget;

namespace tessera::gui {

class frmChooseFromList : public QDialog {
    Q_OBJECT
public:
    // An empty action caption gives an OK button.
    frmChooseFromList(const QString& title, const QStringList& rows, const QString& listName,
                      const QString& action = {}, QWidget* parent = nullptr);

    std::optional<int> ChosenRow() const;
    // Several rows may be chosen, none at first.
    void AllowMany();
    std::vector<int> ChosenRows() const;

    // Shows the window; the chosen row, or nullopt when cancelled or there is nothing to choose.
    static std::optional<int> Choose(const QString& title, const QStringList& rows,
                                     const QString& listName, const QString& action,
                                     QWidget* parent);
    // The chosen rows in list order; none when cancelled.
    static std::vector<int> ChooseMany(const QString& title, const QStringList& rows,
                                       const QString& listName, const QString& action,
                                       QWidget* parent);

private:
    QListWidget* list_;
};

}  // namespace tessera::gui
