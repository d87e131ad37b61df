#pragma once
// Files for the programmer and the locks are Windows-1252; our texts are UTF-8.

#include <string>
#include <string_view>

namespace tessera {

// Characters Windows-1252 cannot hold become "?".
std::string ToWindows1252(std::string_view utf8);
std::string FromWindows1252(std::string_view bytes);

}  // namespace tessera
