#pragma once
// Where the tests find their data files and the programs they start. The build writes these
// into a source file of its own, so that the test sources compile alike in every checkout and
// the compiler cache serves their objects to another clone.

namespace tessera::test {

extern const char* const kTestDataFolder;  // the core tests
extern const char* const kCliProgram;      // the window tests
extern const char* const kMonitorProgram;  // the window tests

}  // namespace tessera::test
