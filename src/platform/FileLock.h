#pragma once
// An exclusive lock between programs, held on a lock file (flock) for as long as the object
// lives. The system drops it when the process dies, so a killed program never blocks the next
// one. Taking a lock this process already holds only counts it, so nested work (a generation
// run that collects audits) does not wait for itself.

#include <chrono>
#include <filesystem>
#include <string>

namespace tessera {

class FileLock {
public:
    // Tries until `wait` has passed. The holder's description is written into the file, so a
    // program that is refused can say who has it.
    FileLock(const std::filesystem::path& file, std::chrono::milliseconds wait);
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&&) = delete;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return held_; }
    // When not held: the program that holds it, as it described itself; empty when the lock
    // file itself could not be used, which Problem() then explains.
    const std::string& OtherHolder() const { return otherHolder_; }
    const std::string& Problem() const { return problem_; }

    // This program as it describes itself to others: "tessera (process 1234)".
    static std::string ThisProgram();

private:
    std::string key_;
    bool held_ = false;
    std::string otherHolder_;
    std::string problem_;
};

// The lock file that guards a file or folder: beside it, its name plus ".lock".
std::filesystem::path LockFileFor(const std::filesystem::path& guarded);

}  // namespace tessera
