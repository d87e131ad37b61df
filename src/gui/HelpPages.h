#pragma once
// Help in the desktop program: the guide page of each window with a Help button, opened in
// the system browser. Tests replace the browser with their own opener.

#include <QString>
#include <QUrl>
#include <functional>
#include <string>

class QWidget;

namespace tessera::gui {

// True when the address was opened.
using UrlOpener = std::function<bool(const QUrl&)>;
// Replaces the system browser; an empty opener restores it.
void SetUrlOpener(UrlOpener opener);

// The guide topic of a window (its object name); the contents for a window not listed.
std::string HelpTopicOf(const QString& window);
QUrl HelpUrl(const std::string& topic);
void OpenHelpTopic(const std::string& topic);
// Opens any address in the browser (or the tests' opener); false when it could not.
bool OpenUrl(const QUrl& url);
// Opens the page of the window's topic, or shows where it is.
void OpenHelp(const QWidget& window);

}  // namespace tessera::gui
