// libFuzzer target: the header of a stored facility file is checked from any bytes without
// crashing; anything else than a sound header is refused with FileEncryptionError.

#include "FuzzInput.h"
#include "platform/FileEncryption.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        tessera::CheckStoredFileHeader(tessera::fuzz::Text(data, size));
    } catch (const tessera::FileEncryptionError&) {
    }
    return 0;
}
