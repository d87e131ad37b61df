#pragma once
// The demo facility "Davi Darada": a small real site built through the same rules as the
// windows, so a new user sees every part of the program at work.

#include <string>
#include <vector>

#include "app/FacilitySession.h"

namespace tessera {

inline constexpr const char* kDemoFacilityName = "Davi Darada";
// The hand reader user number of the site's one hand template.
inline constexpr const char* kDemoHandReaderId = "1004";
inline constexpr const char* kDemoHandTemplate = "3A7F0C52E19B44D08C";
// The unit address of the gate's Palmgate II reader and of the turnstile's Vantor terminal.
inline constexpr std::int32_t kDemoReaderUnit = 1;

// Where the demo's on-line doors are reached.
struct DemoOnLineAddresses {
    std::string handReader;
    std::string terminal;
};

struct DemoSite {
    int people = 0;
    int credentials = 0;
    int stockCards = 0;
    int doors = 0;
    int rights = 0;
    std::vector<std::int32_t> doorNumbers;
};

// Creates the facility (replacing an earlier demo facility) and fills it; the facility stays
// open. Throws std::runtime_error naming the step that failed.
DemoSite BuildDemoSite(FacilitySession& session, Ui& ui, const DemoOnLineAddresses& onLine);

}  // namespace tessera
