// tessera: the command-line face of Corvane Tessera.

#include <iostream>

#include "cli/RunTessera.h"
#include "platform/StopSignals.h"

int main(int argc, char** argv) {
    tessera::CatchStopSignals();
    return tessera::cli::RunTessera({argv + 1, argv + argc}, std::cout, std::cerr);
}
