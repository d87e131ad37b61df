/*
 * Indexes stored PINs so that a new PIN can be checked for conflicts without comparing it against
 * every stored one. Each PIN is put in comparable form, reversed, and kept in both the ordered set
 * reversed_ and the hash set hashed_. CredentialValueIndex loads the credential values of its type
 * the same way. A failed read returns its status before anything is added.
 */
#include "import/CredentialIndex.h"

#include <algorithm>
#include <vector>

#include "model/PinRules.h"
#include "store/CredentialQueries.h"

namespace tessera {
namespace {

std::string Reversed(std::string text) {
    std::reverse(text.begin(), text.end());
    return text;
}

}  // namespace

Status PinIndex::Load(clsDBConnection& connection) {
    std::vector<PinValue> pins;
    if (const Status read = GetPinValues(connection, pins); read != kSuccess) return read;
    for (const PinValue& pin : pins) Add(pin.Value);
    return kSuccess;
}

std::string PinIndex::Comparable(const std::string& PIN) const {
    // With keypad_ set, PINs are compared in their keypad form.
    return keypad_ ? KeypadForm(PIN) : PIN;
}

void PinIndex::Add(const std::string& PIN) {
    const std::string form = Comparable(PIN);
    // Empty forms are never stored.
    if (form.empty()) return;
    // Both sets hold the same reversed string, and a repeated PIN adds nothing.
    hashed_.insert(*reversed_.insert(Reversed(form)).first);
}

// Digit strings of equal value always end one with the other, so the suffix candidates found
// here are all the rule can match; PinsConflict still has the last word.
bool PinIndex::Conflicts(const std::string& PIN) const {
    const std::string form = Comparable(PIN);
    const std::string key = Reversed(form);
    if (key.empty()) return false;
    const auto conflicts = [&](const std::string& stored) {
        return PinsConflict(form, Reversed(stored));
    };
    // Finds stored PINs that end with the new one: their reversals start with key and lie together
    // from lower_bound onward. For example, key "321" (new PIN "123") finds stored "0123" as
    // "3210".
    for (auto it = reversed_.lower_bound(key); it != reversed_.end() && it->starts_with(key);
         ++it) {
        if (conflicts(*it)) return true;
    }
    const std::string_view prefixes(key);
    // Finds stored PINs that the new one ends with, by looking up each proper prefix of key. For
    // example, new "1234" gives key "4321", and the lookups are "4", "43" and "432".
    for (std::size_t length = 1; length < key.size(); ++length) {
        const auto shorter = hashed_.find(prefixes.substr(0, length));
        if (shorter != hashed_.end() && conflicts(*shorter)) return true;
    }
    return false;
}

Status CredentialValueIndex::Load(clsDBConnection& connection) {
    std::vector<CredentialRecord> credentials;
    if (const Status read = GetCredentialsOfType(connection, type_, credentials); read != kSuccess)
        return read;
    for (const CredentialRecord& credential : credentials) Add(credential.Value);
    return kSuccess;
}

}  // namespace tessera
