/*
 * Appends one line to the events file under an exclusive flock so that concurrent writers do not
 * interleave. The reader consumes the file by renaming it away. After locking, the writer
 * therefore checks by device and inode that its descriptor is still the file at the path. If not,
 * it reopens, up to five times. The line is fsynced before the lock is released.
 */
#include "monitor/EventFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tessera::monitor {
namespace {

// Renames between opening and locking are rare; a few tries are plenty.
constexpr int kOpenAttempts = 5;

// Keeps going after partial writes and after EINTR. A zero-byte write counts as failure so the
// loop cannot spin forever.
bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// True only when the open descriptor and the path name the same device and inode. A failure to
// stat either one counts as renamed.
bool StillNamed(int descriptor, const std::filesystem::path& file) {
    struct stat opened {
    }, named{};
    return fstat(descriptor, &opened) == 0 && stat(file.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

bool AppendEventLine(const std::filesystem::path& file, std::string_view line) {
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        // O_CREAT recreates the file after the reader has renamed it away. An open failure ends
        // the call without retrying.
        const int descriptor = open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (descriptor < 0) return false;
        if (flock(descriptor, LOCK_EX) != 0) {
            close(descriptor);
            return false;
        }
        // A line written to a descriptor whose file was renamed away would land in the renamed
        // file, not the one at the path.
        if (!StillNamed(descriptor, file)) {
            close(descriptor);
            continue;
        }
        // The sync happens before unlocking, so the line is on disk before another writer or the
        // reader can act on the file.
        const bool written = WriteAll(descriptor, line) && fsync(descriptor) == 0;
        flock(descriptor, LOCK_UN);
        close(descriptor);
        return written;
    }
    return false;
}

}  // namespace tessera::monitor
