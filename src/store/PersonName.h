#pragma once
// A person as lists, histories and logs show them: "Last, First" and " I." for an initial.

#include <string>

namespace tessera {

inline std::string PersonDisplayName(const std::string& last, const std::string& first,
                                     const std::string& initial) {
    std::string name = last + ", " + first;
    if (!initial.empty()) name += " " + initial + ".";
    return name;
}

}  // namespace tessera
