/*
 * Reads one card at the desk from the command line, using either a keyboard-wedge reader, whose
 * characters arrive on standard input, or the simulated reader reached through the prox library.
 * Both paths print the read prompt on err and hand a PollingWait to the desk code, whose cancelled
 * callback asks the Ui. The wedge path also supplies a done callback that polls standard input. A
 * card format must be chosen before either reader is tried, and any other DeskCardReader setting
 * is reported as unset.
 */
#include "cli/CardAtDesk.h"

#include <poll.h>
#include <unistd.h>

#include <ostream>

#include "base/Facility.h"
#include "desk/DeskCardRead.h"
#include "platform/Ui.h"

namespace tessera::cli {
namespace {

// Takes what has arrived on standard input without waiting; true once a line (or the end of
// the input) is there.
bool LineArrived(std::string& line) {
    // poll with a zero timeout never blocks, so the wait loop keeps control. Each call drains the
    // bytes that are ready and leaves partial input in line for the next call.
    pollfd input{STDIN_FILENO, POLLIN, 0};
    while (poll(&input, 1, 0) > 0) {
        char c = 0;
        // End of input or a failed read also counts as an arrived line, so the wait ends. The
        // newline itself is not kept.
        if (read(STDIN_FILENO, &c, 1) != 1 || c == '\n') return true;
        line += c;
    }
    return false;
}

std::optional<std::string> ReadWedgeLine(std::ostream& err, Ui& ui, const std::string& CardFormat,
                                         const std::string& FacilityCode) {
    err << DeskReadTitle() << std::endl;
    std::string line;
    PollingWait wait;
    // line is captured by reference and grows across polls until the newline; WedgeCardData then
    // turns it into card data.
    wait.done = [&line] { return LineArrived(line); };
    wait.cancelled = [&ui] { return ui.CancelRequested(); };
    if (!WaitForDeskCard(ui, wait)) return std::nullopt;
    const auto card = WedgeCardData(ui, line, CardFormat, FacilityCode);
    if (!card) return std::nullopt;
    return card->CardData;
}

std::optional<std::string> ReadAtReader(std::ostream& err, const clsFacility& facility, Ui& ui,
                                        const std::string& CardFormat) {
    const auto library = MakeProxLibrary(DeskCardReaderKind::Simulated);
    // The library is started before the prompt, so a missing reader is reported without asking for
    // a card.
    if (!StartDeskCardReader(*library, facility, ui)) {
        err << "tessera: no desk card reader is connected\n";
        return std::nullopt;
    }
    err << DeskReadTitle() << std::endl;
    PollingWait wait;
    wait.cancelled = [&ui] { return ui.CancelRequested(); };
    const auto card = ReadProxCard(ui, *library, CardFormat, wait);
    if (!card) return std::nullopt;
    return card->CardData;
}

}  // namespace

std::optional<std::string> ReadCardAtDesk(std::ostream& err, const clsFacility& facility, Ui& ui,
                                          const std::string& CardFormat,
                                          const std::string& FacilityCode) {
    if (!CardFormatChosen(ui, CardFormat)) return std::nullopt;
    const auto kind = ParseDeskCardReader(facility.DeskCardReader);
    if (kind == DeskCardReaderKind::Wedge) return ReadWedgeLine(err, ui, CardFormat, FacilityCode);
    if (kind == DeskCardReaderKind::Simulated) return ReadAtReader(err, facility, ui, CardFormat);
    err << "tessera: no desk card reader is set (setting DeskCardReader is \""
        << facility.DeskCardReader << "\")\n";
    return std::nullopt;
}

}  // namespace tessera::cli
