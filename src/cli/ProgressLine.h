#pragma once
// The progress of long work on a terminal: one line rewritten in place with the step and its
// percentage, cleared when the work is done or something else is written. Nothing at all when
// stderr is not a terminal, so scripts and logs get only the results.

#include <chrono>
#include <ostream>
#include <string>

namespace tessera::cli {

class ProgressLine {
public:
    // terminal: err is stderr on a terminal.
    ProgressLine(std::ostream& err, bool terminal);
    ~ProgressLine() { Clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // fraction in [0, 1], negative when the amount is unknown; 1 ends the line.
    void Show(const std::string& text, double fraction);
    // Takes the line away, so that the next output starts on a clean line.
    void Clear();

private:
    std::ostream& err_;
    bool terminal_;
    bool shown_ = false;
    int percent_ = -1;
    std::chrono::steady_clock::time_point drawn_;
};

}  // namespace tessera::cli
