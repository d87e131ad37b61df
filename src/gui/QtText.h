#pragma once
// The core's UTF-8 texts as Qt strings.

#include <QString>
#include <string>

namespace tessera::gui {

inline QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace tessera::gui
