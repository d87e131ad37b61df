#pragma once
// The tests' simulated hand reader line: the one the demo serves.

#include "sim/ServedReaderLine.h"

namespace tessera::test {

using SimulatedReaderLine = sim::ServedReaderLine;

}  // namespace tessera::test
