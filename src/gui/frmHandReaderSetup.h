#pragma once
// A Palmgate II reader's own setup, read from the reader, edited and sent back (the door keeps
// what was sent), and the users its data banks hold. The daylight-saving changes are fields by
// name; the rest of the 128-byte block, which the program has no names for, travels as it was
// read, and shows in hexadecimal only when asked (for the reader maker's instructions).

#include <QDialog>

#include "gui/ReaderWaitProgress.h"
#include "model/ReaderConnection.h"
#include "platform/Ui.h"
#include "readers/HandReaderSetup.h"
#include "readers/NetworkHandReaderLink.h"
#include "store/DBConnection.h"

class QCheckBox;
class QTextEdit;
class QTableWidget;

namespace tessera {
class clsDBConnection;
class clsDSZEL;
class Ui;
}  // namespace tessera

namespace tessera::gui {

class DaylightChangeFields;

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
    QWidget* DaylightSaving();
    QLayout* WholeBlock();
    QLayout* Commands();
    // The fields follow the text, the text the fields: the text holds the whole block.
    void ShowDaylightDates();
    void PutDaylightDates();
    // Runs contact on the reader's setup session, off the window's thread.
    template <typename Contact>
    auto AtReader(const Contact& contact);

    Ui& ui_;
    clsDSZEL& reader_;
    ReaderWaitProgress readerWait_{this};
    clsDBConnection& connection_;
    ReaderConnection line_;
    readers::NetworkHandReaderLink link_;
    QTextEdit* text_;
    DaylightChangeFields* daylight_;
    QTableWidget* users_;
};

}  // namespace tessera::gui
