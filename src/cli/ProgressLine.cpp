#include "cli/ProgressLine.h"

namespace tessera::cli {
namespace {

// Often enough to look alive, seldom enough that a fast loop is not slowed by the terminal.
constexpr std::chrono::milliseconds kRedrawEvery{100};

}  // namespace

ProgressLine::ProgressLine(std::ostream& err, bool terminal) : err_(err), terminal_(terminal) {}

void ProgressLine::Show(const std::string& text, double fraction) {
    if (!terminal_) return;
    if (fraction >= 1) {
        Clear();
        return;
    }
    const int percent = fraction < 0 ? -1 : static_cast<int>(fraction * 100);
    const auto now = std::chrono::steady_clock::now();
    if (shown_ && percent == percent_ && now - drawn_ < kRedrawEvery) return;
    err_ << "\r" << text;
    if (percent >= 0) err_ << "  " << percent << "%";
    err_ << "\033[K" << std::flush;  // the rest of a longer earlier line goes
    shown_ = true;
    percent_ = percent;
    drawn_ = now;
}

void ProgressLine::Clear() {
    if (!shown_) return;
    err_ << "\r\033[K" << std::flush;
    shown_ = false;
    percent_ = -1;
}

}  // namespace tessera::cli
