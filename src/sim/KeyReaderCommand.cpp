/*
 * Parses the key reader command's arguments, builds a KeyReaderUnit from them and serves it with
 * ServeLine. Parsing uses its own loop rather than a walker: --pty is the only bare flag, and
 * every other argument must be an option followed by its value. A pseudo-terminal is the default,
 * and --tcp switches to a TCP port.
 */
#include "sim/KeyReaderCommand.h"

#include <optional>

#include "desk/KeyReaderProtocol.h"
#include "platform/TextUtil.h"
#include "sim/KeyReaderUnit.h"
#include "sim/LineCommand.h"
#include "sim/Usage.h"

namespace tessera::sim {
namespace {

struct Options {
    Options() { line.pty = true; }
    LineOptions line{"127.0.0.1:0"};
    std::optional<std::string> key;
    int after = 0;
};

int Usage(bool asked = false) {
    return PrintUsage(
        "usage: tessera-sim keyreader [--pty | --tcp ADDRESS:PORT] [--state FILE]\n"
        "                             [--key NUMBER] [--after N]\n"
        "  Answers as the Tarnex key reader on a pseudo-terminal (the default) or a\n"
        "  loopback TCP port (port 0 picks one), and prints where: \"listening on\n"
        "  /dev/pts/N\" or \"listening on ADDRESS:PORT\". --key puts the key with the\n"
        "  16 hexadecimal digits NUMBER in the reader; --after N answers \"no key\" to\n"
        "  the first N polls. Without --key no key is ever put in. --state writes the\n"
        "  polls counted and the key to FILE. Runs until SIGTERM or Ctrl-C.\n",
        asked);
}

// Exactly two hex digits per key byte are accepted, in either case.
bool IsKeyNumber(const std::string& text) {
    return text.size() == 2 * desk::kKeyBytes &&
           text.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
}

bool Apply(Options& options, const std::string& option, const std::string& value) {
    // --units is refused before ApplyLineOption can take it, so the line keeps its default unit
    // list.
    if (option == "--units") return false;  // the reader is always unit 0
    if (const auto applied = ApplyLineOption(options.line, option, value)) {
        // --tcp turns off the pseudo-terminal default, and a later --pty turns it back on, so
        // whichever of the two comes last decides.
        if (option == "--tcp") options.line.pty = false;
        return *applied;
    }
    if (option == "--key") {
        // The value is stored even when it is not a key number, but the option then fails and
        // Parse returns nothing.
        options.key = value;
        return IsKeyNumber(value);
    }
    if (option == "--after") {
        const auto after = ParseInteger<int>(value);
        // An unparseable value becomes -1, so it is rejected along with any negative count.
        options.after = after.value_or(-1);
        return options.after >= 0;
    }
    return false;
}

std::optional<Options> Parse(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--pty") {
            options.line.pty = true;
        } else if (i + 1 >= arguments.size() || !Apply(options, arguments[i], arguments[i + 1])) {
            return std::nullopt;
        } else {
            ++i;
        }
    }
    return options;
}

}  // namespace

int RunKeyReader(const std::vector<std::string>& arguments) {
    if (AsksForHelp(arguments)) return Usage(true);
    const auto options = Parse(arguments);
    if (!options) return Usage();
    KeyReaderUnit unit(options->key, options->after);
    return ServeLine(unit, options->line);
}

}  // namespace tessera::sim
