/*
 * Presents the simulated readers either on a non-blocking loopback TCP listener or on the master
 * side of a pseudo-terminal, then answers frames in a poll loop. Serve watches the peer and the
 * listener together; bytes read from the peer collect in received_, and each complete frame is
 * decoded and passed to LineUnits::Answer. Any answer is encoded and written back. Only one peer
 * exists at a time. A new TCP connection replaces the old one, while on a terminal ClosePeer only
 * drops buffered bytes and keeps the master open. The move constructor sets the source's
 * descriptors to -1 so that each descriptor is closed exactly once.
 */
#include "sim/HandReaderServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "readers/LineTransport.h"

namespace tessera::sim {

using namespace readers;

namespace {

// This is the poll timeout, and it bounds how long Serve can go without asking stop().
constexpr int kStopCheckMilliseconds = 100;

// The message uses whatever errno holds when Fail is called, so a caller failing for a reason that
// is not a system call sets errno first.
[[noreturn]] void Fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// Resetting to -1 makes a later call harmless, e.g. the destructor after ClosePeer has already
// closed the peer.
void CloseIfOpen(int& descriptor) {
    if (descriptor >= 0) close(descriptor);
    descriptor = -1;
}

// Loops over partial writes on a non-blocking descriptor. When a write makes no progress, or
// reports EAGAIN or EINTR, it waits for POLLOUT against one two-second deadline shared by the
// whole answer. It returns false on any other error or when the deadline passes.
bool WriteAll(int descriptor, const Bytes& bytes) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const auto written = write(descriptor, bytes.data() + sent, bytes.size() - sent);
        if (written > 0)
            sent += static_cast<std::size_t>(written);
        else if (written < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        else if (!WaitReady(descriptor, POLLOUT, deadline))
            return false;
    }
    return true;
}

}  // namespace

