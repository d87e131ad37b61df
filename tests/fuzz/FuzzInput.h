#pragma once
// What the fuzz targets share: the input as text, and as a file for readers that only read
// files (in a folder of the fuzzing process, in memory when /dev/shm is there, removed when it
// ends).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace tessera::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

class FuzzFolder {
public:
    FuzzFolder()
        : path_((std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                           : std::filesystem::temp_directory_path()) /
                ("tessera-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline const std::filesystem::path& Folder() {
    static const FuzzFolder folder;
    return folder.Path();
}

// Writes the bytes as the named file of the fuzzing folder and returns its path. A plain
// write, not WriteFileAtomic: syncing every input would slow the fuzzing down many times.
inline std::filesystem::path AsFile(const std::string& name, std::string_view bytes) {
    const auto file = Folder() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

}  // namespace tessera::fuzz
