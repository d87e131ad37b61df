#include "import/ImportPreview.h"

#include "import/ImportLayout.h"
#include "import/ImportRecords.h"
#include "import/ImportText.h"
#include "platform/Files.h"
#include "platform/TextUtil.h"

namespace tessera {
namespace {

// Far beyond a screenful of records.
constexpr std::size_t kPreviewCharacters = 64 * 1024;

}  // namespace

// The whole file is read and decoded, as the import does; the start kept ends at a line end, so
// the preview splits it into the same records.
std::optional<std::string> ReadImportFileStart(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    std::string text;
    try {
        text = DecodeImportText(ReadWholeFile(file));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const std::size_t lineEnd =
        text.find_first_of("\r\n", LeftChars(text, kPreviewCharacters).size());
    if (lineEnd != std::string::npos) text.resize(lineEnd + 1);
    return text;
}

std::vector<std::vector<std::string>> PreviewRecords(std::string contents,
                                                     const ImportLayout& layout,
                                                     std::size_t count) {
    const std::string delimiter = DelimiterText(layout.Delimiter);
    ImportRecords records(std::move(contents), delimiter, layout.Columns.size());
    records.SkipLines(layout.LinesToSkip);
    std::vector<std::vector<std::string>> rows;
    while (rows.size() < count) {
        const auto record = records.Next();
        if (!record) break;
        rows.push_back(SplitFields(*record, delimiter));
    }
    return rows;
}

}  // namespace tessera
