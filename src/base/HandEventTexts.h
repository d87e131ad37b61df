#pragma once
// The texts of the hand reader event codes 0 to 55, translated through the text lookup.

#include <array>
#include <string>

namespace tessera {

inline constexpr int kHandEventCount = 56;

class HandEventTexts {
public:
    HandEventTexts() { Fill(); }
    // (Re)reads every text through the text lookup; run again after a language is loaded.
    void Fill();
    // Empty for a code outside 0 to 55.
    std::string Get(int code) const;

private:
    std::array<std::string, kHandEventCount> texts_;
};

HandEventTexts& ProcessHandEventTexts();

}  // namespace tessera
