// libFuzzer target: an import file's bytes are decoded, split into records and fields without
// crashing, whatever the delimiter and the number of columns. The first two bytes choose those.

#include "FuzzInput.h"
#include "import/ImportRecords.h"
#include "import/ImportText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    if (size < 2) return 0;
    const std::string delimiter = DelimiterText(data[0]);
    const std::size_t columns = data[1] % 40;
    const std::string text = DecodeImportText(fuzz::Text(data + 2, size - 2));
    ImportRecords records(text, delimiter, columns);
    records.SkipLines(data[1] % 3);
    while (const auto record = records.Next()) {
        HasControlCharacter(*record);
        for (const auto& field : SplitFields(*record, delimiter)) HasControlCharacter(field);
    }
    return 0;
}
