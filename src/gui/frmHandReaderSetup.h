#pragma once
// A Palmgate II reader's own setup: its 128-byte setup block as hexadecimal text with the
// daylight-saving dates inside it, read from the reader, edited and sent back (the door keeps
// the sent text), and the users its data banks hold.

#include <QDialog>

#include "gui/ReaderWaitProgress.h"
#include "readers/HandReaderSetup.h"
#include "readers/NetworkHandReaderLink.h"

class QLabel;
class QTextEdit;
class QTableWidget;

namespace tessera {
class clsDBConnection;
class clsDSZEL;
class Ui;
}  // namespace tessera

namespace tessera::gui {

class frmHandReaderSetup : public QDialog {
    Q_OBJECT
public:
    // Shows the door's stored setup until the reader is read.
    frmHandReaderSetup(clsDBConnection& connection, Ui& ui, clsDSZEL& reader,
                       QWidget* parent = nullptr);

    // Reads the reader's setup, then shows the window.
    static void Open(clsDBConnection& connection, Ui& ui, clsDSZEL& reader, QWidget* parent);

    void ReadSetup();
    // Checks the text, writes it to the reader and keeps it as the door's setup.
    bool SendSetup();
    void ReadBanks();

private:
    void ShowDaylightDates();
    QLayout* Commands();

    Ui& ui_;
    clsDSZEL& reader_;
    ReaderWaitProgress readerWait_{this};
    readers::NetworkHandReaderLink link_;
    readers::HandReaderProgrammer programmer_;
    readers::HandReaderSetup setup_;
    QTextEdit* text_;
    QLabel* daylight_;
    QTableWidget* users_;
};

}  // namespace tessera::gui
