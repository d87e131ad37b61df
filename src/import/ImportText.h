#pragma once
// The text of an import file. Files come from other systems as UTF-8 or as Windows-1252; the
// program keeps UTF-8, so each file is decoded as a whole by what it holds.

#include <string>
#include <string_view>
#include <vector>

namespace tessera {

// The file's text as UTF-8: a UTF-8 byte order mark is dropped; a file that is not valid UTF-8
// as a whole is read as Windows-1252, NUL and other control bytes kept as they are.
std::string DecodeImportText(std::string_view bytes);

// The delimiter's character code (Windows-1252, as layouts store it) as UTF-8 text.
std::string DelimiterText(int code);

// The fields of a record split at every delimiter.
std::vector<std::string> SplitFields(std::string_view record, std::string_view delimiter);

// Whether the value holds a control character other than TAB (C0, DEL or C1).
bool HasControlCharacter(std::string_view value);

}  // namespace tessera
