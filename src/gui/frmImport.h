#pragma once
// "Text File Import": the file with a preview of its contents and of its records split as the
// import will split them, the layout that describes it (delimiter, lines to skip, columns,
// default function, PIN options), saved layouts, and the import itself.

#include <QDialog>
#include <optional>
#include <string>

#include "import/ImportLayout.h"
#include "platform/Ui.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTableWidget;

namespace tessera {
class clsDBConnection;
class clsFacility;
}  // namespace tessera

namespace tessera::gui {

class ColumnPicker;

class frmImport : public QDialog {
    Q_OBJECT
public:
    frmImport(clsFacility& facility, clsDBConnection& connection, Ui& ui,
              QWidget* parent = nullptr);

    void Browse();
    // Shows the file and its preview; false when it cannot be read.
    bool OpenFile(const std::filesystem::path& file);
    void SaveLayout();
    void DeleteLayout();
    // The core's checks, then the import with its progress; the error file is opened for the
    // person when records had problems.
    void Import();

private:
    QWidget* FilePane();
    QWidget* SettingsPane();
    QLayout* DelimiterFields();
    QLayout* PinFields();
    void ShowLayouts(const QString& selected);
    void LoadLayout(const QString& name);
    void ShowDelimiter(int code);
    void CheckTypedDelimiter();
    void CheckTypedLinesToSkip();
    std::optional<int> DelimiterCode() const;
    // The layout as shown; nullopt, after telling why, when lines to skip is not a number.
    std::optional<ImportLayout> Layout();
    void ShowPreview();

    clsFacility& facility_;
    clsDBConnection& connection_;
    Ui& ui_;
    std::string fileStart_;
    QLineEdit* file_;
    QPlainTextEdit* contents_;
    QTableWidget* records_;
    ColumnPicker* columns_;
    QComboBox* layouts_;
    QComboBox* delimiter_;
    QLineEdit* ascii_;
    QLineEdit* linesToSkip_;
    QListWidget* function_;
    QComboBox* pinDigits_;
    QLabel* pinsPossible_;
    QCheckBox* plusPin_;
};

}  // namespace tessera::gui
