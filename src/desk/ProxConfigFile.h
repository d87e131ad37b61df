#pragma once
// Default.hwg: the standard reader configuration, 42 lines of one value each, in the order of
// kProxConfigLines. The first eight are written enclosed in one character on each side.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "desk/ProxLibrary.h"

namespace tessera {

class Ui;

inline constexpr std::size_t kProxConfigLineCount = 42;
inline constexpr std::size_t kProxEnclosedLines = 8;

struct ProxConfigLine {
    std::string_view field;  // record and field, as docs/desk-readers.md lists them
    std::int16_t& (*in)(ProxConfig&);
};

extern const std::array<ProxConfigLine, kProxConfigLineCount> kProxConfigLines;

// A line's value as a 16-bit integer (rounded to the nearest, halves to even); nullopt when it
// is not a number or out of range. Enclosed lines lose their first and last character first.
std::optional<std::int16_t> ProxConfigValue(std::string_view line, bool enclosed);

// The configuration of the file; nullopt after telling the person which file and line is wrong.
std::optional<ProxConfig> LoadProxConfigFile(Ui& ui, const std::filesystem::path& file);

// The file the installation ships (Readers/Default.hwg): a pcProx reader typing the facility
// code, ':', the ID and Enter.
std::string_view ShippedProxConfigText();

}  // namespace tessera
