#pragma once
// Text lookup: every caption and message is Text(number, "English default"). Number 0 means
// the text has no number and is never translated.

#include <string>
#include <string_view>
#include <unordered_map>

namespace tessera {

class LanguageTable {
public:
    // False when the number is already present (the first text stays).
    bool Add(long number, std::string text);
    const std::string* Find(long number) const;
    void Clear() { texts_.clear(); }
    bool Empty() const { return texts_.empty(); }

private:
    std::unordered_map<long, std::string> texts_;
};

// The process-wide table that Text() reads.
LanguageTable& ProcessLanguageTable();

std::string Text(long number, std::string_view defaultText);

}  // namespace tessera
