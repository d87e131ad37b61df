#pragma once
// Text read from audit files, made fit to store and show: a control character (a TAB or line
// end would also break the audit array file's lines) or a byte that is not UTF-8 becomes "?",
// as a character the code page cannot hold does.

#include <string>
#include <string_view>

namespace tessera {

std::string AuditText(std::string_view utf8);

}  // namespace tessera
