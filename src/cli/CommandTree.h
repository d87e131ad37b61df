#pragma once
// The commands, options and values a CLI11 command line defines, as plain data for shell
// completion.

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace tessera::cli {

// What a value may be: Flag takes none, Text anything, Choice one of the choices; File and
// Folder are given by the value's name FILE or DIR.
enum class ValueKind { Flag, Text, Choice, File, Folder };

struct ValueEntry {
    ValueKind kind = ValueKind::Flag;
    std::vector<std::string> choices;
};

struct OptionEntry {
    std::vector<std::string> names;  // "-h", "--help"
    ValueEntry value;
};

struct CommandEntry {
    std::string path;  // the words after the program's name; "" for the program itself
    std::vector<std::string> subcommands;
    std::vector<OptionEntry> options;
    ValueEntry arguments;  // the first positional argument that is not free text, if any
};

// The program and every command below it, parents first; hidden ones are left out.
std::vector<CommandEntry> CommandTree(const CLI::App& app);

}  // namespace tessera::cli
