#pragma once
// The rows of a report in order, handed out one at a time so that no one holds them all.

#include <cstddef>
#include <string>
#include <vector>

namespace tessera {

using ReportRow = std::vector<std::string>;

class ReportRowSource {
public:
    virtual ~ReportRowSource() = default;
    // How many rows Next gives in all; known before the first, for the pages' summaries.
    virtual std::size_t Count() const = 0;
    // Replaces row with the next row; false after the last.
    virtual bool Next(ReportRow& row) = 0;
};

// Rows already in memory, for small reports and tests.
class RowsInMemory : public ReportRowSource {
public:
    explicit RowsInMemory(const std::vector<ReportRow>& rows) : rows_(rows) {}
    std::size_t Count() const override { return rows_.size(); }
    bool Next(ReportRow& row) override {
        if (next_ == rows_.size()) return false;
        row = rows_[next_++];
        return true;
    }

private:
    const std::vector<ReportRow>& rows_;
    std::size_t next_ = 0;
};

}  // namespace tessera
