#pragma once
// The small window shown while a card is awaited at the desk: the seconds left and Cancel (or
// Esc). It takes the keystrokes a keyboard-wedge reader types, up to Enter.

#include <QDialog>
#include <string>

#include "desk/PollingWait.h"

class QLabel;

namespace tessera::gui {

class DeskCardReadDialog : public QDialog {
    Q_OBJECT
public:
    explicit DeskCardReadDialog(QWidget* parent = nullptr);

    // A wait shown here: done once Enter was typed, cancelled by Cancel or Esc.
    PollingWait Waiting();
    // The keystrokes before Enter.
    std::string Typed() const { return typed_.toStdString(); }
    // Lets the window take input while a wait pauses.
    static void PauseProcessingInput(DeskMilliseconds pause);

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* left_;
    QString typed_;
    bool entered_ = false;
    bool cancelled_ = false;
};

}  // namespace tessera::gui
