#pragma once
// Null-safe reading of column values: Null reads as "", 0, false or date 0 ("none").

#include <SQLiteCpp/Column.h>

#include <cstdint>
#include <optional>
#include <string>

namespace tessera {

inline std::string TextOf(const SQLite::Column& column) {
    return column.isNull() ? "" : column.getString();
}
inline std::int32_t IntOf(const SQLite::Column& column) {
    return column.isNull() ? 0 : column.getInt();
}
inline double DateOf(const SQLite::Column& column) {
    return column.isNull() ? 0.0 : column.getDouble();
}
inline bool BoolOf(const SQLite::Column& column) {
    return !column.isNull() && column.getInt() != 0;
}
inline std::optional<bool> OptionalBoolOf(const SQLite::Column& column) {
    if (column.isNull()) return std::nullopt;
    return column.getInt() != 0;
}

// Booleans are stored as -1 and 0.
inline int StoredBool(bool value) { return value ? -1 : 0; }

}  // namespace tessera
