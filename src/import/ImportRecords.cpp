#include "import/ImportRecords.h"

#include <algorithm>
#include <utility>

namespace tessera {
namespace {

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

}  // namespace

ImportRecords::ImportRecords(std::string contents, std::string delimiter, std::size_t columns)
    : contents_(std::move(contents)),
      delimiter_(std::move(delimiter)),
      columns_(std::max<std::size_t>(columns, 1)),
      lineRecords_(std::any_of(contents_.begin(), contents_.end(), IsLineBreak)) {}

void ImportRecords::SkipLines(int count) {
    if (!lineRecords_) return;
    for (int skipped = 0; skipped < count && position_ < contents_.size(); ++skipped) NextLine();
}

std::optional<std::string> ImportRecords::Next() {
    return lineRecords_ ? NextLine() : NextCounted();
}

// CR LF, LF and a lone CR each end a line.
std::optional<std::string> ImportRecords::NextLine() {
    if (position_ >= contents_.size()) return std::nullopt;
    const auto end = std::find_if(contents_.begin() + static_cast<std::ptrdiff_t>(position_),
                                  contents_.end(), IsLineBreak);
    const auto endIndex = static_cast<std::size_t>(end - contents_.begin());
    std::string line = contents_.substr(position_, endIndex - position_);
    position_ = endIndex;
    if (position_ < contents_.size() && contents_[position_] == '\r') ++position_;
    if (position_ < contents_.size() && contents_[position_] == '\n') ++position_;
    return line;
}

std::optional<std::string> ImportRecords::NextCounted() {
    if (position_ >= contents_.size()) return std::nullopt;
    std::size_t delimiters = 0;
    for (std::size_t i = contents_.find(delimiter_, position_); i != std::string::npos;
         i = contents_.find(delimiter_, i + delimiter_.size())) {
        if (++delimiters == columns_) {
            std::string record = contents_.substr(position_, i - position_);
            position_ = i + delimiter_.size();
            return record;
        }
    }
    std::string rest = contents_.substr(position_);
    position_ = contents_.size();
    return rest;
}

double ImportRecords::Fraction() const {
    if (contents_.empty()) return 1;
    return static_cast<double>(std::min(position_, contents_.size())) /
           static_cast<double>(contents_.size());
}

}  // namespace tessera
