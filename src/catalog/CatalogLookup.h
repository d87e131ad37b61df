#pragma once
// The lookups every catalogue table makes: the first row whose field matches, and one field of
// the row found (its empty value when none is).

#include <algorithm>
#include <string_view>

#include "platform/TextUtil.h"

namespace tessera {

template <typename Rows, typename Field, typename Value>
const auto* FindRow(const Rows& rows, Field field, const Value& value) {
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [&](const auto& row) { return row.*field == value; });
    return it == rows.end() ? nullptr : &*it;
}

// Names typed by people or read from files match whatever their letter case.
template <typename Rows, typename Field>
const auto* FindRowIgnoringCase(const Rows& rows, Field field, std::string_view name) {
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [&](const auto& row) { return IEquals(row.*field, name); });
    return it == rows.end() ? nullptr : &*it;
}

template <typename Row, typename Result>
Result FieldOf(const Row* row, Result Row::*field) {
    return row ? row->*field : Result{};
}

}  // namespace tessera
