/*
 * Runs the hand reader monitor as a separate process tied to a facility through its pid file.
 * StartDetachedMonitor forks, sets up the child's files and execs, using a close-on-exec pipe to
 * learn whether exec succeeded. Only then does it write the pid file. RunningMonitor and
 * StopMonitor read that pid and confirm it is still tessera-monitor through /proc before trusting
 * it.
 */
#include "app/MonitorProcess.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "audit/MonitorFileNames.h"
#include "platform/Files.h"
#include "platform/SiblingProgram.h"
#include "platform/TextUtil.h"

namespace tessera {
namespace fs = std::filesystem;
namespace {

constexpr const char* kProgramName = "tessera-monitor";
// About 150 checks at 20 ms each before StopMonitor gives up.
constexpr auto kStopWait = std::chrono::seconds(3);
constexpr auto kStopStep = std::chrono::milliseconds(20);

// Matches the program behind the pid by its executable's file name, so a pid reused by another
// program is not taken for the monitor. Any error reading the link, such as the process having
// exited, gives false.
bool IsMonitor(pid_t pid) {
    std::error_code error;
    const auto exe = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
    return !error && exe.filename() == kProgramName;
}

// In the child: output to the log, no descriptor of ours left open, then the program.
[[noreturn]] void BecomeMonitor(const fs::path& program, const std::vector<std::string>& arguments,
                                const fs::path& log, int failurePipe) {
    // Makes the child a session leader with no controlling terminal.
    setsid();
    const int input = open("/dev/null", O_RDONLY);
    // The log is appended to, and created with owner-only permissions when it is missing.
    const int output = open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0600);
    if (input < 0 || output < 0 || dup2(input, 0) < 0 || dup2(output, 1) < 0 || dup2(output, 2) < 0)
        _exit(127);
    // The parent's descriptors (the facility file, its locks) must not stay open in the monitor.
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // data() gives a writable char*. The strings in all must outlive the execv call.
    for (auto& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Saved at once, before write can change errno.
    const int failure = errno;
    [[maybe_unused]] const auto written = write(failurePipe, &failure, sizeof failure);
    _exit(127);
}

}  // namespace

fs::path MonitorProgram() { return SiblingProgram(kProgramName, "monitor"); }

std::vector<std::string> MonitorArguments(const clsFacility& facility) {
    const MonitorFiles files = MonitorFilesOf(facility);
    // Flag and value pairs, in the order the monitor receives them.
    return {"--doors", files.doors.string(),  "--events",        files.events.string(),
            "--mask",  facility.AuditsToSave, "--pid",           files.pid.string(),
            "--serial-device", facility.HandReaderSerialDevice};
}

std::optional<pid_t> RunningMonitor(const clsFacility& facility) {
    std::string text;
    try {
        text = ReadWholeFile(MonitorFilesOf(facility).pid);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const auto pid = ParseInteger<pid_t>(Trim(text));
    // A non-positive number is refused, because kill with 0 or a negative pid would signal process
    // groups.
    if (!pid || *pid <= 0 || !IsMonitor(*pid)) return std::nullopt;
    return *pid;
}

bool StopMonitor(pid_t pid) {
    // A pid that no longer belongs to the monitor counts as already stopped.
    if (!IsMonitor(pid)) return true;
    kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kStopWait;
    while (IsMonitor(pid)) {
        // Returns false on timeout without sending a stronger signal.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kStopStep);
    }
    return true;
}

std::optional<pid_t> StartDetachedMonitor(const fs::path& program,
                                          const std::vector<std::string>& arguments,
                                          const fs::path& log, const fs::path& pidFile) {
    int failure[2];
    // O_CLOEXEC makes a successful exec close the child's write end, which the parent sees as end
    // of file.
    if (pipe2(failure, O_CLOEXEC) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid == 0) BecomeMonitor(program, arguments, log, failure[1]);
    // The parent must drop its own write end, or read would never see end of file.
    close(failure[1]);
    int error = 0;
    ssize_t got = -1;
    if (pid > 0) {
        // Closed by a successful exec, or carrying the errno of a failed one.
        do got = read(failure[0], &error, sizeof error);
        while (got < 0 && errno == EINTR);
    }
    close(failure[0]);
    if (pid < 0) return std::nullopt;
    // Four errno bytes, or a failed read, mean exec did not happen. The child is reaped so it does
    // not stay a zombie.
    if (got != 0) {
        waitpid(pid, nullptr, 0);
        return std::nullopt;
    }
    // Written only after exec is confirmed, so RunningMonitor never sees the pid of a failed
    // start.
    WriteFileAtomic(pidFile, std::to_string(pid) + "\n");
    return pid;
}

}  // namespace tessera
