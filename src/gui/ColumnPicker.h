#pragma once
// Chooses an ordered list of column labels: the offered labels under "Column Labels", the chosen
// ones under "My Columns", moved across with Add and Remove or by dragging, and ordered with the
// up and down buttons. One label (for columns to skip) may be chosen any number of times.

#include <QStringList>
#include <QWidget>

class QListWidget;
class QPushButton;

namespace tessera::gui {

class ColumnPicker : public QWidget {
    Q_OBJECT
public:
    ColumnPicker(QStringList offered, QString repeatable, QWidget* parent = nullptr);

    QStringList Chosen() const;
    void SetChosen(const QStringList& labels);

signals:
    void ChosenChanged();

private:
    void Add();
    void Remove();
    void Move(int step);
    // Offers every label not chosen yet, in the offered order, after any change or drop.
    void ShowOffered();
    QPushButton* Command(const QString& caption, const char* name, const char* icon);

    QStringList offered_;
    QString repeatable_;
    QListWidget* labels_;
    QListWidget* chosen_;
    bool showingOffered_ = false;  // the offered list is being rebuilt: no drop to put right
};

}  // namespace tessera::gui
