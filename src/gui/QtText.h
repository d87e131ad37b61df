#pragma once
// The core's UTF-8 texts as Qt strings.

#include <QString>
#include <string>

namespace tessera::gui {

inline QString Q(const std::string& text) { return QString::fromStdString(text); }

// A caption that shows the text as written, '&' included, instead of taking an Alt letter.
inline QString Literal(const QString& text) { return QString(text).replace("&", "&&"); }

}  // namespace tessera::gui
