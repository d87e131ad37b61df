#pragma once
// The facility's PINs, iButtons and cards held in memory for one import, so that each record
// is checked against them without reading every credential again.

#include <cstdint>
#include <set>
#include <functional>
#include <string>
#include <unordered_set>

#include "base/Errors.h"

namespace tessera {

class clsDBConnection;

// The PIN rules' conflicts (equal, or one the trailing digits of the other) found through the
// reversed PINs in sorted order: a conflict is a shared reversed prefix.
class PinIndex {
public:
    explicit PinIndex(bool sixButtonKeypads) : keypad_(sixButtonKeypads) {}

    Status Load(clsDBConnection& connection);
    bool Conflicts(const std::string& PIN) const;
    void Add(const std::string& PIN);

private:
    std::string Comparable(const std::string& PIN) const;

    bool keypad_;
    std::set<std::string, std::less<>> reversed_;  // transparent: looked up by string_view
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
