/*
 * Turns the command tree into a bash completion script: four global associative arrays, keyed by
 * command words, followed by fixed shell functions that read them. At completion time _tessera
 * walks the typed words to find the current command, stepping over option values, then offers an
 * option's value, the options, or the subcommands and argument values. Options and option values
 * are looked up on the command first and then on each command it is part of. The hidden
 * --completion-script option prints the script and ends parsing through CLI::Success.
 */
#include "cli/Completion.h"

#include <ostream>

#include "cli/CommandTree.h"

namespace tessera::cli {
namespace {

// The functions that read the tables below. A command is keyed by its words ("tessera person
// add"), an option's value by its command's key and the option ("tessera person add --first").
constexpr const char* kFunctions = R"(
# The value that option $2 takes in command $1 or a command it is part of, in REPLY: @file,
# @dir, its choices, or nothing for free text. Fails for a flag or an unknown option.
_tessera_value() {
    local path=$1
    while [[ -z ${_tessera_values["$path $2"]+set} ]]; do
        [[ $path == *" "* ]] || return 1
        path=${path% *}
    done
    REPLY=${_tessera_values["$path $2"]}
}

# The options of command $1 and of the commands it is part of, each once, in REPLY.
_tessera_options_of() {
    local path=$1 word
    local -a words
    REPLY=" "
    while :; do
        read -ra words <<<"${_tessera_options[$path]-}"
        for word in "${words[@]}"; do
            [[ $REPLY == *" $word "* ]] || REPLY+="$word "
        done
        [[ $path == *" "* ]] || return 0
        path=${path% *}
    done
}

# Adds the completions of the word $2 among the values $1 (as _tessera_value gives them).
_tessera_add() {
    local -a words
    case $1 in
        @file) compopt -o filenames 2>/dev/null; mapfile -t words < <(compgen -f -- "$2") ;;
        @dir) compopt -o filenames 2>/dev/null; mapfile -t words < <(compgen -d -- "$2") ;;
        *) mapfile -t words < <(compgen -W "$1" -- "$2") ;;
    esac
    COMPREPLY+=("${words[@]}")
}

_tessera() {
    local cur=${COMP_WORDS[COMP_CWORD]} path=tessera word option REPLY i
    COMPREPLY=()
    # The command named by the words before the current one, stepping over options' values
    # (bash makes the "=" of --option=value a word of its own).
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ $word == -* ]]; then
            if [[ ${COMP_WORDS[i + 1]} == "=" ]]; then
                ((i += 2))
            elif _tessera_value "$path" "$word"; then
                ((i += 1))
            fi
        elif [[ " ${_tessera_commands[$path]-} " == *" $word "* ]]; then
            path+=" $word"
        fi
    done
    option=${COMP_WORDS[COMP_CWORD - 1]}
    if [[ $cur == "=" ]]; then
        cur=""
    elif [[ $option == "=" && $COMP_CWORD -gt 1 ]]; then
        option=${COMP_WORDS[COMP_CWORD - 2]}
    fi
    if [[ $option == -* ]] && _tessera_value "$path" "$option"; then
        _tessera_add "$REPLY" "$cur"
    elif [[ $cur == -* ]]; then
        _tessera_options_of "$path"
        _tessera_add "$REPLY" "$cur"
    else
        _tessera_add "${_tessera_commands[$path]-}" "$cur"
        [[ -z ${_tessera_arguments[$path]-} ]] || _tessera_add "${_tessera_arguments[$path]}" "$cur"
    fi
}

complete -F _tessera tessera
)";

// Single quotes keep every character but the single quote itself.
std::string Quoted(const std::string& text) {
    // Each single quote closes the quoting, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string Words(const std::vector<std::string>& words) {
    std::string joined;
    // The space goes only between words, so one word gives itself and an empty list gives "".
    for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

// What the script's functions offer for a value, or nothing for free text.
std::string Offered(const ValueEntry& value) {
    // Flag and Text both fall to the default and give "", which the script takes as free text.
    switch (value.kind) {
        case ValueKind::File:
            return "@file";
        case ValueKind::Folder:
            return "@dir";
        case ValueKind::Choice:
            return Words(value.choices);
        default:
            return "";
    }
}

using Rows = std::vector<std::pair<std::string, std::string>>;

// Declared global, as bash-completion sources the file inside a function.
std::string Table(const std::string& name, const Rows& rows) {
    // -g keeps the array global and -A makes it associative, so string keys such as "tessera
    // person add --first" work.
    std::string table = "declare -gA " + name + "=(\n";
    for (const auto& [key, value] : rows)
        table += "    [" + Quoted(key) + "]=" + Quoted(value) + "\n";
    return table + ")\n";
}

std::string Tables(const std::vector<CommandEntry>& tree) {
    Rows commands, options, values, arguments;
    for (const CommandEntry& command : tree) {
        // The key is the same path _tessera builds from the typed words: "" gives "tessera",
        // "person add" gives "tessera person add".
        const std::string key = command.path.empty() ? "tessera" : "tessera " + command.path;
        if (!command.subcommands.empty()) commands.emplace_back(key, Words(command.subcommands));
        std::vector<std::string> names;
        for (const OptionEntry& option : command.options) {
            names.insert(names.end(), option.names.begin(), option.names.end());
            // A flag gets no values row, so _tessera_value fails for it and the word after it is
            // not stepped over as its value.
            if (option.value.kind == ValueKind::Flag) continue;
            // Each name of the option gets its own row, so a value is found whether the short or
            // the long name was typed.
            for (const std::string& name : option.names)
                values.emplace_back(key + " " + name, Offered(option.value));
        }
        // Commands without options, subcommands or argument values get no row; the script reads
        // absent keys with ${...-} and gets "".
        if (!names.empty()) options.emplace_back(key, Words(names));
        // Only a file, folder or choice argument gets a row; free text and flags offer nothing
        // beyond the subcommands.
        if (!Offered(command.arguments).empty())
            arguments.emplace_back(key, Offered(command.arguments));
    }
    return Table("_tessera_commands", commands) + Table("_tessera_options", options) +
           Table("_tessera_values", values) + Table("_tessera_arguments", arguments);
}

}  // namespace

std::string BashCompletionScript(const CLI::App& app) {
    // The tables come before the functions and the complete line, so every array is declared when
    // the file is sourced.
    return "# bash completion for tessera, made by: tessera --completion-script bash\n" +
           Tables(CommandTree(app)) + kFunctions;
}

void AddCompletionOption(CLI::App& app, std::ostream& out) {
    // CLI11 runs the IsMember check before the callback, so only "bash" reaches it; throwing
    // CLI::Success stops parsing, and group("") keeps the option out of the help. app and out are
    // captured by reference and must outlive parsing.
    app.add_option_function<std::string>("--completion-script",
                                         [&app, &out](const std::string&) {
                                             out << BashCompletionScript(app);
                                             throw CLI::Success();
                                         })
        ->check(CLI::IsMember({"bash"}))
        ->group("");
}

}  // namespace tessera::cli
