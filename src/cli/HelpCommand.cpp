/*
 * Carries out "help TOPIC": it maps the topic to a page of the user guide, prints the page's full
 * path and, at a desktop, also opens it with xdg-open. An unknown topic prints every known topic
 * with its title on the error stream and exits with kExitUsage. TOPIC defaults to "contents".
 */
#include <cstdlib>
#include <iomanip>
#include <memory>
#include <ostream>

#include "base/GuidePages.h"
#include "cli/Commands.h"
#include "platform/ProcessRunner.h"

namespace tessera::cli {
namespace {

// A browser only makes sense for someone at a desktop, looking at this terminal.
bool AtDesktop(const std::ostream& out) {
    // Either variable being set counts as a graphical session.
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    // Output must also be a terminal, so piped or redirected help never starts a browser.
    return display && IsTerminal(out);
}

void RunHelp(CliContext& context, const std::string& topic) {
    const auto page = GuidePageOf(topic);
    if (!page) {
        context.Err() << "tessera: no help topic \"" << topic << "\"; the topics are:\n";
        for (const GuideTopic& known : GuideTopics())
            context.Err() << "  " << std::left << std::setw(17) << known.name << known.title
                          << "\n";
        context.exitCode = kExitUsage;
        return;
    }
    const std::filesystem::path path = GuideFolder() / *page;
    context.Out() << path.string() << "\n";
    // Blocks until xdg-open returns; the path has already been printed either way.
    if (AtDesktop(context.Out()))
        RunAndWait("/usr/bin/xdg-open", {path.string()}, path.parent_path());
}

}  // namespace

void AddHelpCommand(CLI::App& app, CliContext& context) {
    auto* help = app.add_subcommand("help",
                                    "Print the path of the user guide's page on TOPIC "
                                    "(opened in the browser at a desktop)");
    // Used when TOPIC is omitted.
    auto topic = std::make_shared<std::string>("contents");
    help->add_option("TOPIC", *topic, "A chapter, e.g. import or troubleshooting");
    help->callback([&context, topic] { RunHelp(context, *topic); });
}

}  // namespace tessera::cli
