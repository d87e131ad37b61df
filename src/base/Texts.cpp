/*
 * Holds the numbered texts in one process-wide table. Text returns the table's text for a nonzero
 * number and otherwise the default given with the call.
 */
#include "base/Texts.h"

namespace tessera {

bool LanguageTable::Add(long number, std::string text) {
    // emplace leaves an existing entry in place, so the first text added for a number wins.
    return texts_.emplace(number, std::move(text)).second;
}

const std::string* LanguageTable::Find(long number) const {
    const auto it = texts_.find(number);
    return it == texts_.end() ? nullptr : &it->second;
}

LanguageTable& ProcessLanguageTable() {
    // The table is created on first use and is then shared by every caller of Text.
    static LanguageTable table;
    return table;
}

std::string Text(long number, std::string_view defaultText) {
    if (number != 0) {
        if (const std::string* text = ProcessLanguageTable().Find(number)) return *text;
    }
    return std::string(defaultText);
}

}  // namespace tessera
