/*
 * Builds the rich-text About and Troubleshooting Contact pages as HTML strings and shows either
 * one in a plain dialog. Paths are HTML-escaped before they go into the markup. Library versions
 * are asked of Qt, SQLite and libsodium at run time, while SQLiteC++ gives its compile-time macro.
 * The contact page links to the guide's troubleshooting file through HelpUrl.
 */
#include "gui/InfoPages.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sodium.h>
#include <sqlite3.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "base/Texts.h"
#include "base/Version.h"
#include "gui/HelpPages.h"
#include "gui/QtText.h"

namespace tessera::gui {
namespace {

// Escaped so that a path holding < or & shows as text instead of breaking the markup.
QString Path(const std::filesystem::path& path) { return Q(path.string()).toHtmlEscaped(); }

QString Row(const QString& name, const QString& version, const std::string& licence) {
    // The licence is the only argument converted here; the name and version arrive as QString.
    return "<tr><td>" + name + "</td><td>" + version + "</td><td>" + Q(licence) + "</td></tr>";
}

// kProgramVersion is read as UTF-8.
QString Version() { return QStringLiteral("Corvane Tessera ") + QString::fromUtf8(kProgramVersion); }

}  // namespace

QString AboutPage(const std::filesystem::path& root) {
    return "<h3>" + Version() + "</h3><p>" + Q(Text(0, "Access control for one site.")) +
           "</p><p>" + Q(Text(0, "Root folder: ")) + Path(root) + "</p><p>" +
           Q(Text(0, "Libraries used:")) + "</p><table cellpadding='3'>" +
           Row("Qt", qVersion(), Text(0, "GNU LGPL version 3")) +
           Row("SQLite", sqlite3_libversion(), Text(0, "public domain")) +
           Row("SQLiteC++", SQLITECPP_VERSION, Text(0, "MIT licence")) +
           Row("libsodium", sodium_version_string(), Text(0, "ISC licence")) +
           Row("CLI11", Q(Text(0, "(the command line)")), Text(0, "BSD 3-clause licence")) +
           "</table>";
}

QString ContactPage(const std::filesystem::path& logFile, const std::filesystem::path& root) {
    // The guide's address is escaped again for the href attribute, since a file path can hold
    // characters that are special in HTML.
    const QString guide = HelpUrl("troubleshooting").toString();
    return "<h3>" + Q(Text(0, "Before you ask for help")) + "</h3><p>" +
           Q(Text(0, "Please collect these and send them with the exact text of the message "
                     "and what you were doing:")) +
           "</p><ul><li>" + Q(Text(0, "the version: ")) + Version() + "</li><li>" +
           Q(Text(0, "the log file: ")) + Path(logFile) + "</li></ul><p>" +
           Q(Text(0, "The log files are in the folder LogFiles of the root folder ")) + Path(root) +
           ".</p><p>" + Q(Text(0, "Many messages say what to do; the user guide lists them: ")) +
           "<a href='" + guide.toHtmlEscaped() + "'>" + Q(Text(0, "Troubleshooting")) + "</a></p>";
}

InfoPageWindow::InfoPageWindow(const QString& title, const QString& page, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(page, this);
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    // Links can be clicked and text selected, and a clicked link raises linkActivated instead of
    // being opened by the label itself.
    text->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Links go through OpenUrl, so a test's opener sees them as well.
    connect(text, &QLabel::linkActivated, this, [](const QString& link) { OpenUrl(QUrl(link)); });
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so clicking it ends the dialog as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Wide enough for the paths on one line each in most roots.
    setMinimumWidth(fontMetrics().averageCharWidth() * 80);
}

}  // namespace tessera::gui
