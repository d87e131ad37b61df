// libFuzzer target: the language file reader takes any file without crashing.

#include "FuzzInput.h"
#include "base/LanguageLoader.h"
#include "base/Texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    LanguageTable table;
    ReadLanguageFile(fuzz::AsFile("Tesmsg.xx", fuzz::Text(data, size)), table);
    return 0;
}
