#pragma once
// The lines of the facility information box.

#include <string>
#include <vector>

#include "base/Facility.h"
#include "store/DBConnection.h"

namespace tessera {

std::vector<std::string> FacilityInfoLines(const clsFacility& facility,
                                           clsDBConnection& connection);

}  // namespace tessera
