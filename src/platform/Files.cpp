/*
 * Turns POSIX calls into whole-file operations. Fd owns a descriptor, WriteAll and WriteAndClose
 * push every byte and report failures with the path, and the public functions build writing,
 * copying, appending, stamping and reading on them. A replaced file goes through a uniquely named
 * temporary beside it, opened exclusively, synced, closed and then renamed over the target, after
 * which the folder is synced. A failure before the rename unlinks the temporary and rethrows.
 * Errors are thrown as std::system_error from errno, except in AppendToExistingFile, which answers
 * false.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <system_error>
#include <utility>

namespace tessera {
namespace fs = std::filesystem;
namespace {

[[noreturn]] void ThrowErrno(const std::string& what, const fs::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

// Closes its descriptor on destruction unless release() has handed it off; a negative value means
// it holds none.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// write may store fewer bytes than asked, so the loop skips past what was written and calls again;
// EINTR simply repeats the call.
void WriteAll(int fd, std::string_view contents, const fs::path& path) {
    while (!contents.empty()) {
        const ssize_t n = ::write(fd, contents.data(), contents.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno("cannot write", path);
        }
        contents.remove_prefix(static_cast<std::size_t>(n));
    }
}

void WriteAndClose(Fd& fd, std::string_view contents, const fs::path& path, bool sync) {
    WriteAll(fd.get(), contents, path);
    if (sync && ::fsync(fd.get()) != 0) ThrowErrno("cannot sync", path);
    // The descriptor is released first so the Fd destructor does not close it a second time, and a
    // failure of close itself is reported.
    if (::close(fd.release()) != 0) ThrowErrno("cannot close", path);
}

std::string TempSuffix() {
    std::random_device random;
    std::ostringstream suffix;
    // A random hex suffix such as ".tmp1a2b3c" keeps concurrent writers apart, and O_EXCL in the
    // callers refuses any clash.
    suffix << ".tmp" << std::hex << random();
    return suffix.str();
}

// Makes a rename within the folder durable. An empty parent means the current folder, and failures
// here are ignored.
void SyncFolder(const fs::path& folder) {
    Fd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

}  // namespace

void WriteFileAtomic(const fs::path& file, std::string_view contents) {
    const fs::path temp = file.string() + TempSuffix();
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.get() < 0) ThrowErrno("cannot create", temp);
    try {
        WriteAndClose(fd, contents, temp, true);
        if (::rename(temp.c_str(), file.c_str()) != 0) ThrowErrno("cannot replace", file);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    SyncFolder(file.parent_path());
}

void CopyFileAtomic(const fs::path& source, const fs::path& target,
                    const std::function<void(const fs::path&)>& check) {
    const fs::path temp = target.string() + TempSuffix();
    Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) ThrowErrno("cannot open", source);
    Fd out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (out.get() < 0) ThrowErrno("cannot create", temp);
    try {
        std::string chunk(64 * 1024, '\0');
        for (;;) {
            const ssize_t n = ::read(in.get(), chunk.data(), chunk.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ThrowErrno("cannot read", source);
            if (n == 0) break;
            WriteAll(out.get(), std::string_view(chunk.data(), static_cast<std::size_t>(n)), temp);
        }
        // Appends nothing more and only syncs and closes, so check() sees the complete file as
        // stored.
        WriteAndClose(out, {}, temp, true);
        if (check) check(temp);
        if (::rename(temp.c_str(), target.c_str()) != 0) ThrowErrno("cannot replace", target);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    SyncFolder(target.parent_path());
}

void SyncFileSystemOf(const fs::path& folder) {
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) ThrowErrno("cannot open", folder);
    if (::syncfs(fd.get()) != 0) ThrowErrno("cannot sync the file system of", folder);
}

void WriteNewFile(const fs::path& file, std::string_view contents) {
    Fd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (fd.get() < 0) ThrowErrno("cannot create", file);
    WriteAndClose(fd, contents, file, false);
}

bool AppendToExistingFile(const fs::path& file, std::string_view contents) noexcept {
    try {
        Fd fd(::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
        if (fd.get() < 0) return false;
        WriteAndClose(fd, contents, file, false);
        return true;
    } catch (...) {
        return false;
    }
}

// The size taken before writing is the length the file is cut back to if the write fails.
void AppendWhole(const fs::path& file, std::string_view contents) {
    Fd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
    if (fd.get() < 0) ThrowErrno("cannot open", file);
    struct stat before {};
    if (::fstat(fd.get(), &before) != 0) ThrowErrno("cannot read the size of", file);
    try {
        WriteAndClose(fd, contents, file, true);
    } catch (...) {
        // The write's own error is the one to report.
        if (::truncate(file.c_str(), before.st_size) != 0) errno = 0;
        throw;
    }
}

std::optional<FileStamp> StampOf(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;
    // The modification time becomes nanoseconds: 2 s and 5 ns give 2000000005.
    return FileStamp{
        static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
        static_cast<std::int64_t>(info.st_size),
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

std::string ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) ThrowErrno("cannot open", file);
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) ThrowErrno("cannot read", file);
    return contents.str();
}

void EnsureFolder(const fs::path& folder) {
    if (folder.empty() || fs::is_directory(folder)) return;
    EnsureFolder(folder.parent_path());
    // Parents are created first by the recursion. EEXIST is tolerated when another process creates
    // the folder meanwhile, and a relative path stops at its empty parent.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        ThrowErrno("cannot create folder", folder);
    }
}

}  // namespace tessera
