/*
 * Gives a file's lines one by one from 64 KiB blocks refilled by Fill. A line spanning blocks is
 * built up across refills and truncated at longest_.
 */
#include "audit/BoundedLines.h"

#include <algorithm>

namespace tessera {

BoundedLines::BoundedLines(const std::filesystem::path& file, std::size_t longest)
    : in_(file, std::ios::binary), longest_(longest) {}

bool BoundedLines::Next(std::string& line, bool& whole) {
    line.clear();
    whole = true;
    for (;;) {
        if (at_ == block_.size() && !Fill()) {
            // End of file with nothing pending means no line. A pending fragment is returned once
            // as a line that is not whole.
            if (line.empty() && whole) return false;
            ++number_;
            whole = false;
            return true;
        }
        const auto end = block_.find('\n', at_);
        const std::size_t take = (end == std::string::npos ? block_.size() : end) - at_;
        if (line.size() + take > longest_) whole = false;
        // line never exceeds longest_, so the subtraction cannot wrap.
        line.append(block_, at_, std::min(take, longest_ - line.size()));
        at_ += take;
        if (end != std::string::npos) {
            ++at_;
            ++number_;
            // Carriage returns are stripped only when a line end follows; an unterminated last
            // line keeps its "\r".
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
    }
}

bool BoundedLines::Fill() {
    block_.resize(64 * 1024);
    in_.read(block_.data(), static_cast<std::streamsize>(block_.size()));
    block_.resize(static_cast<std::size_t>(in_.gcount()));
    at_ = 0;
    return !block_.empty();
}

}  // namespace tessera
