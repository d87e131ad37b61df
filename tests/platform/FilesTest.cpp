/*
 * Tests the file helpers on a temporary TestRoot. The tests check that atomic writes replace files
 * whole, leave no temporary file and set mode 0600, and that the error for a missing folder names
 * the path. They also check that EnsureFolder creates parent folders with mode 0700, that
 * AppendToExistingFile never creates a file, and that an AppendWhole cut short by a file-size
 * limit leaves the file unchanged.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "TestRoot.h"
#include "platform/Files.h"

namespace tessera {
namespace {

// Keeps only the permission bits. If stat fails, info stays zeroed and the result is 0, which
// fails the mode checks.
mode_t Mode(const std::filesystem::path& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

TEST(Files, AtomicWriteReplacesContentsAndLeavesNoTemporaryFile) {
    test::TestRoot root;
    const auto file = root.path() / "a.txt";
    WriteFileAtomic(file, "first");
    WriteFileAtomic(file, "second");
    EXPECT_EQ(ReadWholeFile(file), "second");
    EXPECT_EQ(Mode(file), 0600u);
    // A single entry in the folder means the temporary file used by the replace was renamed or
    // removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.path()), {}), 1);
}

TEST(Files, AtomicWriteIntoAMissingFolderFailsAndNamesThePath) {
    test::TestRoot root;
    try {
        WriteFileAtomic(root.path() / "missing" / "a.txt", "x");
        FAIL() << "expected an error";
    } catch (const std::system_error& error) {
        // The path must appear in the system_error text so a failure can be traced to its folder.
        EXPECT_NE(std::string(error.what()).find("missing"), std::string::npos);
    }
}

TEST(Files, FoldersAreCreatedWithParentsAndPrivateMode) {
    test::TestRoot root;
    const auto folder = root.path() / "a" / "b";
    EnsureFolder(folder);
    // A second call on a folder that already exists must succeed without changing anything.
    EnsureFolder(folder);  // again: nothing to do
    EXPECT_EQ(Mode(folder), 0700u);
    EXPECT_EQ(Mode(root.path() / "a"), 0700u);
}

TEST(Files, AppendOnlyToAnExistingFile) {
    test::TestRoot root;
    const auto file = root.path() / "log";
    // Appending to a missing file returns false and does not create the file.
    EXPECT_FALSE(AppendToExistingFile(file, "x"));
    EXPECT_FALSE(std::filesystem::exists(file));
    WriteNewFile(file, "a");
    EXPECT_TRUE(AppendToExistingFile(file, "b"));
    EXPECT_EQ(ReadWholeFile(file), "ab");
}

// A full disk in the middle of an append: the file keeps what it held, with no half line.
TEST(Files, AnAppendThatCannotBeWrittenWholeLeavesTheFileAsItWas) {
    test::TestRoot root;
    const auto file = root.path() / "array";
    AppendWhole(file, "first line\n");
    EXPECT_EQ(Mode(file), 0600);
    // The file size limit drops to 4096 bytes, so the 10001-byte append cannot fit after the first
    // line. SIGXFSZ is ignored so that going over the limit makes the write fail instead of
    // killing the test.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_ANY_THROW(AppendWhole(file, std::string(10000, 'x') + "\n"));
    // The limit and the signal handler are restored before the checks, so a failing expectation
    // cannot leave the process limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(ReadWholeFile(file), "first line\n");
    // After the failed append the file still takes whole appends.
    AppendWhole(file, "second\n");
    EXPECT_EQ(ReadWholeFile(file), "first line\nsecond\n");
}

}  // namespace
}  // namespace tessera
