#include "import/ImportPreview.h"

#include <fstream>

#include "import/ImportLayout.h"
#include "import/ImportRecords.h"
#include "platform/TextUtil.h"

namespace tessera {
namespace {

// Far beyond the import's 2000-character look-ahead and a screenful of records.
constexpr std::size_t kPreviewBytes = 64 * 1024;

}  // namespace

std::optional<std::string> ReadImportFileStart(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string start(kPreviewBytes, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()));
    return start;
}

std::vector<std::vector<std::string>> PreviewRecords(std::string contents,
                                                     const ImportLayout& layout,
                                                     std::size_t count) {
    const char delimiter = static_cast<char>(layout.Delimiter);
    ImportRecords records(std::move(contents), delimiter, layout.Columns.size());
    records.SkipLines(layout.LinesToSkip);
    std::vector<std::vector<std::string>> rows;
    while (rows.size() < count) {
        const auto record = records.Next();
        if (!record) break;
        rows.push_back(Split(*record, delimiter));
    }
    return rows;
}

}  // namespace tessera
