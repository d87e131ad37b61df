#pragma once
// The rules a person's text fields meet before a save stores them. Their lengths are the one
// table of person field lengths: the user import cuts its values to them as well.

#include <cstddef>
#include <string>

#include "base/Errors.h"
#include "store/Records.h"

namespace tessera {

// The first field that breaks its rule gives the result (its validation code); kSuccess when
// every field is acceptable.
Status CheckPersonFields(const PersonRecord& person);

// The most characters the field may hold.
std::size_t PersonFieldLength(std::string PersonRecord::*field);

}  // namespace tessera
