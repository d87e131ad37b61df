/*
 * Serializes programs on a path with an exclusive flock on a lock file, and counts repeat takes
 * within one process through a mutex-guarded registry keyed by the normalized absolute path. The
 * constructor first looks in the registry. Otherwise it loops over TryOnce, which opens or creates
 * the file, locks it without blocking and checks that the path still names it, sleeping 50 ms
 * between tries until the wait has passed. The last release in the process unlinks the file before
 * closing it, so a waiter that then locks the old file goes back and opens a new one.
 */
#include "platform/FileLock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace tessera {
namespace {

// One lock file this process holds: the descriptor that carries the flock, and how many live
// FileLock objects share it.
struct HeldLock {
    int fd = -1;
    int count = 0;
};

std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}

// Lock files this process holds, by path.
std::map<std::string, HeldLock>& Registry() {
    static std::map<std::string, HeldLock> held;
    return held;
}

// Reads at most 255 bytes from the start and drops trailing line ends, so "tessera (process 42)\n"
// yields "tessera (process 42)". An empty or unreadable file gives "another program".
std::string ReadHolder(int fd) {
    char text[256];
    const ssize_t size = pread(fd, text, sizeof text - 1, 0);
    if (size <= 0) return "another program";
    std::string holder(text, static_cast<std::size_t>(size));
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == '\r')) holder.pop_back();
    return holder.empty() ? "another program" : holder;
}

// A previous holder unlinks the file on release; a lock taken on the unlinked file guards
// nothing, so the path must still name the locked file.
bool StillInPlace(int fd, const std::string& path) {
    struct stat locked {};
    struct stat named {};
    return fstat(fd, &locked) == 0 && stat(path.c_str(), &named) == 0 &&
           locked.st_dev == named.st_dev && locked.st_ino == named.st_ino;
}

// Truncates before writing, so a longer description left by an earlier holder leaves no tail
// behind. A failed write loses only the description, not the lock.
void DescribeHolder(int fd) {
    const std::string text = FileLock::ThisProgram() + "\n";
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = pwrite(fd, text.data(), text.size(), 0);
    }
}

enum class Attempt { Taken, Moved, Busy, Failed };

std::string Unusable(const std::string& path, int error) {
    return "the lock file " + path + " cannot be used: " + std::strerror(error);
}

// On Taken, fd stays open and locked for the caller; every other outcome closes it. Busy fills
// otherHolder, and Failed fills problem.
Attempt TryOnce(const std::string& path, int& fd, std::string& otherHolder, std::string& problem) {
    fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        problem = Unusable(path, errno);
        return Attempt::Failed;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        if (StillInPlace(fd, path)) return Attempt::Taken;
        close(fd);
        return Attempt::Moved;
    }
    const int error = errno;
    if (error == EWOULDBLOCK)
        otherHolder = ReadHolder(fd);
    else
        problem = Unusable(path, error);
    close(fd);
    return error == EWOULDBLOCK ? Attempt::Busy : Attempt::Failed;
}

}  // namespace

std::string FileLock::ThisProgram() {
    return std::string(program_invocation_short_name) + " (process " + std::to_string(getpid()) +
           ")";
}

FileLock::FileLock(const std::filesystem::path& file, std::chrono::milliseconds wait)
    : key_(std::filesystem::absolute(file).lexically_normal().string()) {
    {
        const std::lock_guard guard(RegistryMutex());
        // The registry is checked first because a second flock on a fresh descriptor of the same
        // file is refused, even inside this process.
        if (auto found = Registry().find(key_); found != Registry().end()) {
            ++found->second.count;
            held_ = true;
            return;
        }
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        int fd = -1;
        const Attempt attempt = TryOnce(key_, fd, otherHolder_, problem_);
        if (attempt == Attempt::Taken) {
            DescribeHolder(fd);
            const std::lock_guard guard(RegistryMutex());
            Registry()[key_] = HeldLock{fd, 1};
            held_ = true;
            otherHolder_.clear();
            return;
        }
        // Moved retries at once, without sleeping, since the file was just replaced.
        if (attempt == Attempt::Moved) continue;
        if (attempt == Attempt::Failed || std::chrono::steady_clock::now() >= deadline) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

FileLock::FileLock(FileLock&& other) noexcept
    : key_(std::move(other.key_)),
      held_(other.held_),
      otherHolder_(std::move(other.otherHolder_)),
      problem_(std::move(other.problem_)) {
    // Leaves the moved-from object unheld, so only one destructor decrements the shared count; the
    // registry entry stays under the same key.
    other.held_ = false;
}

FileLock::~FileLock() {
    if (!held_) return;
    const std::lock_guard guard(RegistryMutex());
    auto found = Registry().find(key_);
    if (found == Registry().end() || --found->second.count > 0) return;
    // Unlinked while still locked, so a program waiting on this file retries on a new one.
    unlink(key_.c_str());
    close(found->second.fd);
    Registry().erase(found);
}

std::filesystem::path LockFileFor(const std::filesystem::path& guarded) {
    std::filesystem::path path = std::filesystem::absolute(guarded).lexically_normal();
    // A trailing separator gives an empty filename: "/data/set/" becomes "/data/set", whose lock
    // file is "/data/set.lock".
    if (path.filename().empty()) path = path.parent_path();
    return path.parent_path() / (path.filename().string() + ".lock");
}

}  // namespace tessera
