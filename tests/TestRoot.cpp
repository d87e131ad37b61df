/*
 * Gives each test its own uniquely named folder under the system temp folder and removes it,
 * contents and all, on destruction.
 */
#include "TestRoot.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tessera::test {
namespace fs = std::filesystem;

TestRoot::TestRoot() {
    std::string pattern = (fs::temp_directory_path() / "tessera-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place and creates the folder, so pattern then holds its name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TestRoot::~TestRoot() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ignored);
}

fs::path TestRoot::Write(const fs::path& relative, const std::string& contents) const {
    const fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
    return file;
}

std::string TestRoot::Read(const fs::path& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

}  // namespace tessera::test
