/*
 * Walks a CLI11 app and flattens it into CommandEntry records, one per visible command. The order
 * is depth-first with each parent before its subcommands, and each entry is keyed by the
 * space-joined command path; the root has the empty path. Each entry records the names of its
 * visible subcommands, each named option's short and long spellings with the kind of value it
 * takes, and the value of its positionals. Value kinds come from CLI11's type names: FILE gives a
 * file, DIR a folder, a brace list choices, and anything else plain text.
 */
#include "cli/CommandTree.h"

namespace tessera::cli {
namespace {

// CLI11 hides the commands and options of the group "".
bool Hidden(const std::string& group) { return group.empty(); }

// "TEXT:{pin,card}" gives pin and card.
std::vector<std::string> Choices(const std::string& typeName) {
    const std::size_t open = typeName.find(":{");
    const std::size_t close = typeName.find('}', open);
    // If ":{" is missing, find from npos also returns npos, so this check covers both cases.
    if (open == std::string::npos || close == std::string::npos) return {};
    std::vector<std::string> choices(1);
    // Example: from "TEXT:{pin,card}" the text between the braces is "pin,card". Starting from one
    // empty choice, each comma opens a new one, giving pin and then card.
    for (const char c : typeName.substr(open + 2, close - open - 2)) {
        if (c == ',')
            choices.emplace_back();
        else
            choices.back() += c;
    }
    return choices;
}

// A positional's value is named by the positional, a named option's by its type.
ValueEntry ValueOf(const CLI::Option& option) {
    // An option that expects no value is a flag and gets the default entry.
    if (option.get_expected_min() == 0) return {};
    const std::string typeName = option.get_type_name();
    const std::string name =
        option.get_positional() ? option.get_name() : typeName.substr(0, typeName.find(':'));
    if (name == "FILE") return {ValueKind::File, {}};
    if (name == "DIR") return {ValueKind::Folder, {}};
    std::vector<std::string> choices = Choices(typeName);
    return {choices.empty() ? ValueKind::Text : ValueKind::Choice, choices};
}

OptionEntry EntryOf(const CLI::Option& option) {
    OptionEntry entry;
    for (const std::string& name : option.get_snames()) entry.names.push_back("-" + name);
    for (const std::string& name : option.get_lnames()) entry.names.push_back("--" + name);
    entry.value = ValueOf(option);
    return entry;
}

void AddOptions(const CLI::App& command, CommandEntry& entry) {
    for (const CLI::Option* option : command.get_options()) {
        if (Hidden(option->get_group())) continue;
        if (!option->get_positional()) {
            entry.options.push_back(EntryOf(*option));
        } else if (entry.arguments.kind == ValueKind::Flag ||
                   entry.arguments.kind == ValueKind::Text) {
            entry.arguments = ValueOf(*option);
        }
    }
}

std::string Joined(const std::string& path, const std::string& word) {
    return path.empty() ? word : path + " " + word;
}

void AddCommand(const CLI::App& command, const std::string& path, std::vector<CommandEntry>& tree) {
    CommandEntry entry{path, {}, {}, {}};
    AddOptions(command, entry);
    // Unnamed subcommands are skipped, as are those in the hidden group.
    const auto subcommands = command.get_subcommands([](const CLI::App* subcommand) {
        return !subcommand->get_name().empty() && !Hidden(subcommand->get_group());
    });
    for (const CLI::App* subcommand : subcommands)
        entry.subcommands.push_back(subcommand->get_name());
    // The entry is pushed before recursing, so parents come before their children.
    tree.push_back(entry);
    for (const CLI::App* subcommand : subcommands)
        AddCommand(*subcommand, Joined(path, subcommand->get_name()), tree);
}

}  // namespace

std::vector<CommandEntry> CommandTree(const CLI::App& app) {
    std::vector<CommandEntry> tree;
    AddCommand(app, "", tree);
    return tree;
}

}  // namespace tessera::cli
