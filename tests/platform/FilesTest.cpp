#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TestRoot.h"
#include "platform/Files.h"

namespace tessera {
namespace {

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
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.path()), {}), 1);
}

TEST(Files, AtomicWriteIntoAMissingFolderFailsAndNamesThePath) {
    test::TestRoot root;
    try {
        WriteFileAtomic(root.path() / "missing" / "a.txt", "x");
        FAIL() << "expected an error";
    } catch (const std::system_error& error) {
        EXPECT_NE(std::string(error.what()).find("missing"), std::string::npos);
    }
}

TEST(Files, FoldersAreCreatedWithParentsAndPrivateMode) {
    test::TestRoot root;
    const auto folder = root.path() / "a" / "b";
    EnsureFolder(folder);
    EnsureFolder(folder);  // again: nothing to do
    EXPECT_EQ(Mode(folder), 0700u);
    EXPECT_EQ(Mode(root.path() / "a"), 0700u);
}

TEST(Files, AppendOnlyToAnExistingFile) {
    test::TestRoot root;
    const auto file = root.path() / "log";
    EXPECT_FALSE(AppendToExistingFile(file, "x"));
    EXPECT_FALSE(std::filesystem::exists(file));
    WriteNewFile(file, "a");
    EXPECT_TRUE(AppendToExistingFile(file, "b"));
    EXPECT_EQ(ReadWholeFile(file), "ab");
}

}  // namespace
}  // namespace tessera
