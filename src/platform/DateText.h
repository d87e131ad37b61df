#pragma once
// Dates and times typed or written as text, read as the system's date conversion reads them:
// blank-separated M/D/YY[YY] and H:MM[:SS] [AM|PM], in either order. Two-digit years below 30
// are in the 2000s, the others in the 1900s.

#include <optional>
#include <string_view>

#include "platform/OleDate.h"

namespace tessera {

// Takes the words of one or more texts in turn, so a date and a time kept apart make one value.
class DateTextReader {
public:
    void Read(std::string_view text);
    // nullopt when a word was neither a date nor a time, or nothing was read.
    std::optional<OleDate> Result() const;
    bool HasDay() const { return haveDay_; }

private:
    bool Word(std::string_view word);

    CivilDateTime civil_;
    bool haveDay_ = false, haveTime_ = false, haveMeridiem_ = false;
    bool ok_ = true;
};

// One text as a date, a time or both; nullopt when it is not one.
std::optional<OleDate> DateFromText(std::string_view text);

}  // namespace tessera
