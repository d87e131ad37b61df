#include "cli/StopSignals.h"

#include <signal.h>

namespace tessera::cli {
namespace {

volatile sig_atomic_t stopSignal = 0;

void NoteStop(int signal) { stopSignal = signal; }

}  // namespace

void CatchStopSignals() {
    struct sigaction noting {};
    noting.sa_handler = NoteStop;
    sigemptyset(&noting.sa_mask);
    // No SA_RESTART: a prompt waiting for a line returns at once. The handler is reset after
    // the first signal, so a second one ends the program the usual way.
    noting.sa_flags = SA_RESETHAND;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &noting, nullptr);
    signal(SIGPIPE, SIG_IGN);
}

int StopSignal() { return stopSignal; }

}  // namespace tessera::cli
