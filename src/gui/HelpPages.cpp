/*
 * Maps window object names to guide topics and topics to local guide files. Pages open through the
 * system's URL handler or through a replaceable opener kept in a function-local static.
 */
#include "gui/HelpPages.h"

#include <QDesktopServices>
#include <QWidget>
#include <utility>
#include <vector>

#include "base/GuidePages.h"
#include "gui/frmUnopenedFile.h"

namespace tessera::gui {
namespace {

struct WindowHelp {
    const char* window;
    const char* topic;
};

// Every window with a Help button, and the main window's Help > Contents.
const std::vector<WindowHelp>& WindowHelpTable() {
    // Windows not listed here fall back to the contents topic in HelpTopicOf.
    static const std::vector<WindowHelp> table{
        {"frmMain", "contents"},
        {"StartUpForm", "installing"},
        {"frmLogin", "installing"},
        {"frmSelectAuditEvents", "audits"},
    };
    return table;
}

UrlOpener& Opener() {
    // Stays empty until SetUrlOpener is given one, so OpenUrl uses QDesktopServices until then.
    static UrlOpener opener;
    return opener;
}

}  // namespace

void SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

std::string HelpTopicOf(const QString& window) {
    for (const WindowHelp& entry : WindowHelpTable()) {
        if (window == entry.window) return entry.topic;
    }
    return "contents";
}

QUrl HelpUrl(const std::string& topic) {
    // A topic without a known page opens the guide's index.html instead.
    const auto page = GuidePageOf(topic).value_or("index.html");
    return QUrl::fromLocalFile(QString::fromStdString((GuideFolder() / page).string()));
}

void OpenHelpTopic(const std::string& topic) { OpenOrShowPlace(HelpUrl(topic)); }

bool OpenUrl(const QUrl& url) {
    // An empty std::function tests false, so setting an empty opener restores the system browser.
    return Opener() ? Opener()(url) : QDesktopServices::openUrl(url);
}

void OpenHelp(const QWidget& window) { OpenHelpTopic(HelpTopicOf(window.objectName())); }

}  // namespace tessera::gui