HandReaderServer HandReaderServer::OnTcp(const std::string& address, int port) {
    HandReaderServer server;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<std::uint16_t>(port));
    // inet_pton accepts only a dotted IPv4 address here, and it does not set errno when it returns
    // 0, so EINVAL is set before Fail reads it.
    if (inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1) {
        errno = EINVAL;
        Fail("listening address");
    }
    // The listener is non-blocking so that accept4 in Accept returns at once if the connection has
    // gone between poll and accept.
    server.listening_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const int reuse = 1;
    // The checks short-circuit, so errno comes from the first call that failed; SO_REUSEADDR lets
    // the simulator bind again to a port still held by a closed connection.
    if (server.listening_ < 0 ||
        setsockopt(server.listening_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0 ||
        bind(server.listening_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        listen(server.listening_, 4) != 0)
        Fail("listen");
    // The actual port is read back because port 0 asks the kernel to choose one; both Port() and
    // Where() report the chosen port.
    socklen_t size = sizeof local;
    getsockname(server.listening_, reinterpret_cast<sockaddr*>(&local), &size);
    server.port_ = ntohs(local.sin_port);
    server.where_ = address + ":" + std::to_string(server.port_);
    return server;
}

HandReaderServer HandReaderServer::OnPseudoTerminal() {
    HandReaderServer server;
    server.terminal_ = true;
    // The master is non-blocking so that a read in ReadFromPeer returns EAGAIN instead of stalling
    // the poll loop.
    server.peer_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (server.peer_ < 0 || grantpt(server.peer_) != 0 || unlockpt(server.peer_) != 0)
        Fail("pseudo-terminal");
    const char* path = ptsname(server.peer_);
    if (path == nullptr) Fail("pseudo-terminal name");
    server.where_ = path;
    // Raw at once: an echoing line discipline would send requests straight back.
    server.keptOpen_ = open(path, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings{};
    if (server.keptOpen_ < 0 || tcgetattr(server.keptOpen_, &settings) != 0) Fail("terminal");
    // cfmakeraw turns off echo, line buffering and character translation, so frame bytes pass
    // through unchanged in both directions.
    cfmakeraw(&settings);
    if (tcsetattr(server.keptOpen_, TCSANOW, &settings) != 0) Fail("terminal settings");
    return server;
}

HandReaderServer::HandReaderServer(HandReaderServer&& other) noexcept
    : listening_(std::exchange(other.listening_, -1)),
      peer_(std::exchange(other.peer_, -1)),
      keptOpen_(std::exchange(other.keptOpen_, -1)),
      terminal_(other.terminal_),
      port_(other.port_),
      where_(std::move(other.where_)),
      received_(std::move(other.received_)) {}

HandReaderServer::~HandReaderServer() {
    CloseIfOpen(listening_);
    CloseIfOpen(peer_);
    CloseIfOpen(keptOpen_);
}

void HandReaderServer::Serve(LineUnits& units, const std::function<bool()>& stop,
                             const std::function<void()>& answered) {
    // stop() is asked before every poll, so a stop request is seen within one poll timeout.
    while (!stop()) {
        // An entry whose descriptor is -1 is ignored by poll: there is no peer before the first
        // TCP connection, and no listener on a terminal.
        pollfd watched[2]{{peer_, POLLIN, 0}, {listening_, POLLIN, 0}};
        // A timeout or a failed poll (for example, interrupted by a signal) just goes back to
        // asking stop().
        if (poll(watched, 2, kStopCheckMilliseconds) <= 0) continue;
        // A waiting connection is handled first; data from the old peer is then no longer read,
        // because Accept closes that peer.
        if (watched[1].revents & POLLIN)
            Accept();
        else if (watched[0].revents & (POLLIN | POLLHUP | POLLERR))
            ReadFromPeer(units, answered);
    }
}

// A new connection replaces the old one: the line has one master at a time.
void HandReaderServer::Accept() {
    const int accepted = accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    // A failed accept is ignored, and the current peer is kept.
    if (accepted < 0) return;
    // The old connection and any partial frame it left in received_ are dropped before the new
    // peer takes over.
    ClosePeer();
    peer_ = accepted;
}

void HandReaderServer::ClosePeer() {
    received_.clear();
    // The terminal's master is the only way the line is reached, so it stays open and only the
    // buffered bytes are discarded.
    if (!terminal_) CloseIfOpen(peer_);
}

void HandReaderServer::ReadFromPeer(LineUnits& units, const std::function<void()>& answered) {
    std::uint8_t buffer[512];
    const auto count = read(peer_, buffer, sizeof buffer);
    if (count <= 0) {
        // A read of 0 means the peer closed; EAGAIN and EINTR leave everything as it is until the
        // next poll.
        if (count == 0 || (errno != EAGAIN && errno != EINTR)) ClosePeer();
        return;
    }
    received_.insert(received_.end(), buffer, buffer + count);
    // Several frames that arrive in one read are answered in order; a trailing partial frame stays
    // in received_ for the next read.
    for (;;) {
        const auto decoded = DecodeFrame(received_);
        if (decoded.status == DecodeStatus::Incomplete) return;
        // A malformed frame drops the connection and everything buffered, rather than skipping
        // bytes to find the next frame.
        if (decoded.status == DecodeStatus::Malformed) return ClosePeer();
        // Only the bytes the decoded frame used are removed, so bytes after it are decoded on the
        // next pass.
        received_.erase(received_.begin(), received_.begin() + decoded.used);
        // Answer returns nothing for a silent line or an unknown unit address; no bytes are
        // written and answered() does not run.
        if (const auto answer = units.Answer(decoded.frame)) {
            // A failed or timed-out write closes the peer, so a slow reader cannot hold the loop
            // for more than one write deadline.
            if (!WriteAll(peer_, EncodeFrame(*answer))) return ClosePeer();
            answered();
        }
    }
}

}  // namespace tessera::sim
