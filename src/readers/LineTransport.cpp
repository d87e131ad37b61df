/*
 * Opens a TCP connection or a 9600 bit/s serial port as one non-blocking descriptor owned by a
 * movable LineTransport, and runs request and answer exchanges over it. Exchange discards stale
 * input, writes the encoded frame and reads until DecodeFrame sees a whole or malformed frame,
 * with one deadline covering both halves. Every wait goes through WaitReady. When a watcher is
 * given, WaitReady polls in slices of at most a tenth of a second so the watcher can end the wait
 * early.
 */
#include "readers/LineTransport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace tessera::readers {

namespace {

using Clock = std::chrono::steady_clock;

// How often a watcher hears of a wait.
constexpr Milliseconds kWatchInterval{100};

bool ConfigureSerial(int descriptor) {
    termios settings{};
    if (tcgetattr(descriptor, &settings) != 0) return false;
    cfmakeraw(&settings);
    // CLOCAL ignores modem control lines and CREAD enables the receiver; clearing CSTOPB and
    // PARENB leaves one stop bit and no parity, cfmakeraw having already set 8 data bits.
    settings.c_cflag |= CLOCAL | CREAD;
    settings.c_cflag &= ~(CSTOPB | PARENB);
    cfsetispeed(&settings, B9600);
    cfsetospeed(&settings, B9600);
    // Flushing discards anything queued on the port before it was configured.
    return tcsetattr(descriptor, TCSANOW, &settings) == 0 && tcflush(descriptor, TCIOFLUSH) == 0;
}

}  // namespace

bool WaitReady(int descriptor, short events, Clock::time_point deadline, LineWait* watcher) {
    for (;;) {
        // The remaining time is recomputed on each pass, so retries after EINTR or a watcher slice
        // never extend the deadline.
        auto left = std::chrono::duration_cast<Milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        if (watcher) left = std::min(left, kWatchInterval);
        pollfd watched{descriptor, events, 0};
        const int ready = poll(&watched, 1, static_cast<int>(left.count()));
        // A hang-up or error also counts as ready, so the caller's next read or write meets the
        // failure at once instead of waiting out the deadline.
        if (ready > 0) return (watched.revents & (events | POLLHUP | POLLERR)) != 0;
        if (ready < 0 && errno != EINTR) return false;
        if (watcher && !watcher->StillWaiting()) return false;
    }
}

LineTransport::LineTransport(LineTransport&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

LineTransport& LineTransport::operator=(LineTransport&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

LineTransport::~LineTransport() {
    if (descriptor_ >= 0) close(descriptor_);
}

// A late answer to an earlier, timed-out request must not be taken for this one's.
void LineTransport::DropUnreadInput() {
    std::uint8_t buffer[256];
    // Ends when read returns 0 or fails with EAGAIN, which relies on the descriptor being
    // non-blocking, as both openers make it.
    while (read(descriptor_, buffer, sizeof buffer) > 0) {
    }
}

bool LineTransport::SendAll(const Bytes& bytes, Clock::time_point deadline, LineWait* watcher) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const auto written = write(descriptor_, bytes.data() + sent, bytes.size() - sent);
        if (written > 0) {
            sent += static_cast<std::size_t>(written);
        } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        } else if (!WaitReady(descriptor_, POLLOUT, deadline, watcher)) {
            return false;
        }
    }
    return true;
}

std::optional<Frame> LineTransport::Exchange(const Frame& request, Milliseconds timeout,
                                             LineWait* watcher) {
    const auto deadline = Clock::now() + timeout;
    DropUnreadInput();
    if (!SendAll(EncodeFrame(request), deadline, watcher)) return std::nullopt;
    Bytes received;
    while (WaitReady(descriptor_, POLLIN, deadline, watcher)) {
        std::uint8_t buffer[512];
        const auto count = read(descriptor_, buffer, sizeof buffer);
        // A zero read means the peer closed the line; a WaitReady that times out or is given up
        // ends the loop with nothing.
        if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) return std::nullopt;
        if (count > 0) received.insert(received.end(), buffer, buffer + count);
        // The whole buffer is decoded again after every read; an incomplete frame just waits for
        // more bytes within the same deadline.
        const auto decoded = DecodeFrame(received);
        if (decoded.status == DecodeStatus::Complete) return decoded.frame;
        if (decoded.status == DecodeStatus::Malformed) return std::nullopt;
    }
    return std::nullopt;
}

std::optional<LineTransport> ConnectTcp(const std::string& address, int port, Milliseconds timeout,
                                        LineWait* watcher) {
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<std::uint16_t>(port));
    // inet_pton accepts only a numeric IPv4 address, so a host name is refused, as is a port
    // outside 1 to 65535.
    if (port <= 0 || port > 65535 || inet_pton(AF_INET, address.c_str(), &peer.sin_addr) != 1)
        return std::nullopt;
    const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0) return std::nullopt;
    // Wrapped at once so every early return below closes the socket.
    LineTransport line(descriptor);
    if (connect(descriptor, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
        // A non-blocking connect reports EINPROGRESS while under way; writability then means it
        // finished, and SO_ERROR says whether it succeeded.
        if (errno != EINPROGRESS) return std::nullopt;
        int failure = 0;
        socklen_t size = sizeof failure;
        if (!WaitReady(descriptor, POLLOUT, Clock::now() + timeout, watcher) ||
            getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &failure, &size) != 0 || failure != 0)
            return std::nullopt;
    }
    const int noDelay = 1;
    // Small request frames go out without Nagle batching; a failure to set this is ignored.
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    return line;
}

std::optional<LineTransport> OpenSerialLine(const std::string& device) {
    // O_NOCTTY keeps the port from becoming the process's controlling terminal, and O_NONBLOCK is
    // what DropUnreadInput and the poll-based waits need.
    const int descriptor = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    LineTransport line(descriptor);
    if (!ConfigureSerial(descriptor)) return std::nullopt;
    return line;
}

}  // namespace tessera::readers
