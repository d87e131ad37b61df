/*
 * Tests the cross-process file lock. OtherProgram forks a child that takes the lock, reports
 * through a pipe whether it got it, and then waits until it is killed. The tests check that a
 * second holder is refused and named by process ID, and that the lock can be taken once the child
 * is dead. They also cover nested locks in one process, a lock file whose folder is missing, and
 * where LockFileFor puts the lock file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestRoot.h"
#include "platform/FileLock.h"

namespace tessera {
namespace {

using std::chrono::milliseconds;

// Another program holding the lock until it is killed.
class OtherProgram {
public:
    explicit OtherProgram(const std::filesystem::path& file) {
        // The pipe makes the constructor wait until the child holds the lock, so no test races the
        // child's start.
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        pid_ = fork();
        if (pid_ == 0) {
            // With a zero timeout the child gives up at once instead of waiting if the lock is
            // busy.
            const FileLock lock(file, milliseconds(0));
            const char held = lock.Held() ? 'y' : 'n';
            [[maybe_unused]] const ssize_t written = write(ready[1], &held, 1);
            // The child sleeps until a signal arrives, which keeps the lock held; _exit then ends
            // it without running the parent's copied destructors.
            pause();
            _exit(0);
        }
        char held = 'n';
        EXPECT_EQ(read(ready[0], &held, 1), 1);
        EXPECT_EQ(held, 'y');
        close(ready[0]);
        close(ready[1]);
    }
    ~OtherProgram() { Kill(); }
    // Calling Kill again does nothing because pid_ is reset. waitpid reaps the child, so the next
    // lock attempt sees a dead holder.
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = 0;
};

class FileLockTest : public ::testing::Test {
protected:
    test::TestRoot root;
    std::filesystem::path file = root.path() / "Site.mdb.lock";
};

TEST_F(FileLockTest, AnotherProgramIsNamedUntilItsDeathReleasesTheLock) {
    OtherProgram other(file);
    // Waits 100 ms and then gives up, since the child never lets go.
    const FileLock refused(file, milliseconds(100));
    EXPECT_FALSE(refused.Held());
    // The refusal text must contain "(process <pid>)" with the child's ID.
    EXPECT_NE(refused.OtherHolder().find("(process " + std::to_string(other.pid()) + ")"),
              std::string::npos)
        << refused.OtherHolder();
    other.Kill();
    const FileLock taken(file, milliseconds(0));
    EXPECT_TRUE(taken.Held());
}

// Locks taken by one process on the same file are counted. The file stays while the outer lock
// lives and is removed only when the last lock ends.
TEST_F(FileLockTest, NestedLocksOfOneProgramCountAndTheLastRemovesTheFile) {
    {
        const FileLock outer(file, milliseconds(0));
        {
            const FileLock inner(file, milliseconds(0));
            EXPECT_TRUE(inner.Held());
        }
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(FileLockTest, AFolderThatCannotHoldTheFileIsAProblemNotAHolder) {
    // A lock file that cannot be created is reported through Problem(), with the path, and not as
    // another holder.
    const FileLock lock(root.path() / "missing" / "x.lock", milliseconds(0));
    EXPECT_FALSE(lock.Held());
    EXPECT_TRUE(lock.OtherHolder().empty());
    EXPECT_NE(lock.Problem().find("missing/x.lock"), std::string::npos) << lock.Problem();
}

TEST(LockFileFor, SitsBesideTheGuardedFileOrFolder) {
    // A trailing slash on a folder still gives a sibling named after the folder, with ".lock"
    // added.
    EXPECT_EQ(LockFileFor("/r/Export/"), std::filesystem::path("/r/Export.lock"));
    EXPECT_EQ(LockFileFor("/r/Site.mdb"), std::filesystem::path("/r/Site.mdb.lock"));
}

}  // namespace
}  // namespace tessera
