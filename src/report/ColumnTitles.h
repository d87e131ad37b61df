#pragma once
// Column titles of the reports, from the query's field names.

#include <string>
#include <vector>

namespace tessera {

// Replaces each field name (compared upper-cased) by its column title; a field not listed
// keeps its name.
void TranslateHeaders(std::vector<std::string>& headers);

}  // namespace tessera
