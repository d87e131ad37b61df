/*
 * Maps guide topic names to their HTML page files, and locates the guide folder from the folder
 * the program runs in.
 */
#include "base/GuidePages.h"

#include "platform/SiblingProgram.h"

namespace tessera {

namespace fs = std::filesystem;

const std::vector<GuideTopic>& GuideTopics() {
    // The function-local static builds the table on the first call; every later call returns that
    // same vector.
    static const std::vector<GuideTopic> topics{
        {"contents", "Contents and index"},
        {"installing", "Installing and signing in"},
        {"first-day", "A site manager's first day"},
        {"operators", "Operators"},
        {"facilities", "Facilities and backups"},
        {"people", "People and credentials"},
        {"doors", "Doors and lock types"},
        {"almanac", "Time zones, holidays, auto-unlocks and the door calendar"},
        {"rights", "Access rights"},
        {"generating", "Generating program files and touring with the programmer"},
        {"audits", "Audits and the event filter"},
        {"reports", "Reports"},
        {"import", "Importing users"},
        {"online-readers", "On-line readers and terminals"},
        {"desk-readers", "Desk readers"},
        {"command-line", "The command line"},
        {"troubleshooting", "Troubleshooting"},
    };
    return topics;
}

std::optional<std::string> GuidePageOf(const std::string& topic) {
    for (const GuideTopic& known : GuideTopics()) {
        if (topic != known.name) continue;
        // Only "contents" maps to index.html. Every other known topic maps to its own name plus
        // ".html", so "rights" gives rights.html. An unknown topic falls through to nullopt.
        return topic == "contents" ? "index.html" : topic + ".html";
    }
    return std::nullopt;
}

fs::path GuideFolder() { return GuideFolderOf(RunningFolder()); }

fs::path GuideFolderOf(const fs::path& runningFolder) {
    // The guide is the "guide" subfolder of whatever ShippedFolderOf chooses for the running
    // folder.
    return ShippedFolderOf(runningFolder) / "guide";
}

}  // namespace tessera
