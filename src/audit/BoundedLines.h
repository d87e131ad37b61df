#pragma once
// A file's lines without their line ends, read a block at a time, so that a file of any size
// takes little memory and a line of any length at most the limit.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

namespace tessera {

class BoundedLines {
public:
    BoundedLines(const std::filesystem::path& file, std::size_t longest);

    bool Opened() const { return in_.is_open(); }
    bool Failed() const { return in_.bad(); }
    // The number of the line Next gave last, counted from 1.
    std::size_t Number() const { return number_; }
    // False at the end of the file. A line is not whole when the file ends before its line
    // end (a write cut short) or when it is longer than the limit (kept only in part).
    bool Next(std::string& line, bool& whole);

private:
    bool Fill();

    std::ifstream in_;
    std::size_t longest_;
    std::string block_;
    std::size_t at_ = 0;
    std::size_t number_ = 0;
};

}  // namespace tessera
