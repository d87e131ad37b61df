// libFuzzer target: the import layout file reader takes any file without crashing.

#include "FuzzInput.h"
#include "import/LayoutFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    ReadLayouts(fuzz::AsFile("ImportTemplates.txt", fuzz::Text(data, size)));
    return 0;
}
