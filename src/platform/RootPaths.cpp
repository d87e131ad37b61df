/*
 * Picks the installation root by precedence and builds the per-name paths under it, joining names
 * and codes unchecked.
 */
#include "platform/RootPaths.h"

#include <cstdlib>

namespace tessera {
namespace fs = std::filesystem;

fs::path ResolveRoot(const std::optional<fs::path>& fromCommandLine) {
    if (fromCommandLine && !fromCommandLine->empty()) return fs::absolute(*fromCommandLine);
    if (const char* env = std::getenv("CORVANE_TESSERA_ROOT"); env && *env) {
        return fs::absolute(env);
    }
    const char* home = std::getenv("HOME");
    // Without HOME the result is "./CorvaneTessera", relative to the working folder, unlike the
    // two cases above, which are made absolute.
    return fs::path(home && *home ? home : ".") / "CorvaneTessera";
}

RootPaths::RootPaths(fs::path root) : root_(std::move(root)) {}

fs::path RootPaths::FacilityDatabase(const std::string& name) const {
    // Sits directly under the root, not in Facilities.
    return root_ / (name + ".mdb");
}

fs::path RootPaths::StoredFacility(const std::string& name) const {
    return Facilities() / (name + ".lld");
}

fs::path RootPaths::LanguageFile(const std::string& code) const {
    return Language() / ("Tesmsg." + code);
}

fs::path RootPaths::LanguagePathPrefix(const std::string& code) const {
    return Language() / ("TesdatText." + code);
}

}  // namespace tessera
