#pragma once
// Reading a card at the desk from the command line, with the reader the DeskCardReader setting
// names: a keyboard-wedge reader types into the terminal, the simulated one is asked through
// the maker's library.

#include <optional>
#include <ostream>
#include <string>

namespace tessera {
class clsFacility;
class Ui;
}  // namespace tessera

namespace tessera::cli {

// The card data read within 8 seconds; nullopt after telling the person why not (on err).
std::optional<std::string> ReadCardAtDesk(std::ostream& err, const clsFacility& facility, Ui& ui,
                                          const std::string& CardFormat,
                                          const std::string& FacilityCode);

}  // namespace tessera::cli
