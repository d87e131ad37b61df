#pragma once
// The little JSON the command line writes: strings, and objects and arrays built of them.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessera::cli {

// The text as a JSON string, quoted and escaped.
std::string JsonString(std::string_view text);

// {"key": value, ...} from keys and values that are JSON already.
std::string JsonObject(const std::vector<std::pair<std::string, std::string>>& members);

// [value, ...] from values that are JSON already.
std::string JsonArray(const std::vector<std::string>& values);

}  // namespace tessera::cli
