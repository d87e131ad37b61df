#pragma once
// The user guide's pages by topic, and the folder that holds them: the installed
// share/corvane-tessera/guide beside the program's bin folder, else the build tree's guide/.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessera {

struct GuideTopic {
    const char* name;  // as `tessera help` takes it; the page is <name>.html
    const char* title;
};

// Every chapter in the guide's order; "contents" is the index page.
const std::vector<GuideTopic>& GuideTopics();
std::optional<std::string> GuidePageOf(const std::string& topic);

std::filesystem::path GuideFolder();
// The same for a program running from runningFolder.
std::filesystem::path GuideFolderOf(const std::filesystem::path& runningFolder);

}  // namespace tessera
