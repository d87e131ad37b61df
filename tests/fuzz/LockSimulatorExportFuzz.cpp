// libFuzzer target: the simulator reads an export folder's index and door program file without
// crashing; malformed files are refused with std::runtime_error. The input is the index, then
// after the first NUL byte the door file Door.txt.

#include <stdexcept>

#include "FuzzInput.h"
#include "programming/CapIndexFile.h"
#include "sim/LockSimulator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    const std::string_view input = fuzz::Text(data, size);
    const auto split = std::min(input.find('\0'), input.size());
    fuzz::AsFile(kCapIndexFileName, input.substr(0, split));
    fuzz::AsFile("Door.txt", input.substr(std::min(split + 1, input.size())));
    try {
        sim::ReadExport(fuzz::Folder());
    } catch (const std::runtime_error&) {
    }
    return 0;
}
