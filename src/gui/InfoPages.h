#pragma once
// The Help menu's About and Troubleshooting Contact pages: what the program is and what to
// collect before asking for help.

#include <QDialog>
#include <QString>
#include <filesystem>

namespace tessera::gui {

// The version, the libraries the program uses with their licences, and the root folder.
QString AboutPage(const std::filesystem::path& root);
// What to collect (version, log file) and where it is, and the guide's troubleshooting page.
QString ContactPage(const std::filesystem::path& logFile, const std::filesystem::path& root);
// A page in a small window with a Close button; its links open in the browser.
class InfoPageWindow : public QDialog {
public:
    InfoPageWindow(const QString& title, const QString& page, QWidget* parent = nullptr);
};

}  // namespace tessera::gui
