#include "import/ImportPreview.h"

#include <fstream>
#include <string_view>

#include "import/ImportLayout.h"
#include "import/ImportRecords.h"
#include "import/ImportText.h"
#include "platform/TextUtil.h"

namespace tessera {
namespace {

// Far beyond a screenful of records.
constexpr std::size_t kPreviewCharacters = 16 * 1024;
// Enough bytes for the preview and the whole record it ends in, in any encoding.
constexpr std::size_t kPreviewBytes =
    4 * (kPreviewCharacters + ImportRecords::kMaxRecordCharacters);
}  // namespace

// The file is decoded as the import decodes it, but only its start is read; the start kept
// ends at a line end, so the preview splits it into the same records.
std::optional<std::string> ReadImportFileStart(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    std::string text;
    try {
        const ImportFileKind kind = ScanImportFile(file);
        std::ifstream in(file, std::ios::binary);
        std::string bytes(kPreviewBytes, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        std::string_view start = bytes;
        if (start.starts_with(kUtf8ByteOrderMark)) start.remove_prefix(kUtf8ByteOrderMark.size());
        text = kind.windows1252 ? FromImportCodePage(start) : std::string(start);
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
