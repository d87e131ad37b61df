#pragma once
// A fresh root folder in the temp folder for each test, removed afterwards.

#include <filesystem>
#include <string>

#include "platform/RootPaths.h"

namespace tessera::test {

class TestRoot {
public:
    TestRoot();
    ~TestRoot();
    TestRoot(const TestRoot&) = delete;
    TestRoot& operator=(const TestRoot&) = delete;

    const std::filesystem::path& path() const { return path_; }
    RootPaths Paths() const { return RootPaths(path_); }

    // Writes a file below the root (creating folders) and returns its path.
    std::filesystem::path Write(const std::filesystem::path& relative,
                                const std::string& contents) const;
    std::string Read(const std::filesystem::path& relative) const;

private:
    std::filesystem::path path_;
};

}  // namespace tessera::test
