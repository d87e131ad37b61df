#pragma once
// The facility's PINs, iButtons and cards held in memory for one import, so that each record
// is checked against them without reading every credential again.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>

#include "base/Errors.h"

namespace tessera {

class clsDBConnection;

// Looks strings up by string_view without a copy.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>()(text);
    }
};

// The PIN rules' conflicts (equal, or one the trailing digits of the other) found through the
// reversed PINs: a stored one that is a prefix of the candidate's is found by hashing each of
// the candidate's prefixes, one the candidate's is a prefix of in sorted order.
class PinIndex {
public:
    explicit PinIndex(bool sixButtonKeypads) : keypad_(sixButtonKeypads) {}

    Status Load(clsDBConnection& connection);
    bool Conflicts(const std::string& PIN) const;
    void Add(const std::string& PIN);

private:
    std::string Comparable(const std::string& PIN) const;

    bool keypad_;
    std::set<std::string, std::less<>> reversed_;
    std::unordered_set<std::string, TextHash, std::equal_to<>> hashed_;  // the same, hashed
};

// The values of one credential type, stock included.
class CredentialValueIndex {
public:
    explicit CredentialValueIndex(std::int32_t CredType) : type_(CredType) {}

    Status Load(clsDBConnection& connection);
    bool Contains(const std::string& value) const { return values_.contains(value); }
    void Add(const std::string& value) { values_.insert(value); }

private:
    std::int32_t type_;
    std::unordered_set<std::string> values_;
};

}  // namespace tessera
