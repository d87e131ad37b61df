#pragma once
// Ctrl-C, SIGTERM and SIGHUP ask the running program to stop instead of ending it at once, so
// the open facility is still stored; a second one ends the program. SIGPIPE is ignored, so a
// closed output pipe is a failed write rather than a lost working copy.

namespace tessera {

void CatchStopSignals();
// The signal that asked to stop, or 0.
int StopSignal();
// Becomes readable when a stop signal arrives, for programs that wait in an event loop.
int StopSignalDescriptor();

}  // namespace tessera
