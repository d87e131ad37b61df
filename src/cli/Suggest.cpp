/*
 * Finds the first word on a command line that names none of its group's commands, and builds a
 * message for it with the nearest command name. UnknownCommand walks the arguments from the root
 * app, skipping options and their values and descending into each subcommand it matches. It gives
 * up quietly once a group has no subcommands or takes positionals, because the word could then be
 * an argument. NearestName ranks the candidates by edit distance, and Message lists all of the
 * group's commands after any suggestion.
 */
#include "cli/Suggest.h"

#include <algorithm>
#include <numeric>

namespace tessera::cli {
namespace {

// Edit distance kept in a single rolling row: row[j] holds the previous row's value until it is
// overwritten. For example, "lst" against "list" gives 1, one insertion.
std::size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // diagonal keeps the previous row's row[j-1] before row[0] becomes i, the cost of deleting
        // all of a's first i letters.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // The smallest of a deletion, an insertion, and a substitution or match from the
            // diagonal.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The option of the word in the command or the commands it is part of.
const CLI::Option* FindOption(const CLI::App* command, const std::string& word) {
    // "--facility=x" is looked up as "--facility"; a word without '=' is used whole, since find
    // returns npos.
    const std::string name = word.substr(0, word.find('='));
    // Also searches the parent commands, so an outer command's option given after a subcommand is
    // still recognised.
    for (; command; command = command->get_parent()) {
        if (const CLI::Option* option = command->get_option_no_throw(name)) return option;
    }
    return nullptr;
}

std::vector<CLI::App*> Commands(CLI::App& group) {
    return group.get_subcommands([](CLI::App*) { return true; });
}

CLI::App* CommandNamed(CLI::App& group, const std::string& word) {
    for (CLI::App* command : Commands(group)) {
        // check_name also accepts a command's aliases, not only its main name.
        if (command->check_name(word)) return command;
    }
    return nullptr;
}

bool TakesPositionals(const CLI::App& command) {
    const auto options = command.get_options();
    return std::any_of(options.begin(), options.end(),
                       [](const CLI::Option* option) { return option->get_positional(); });
}

std::string Message(CLI::App& group, const std::string& path, const std::string& word) {
    std::vector<std::string> names;
    for (const CLI::App* command : Commands(group)) names.push_back(command->get_name());
    std::string message = path + ": unknown command \"" + word + "\"";
    if (const std::string nearest = NearestName(word, names); !nearest.empty())
        message += "; did you mean \"" + nearest + "\"?";
    message += "\nCommands:";
    for (const std::string& name : names) message += " " + name;
    return message;
}

}  // namespace

std::string NearestName(const std::string& word, const std::vector<std::string>& names) {
    std::string nearest;
    // Because the test below is a strict less-than, a name qualifies only within max(1, length/2)
    // edits: for "lst", 3/2 = 1, so best starts at 2 and "list" at distance 1 is taken. When two
    // names tie, the first one listed is kept.
    std::size_t best = std::max<std::size_t>(1, word.size() / 2) + 1;
    for (const std::string& name : names) {
        const std::size_t distance = EditDistance(word, name);
        if (distance < best) {
            best = distance;
            nearest = name;
        }
    }
    return nearest;
}

std::string UnknownCommand(CLI::App& app, const std::vector<std::string>& args) {
    CLI::App* group = &app;
    std::string path = app.get_name();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // rfind with position 0 tests whether the word starts with "-".
        if (word.rfind("-", 0) == 0) {
            const CLI::Option* option = FindOption(group, word);
            // An option's value is the next word unless given with "=".
            if (option && option->get_expected_min() > 0 && word.find('=') == std::string::npos)
                ++i;
            continue;
        }
        // From here on a word may be a positional argument rather than a command, so nothing is
        // reported.
        if (Commands(*group).empty() || TakesPositionals(*group)) return "";
        CLI::App* command = CommandNamed(*group, word);
        if (!command) return Message(*group, path, word);
        group = command;
        path += " " + word;
    }
    // Every command word matched, so there is no unknown word to report.
    return "";
}

}  // namespace tessera::cli
