#include "platform/StopSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <initializer_list>

namespace tessera {
namespace {

volatile sig_atomic_t stopSignal = 0;
int notifyPipe[2] = {-1, -1};

void NoteStop(int signal) {
    stopSignal = signal;
    const char byte = 1;
    if (notifyPipe[1] >= 0) {
        [[maybe_unused]] const ssize_t written = write(notifyPipe[1], &byte, 1);
    }
}

}  // namespace

void CatchStopSignals() {
    if (notifyPipe[0] < 0 && pipe2(notifyPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        notifyPipe[0] = notifyPipe[1] = -1;
    }
    struct sigaction noting {};
    noting.sa_handler = NoteStop;
    sigemptyset(&noting.sa_mask);
    // No SA_RESTART: a prompt waiting for a line returns at once. The handler is reset after
    // the first signal, so a second one ends the program the usual way.
    noting.sa_flags = SA_RESETHAND;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &noting, nullptr);
    signal(SIGPIPE, SIG_IGN);
    // A file that reaches the size limit is a failed write the program reports (as on a full
    // disk), not a death in the middle of storing a facility.
    signal(SIGXFSZ, SIG_IGN);
}

int StopSignal() { return stopSignal; }

int StopSignalDescriptor() { return notifyPipe[0]; }

}  // namespace tessera
