/*
 * Reads one card at the desk within kDeskReadLimit. A card at a reader comes from GetActiveID as a
 * bit count and bytes. ReaderDataFromActiveID turns those into the string that CheckReaderCardData
 * or CardNumberOfReaderData take. A wedge reader's typed line is split into a facility code and an
 * ID instead.
 */
#include "desk/DeskCardRead.h"

#include "base/Facility.h"
#include "base/Texts.h"
#include "catalog/CardData.h"
#include "desk/ProxReaderSetup.h"
#include "desk/SimulatedProxLibrary.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"

namespace tessera {
namespace {

// The card the program's simulated reader always holds: 26-bit, facility code 123, hot stamp 4567.
constexpr std::string_view kDemoCardBits = "00111101100010001110101110";

// Empty text fails, so an empty ID or facility code is refused below.
bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

void TellReadFailed(Ui& ui) {
    ui.Message(Text(0, "Read Failed"), DeskReadTitle(), Icon::Exclamation);
}

// A missing number and a 0 both count as a failed read.
std::optional<std::string> NumberOrFailed(Ui& ui, std::optional<std::uint64_t> number) {
    if (number && *number > 0) return std::to_string(*number);
    TellReadFailed(ui);
    return std::nullopt;
}

}  // namespace

std::optional<DeskCardReaderKind> ParseDeskCardReader(std::string_view setting) {
    if (IEquals(setting, "none")) return DeskCardReaderKind::None;
    if (IEquals(setting, "simulated")) return DeskCardReaderKind::Simulated;
    if (IEquals(setting, "wedge")) return DeskCardReaderKind::Wedge;
    return std::nullopt;
}

// Only the simulated kind gets a library: one reader with the demo card already presented. None
// and wedge get nullptr.
std::unique_ptr<ProxLibrary> MakeProxLibrary(DeskCardReaderKind kind) {
    if (kind != DeskCardReaderKind::Simulated) return nullptr;
    auto library = std::make_unique<SimulatedProxLibrary>(std::vector{SimulatedProxReader{}});
    library->PresentCard(std::string(kDemoCardBits));
    return library;
}

bool StartDeskCardReader(ProxLibrary& library, const clsFacility& facility, Ui& ui) {
    ProxReaderSetup setup(
        library, ui, [&facility](const std::string& line) { facility.WriteLogEntry(line); },
        false);
    return setup.Start_pcProxUSB(facility.Paths().Root() / "Default.hwg");
}

// An unknown setting counts as none, so there is no library and the result is false.
bool StartDeskCardReaderOfSettings(const clsFacility& facility, Ui& ui) {
    const auto library = MakeProxLibrary(
        ParseDeskCardReader(facility.DeskCardReader).value_or(DeskCardReaderKind::None));
    return library && StartDeskCardReader(*library, facility, ui);
}

bool CardFormatChosen(Ui& ui, std::string_view CardFormat) {
    if (!CardFormat.empty()) return true;
    ui.Message(Text(0, "Please Select Card Format"), Text(0, "Prox Card Format Required"),
               Icon::Critical);
    return false;
}

std::string DeskReadTitle() { return Text(0, "Read Mag/Prox (8 sec)"); }

// The caller's limit is replaced. Only Done gives true.
bool WaitForDeskCard(Ui& ui, PollingWait wait, WaitClock clock) {
    wait.limit = kDeskReadLimit;
    const WaitEnd end = WaitFor(wait, std::move(clock));
    if (end == WaitEnd::Cancelled) ui.Message(Text(0, "Cancelled"), DeskReadTitle());
    if (end == WaitEnd::TimedOut) ui.Message(Text(0, "Time out"), DeskReadTitle());
    return end == WaitEnd::Done;
}

std::string ReaderDataFromActiveID(std::int16_t bitCount,
                                   const std::vector<std::uint8_t>& buffer) {
    // The count comes as two digits, then the bits from the highest down; bit n is taken from byte
    // n / 8 at position n % 8. For 26 bits the string starts "26", and bit 25 is bit 1 of byte 3.
    // Bits past the buffer's end read as 0.
    std::string data = (bitCount < 10 ? "0" : "") + std::to_string(bitCount);
    for (int bit = bitCount - 1; bit >= 0; --bit) {
        const auto index = static_cast<std::size_t>(bit / 8);
        const bool set = index < buffer.size() && (buffer[index] >> (bit % 8)) & 1u;
        data += set ? '1' : '0';
    }
    return data;
}

std::optional<ReaderCard> ReadProxCard(Ui& ui, ProxLibrary& library, std::string_view CardFormat,
                                       PollingWait wait, WaitClock clock) {
    std::vector<std::uint8_t> buffer;
    std::int16_t bits = 0;
    // The lambda keeps the last count, so after Done, bits holds the card's positive count.
    wait.done = [&] { return (bits = library.GetActiveID(buffer)) > 0; };
    if (!WaitForDeskCard(ui, wait, std::move(clock))) return std::nullopt;
    return CheckReaderCardData(ui, CardFormat, ReaderDataFromActiveID(bits, buffer));
}

std::optional<std::string> ReadProxCardNumber(Ui& ui, ProxLibrary& library, PollingWait wait,
                                              WaitClock clock) {
    std::vector<std::uint8_t> buffer;
    std::int16_t bits = 0;
    wait.done = [&] { return (bits = library.GetActiveID(buffer)) > 0; };
    if (!WaitForDeskCard(ui, wait, std::move(clock))) return std::nullopt;
    return NumberOrFailed(ui, CardNumberOfReaderData(ReaderDataFromActiveID(bits, buffer)));
}

std::optional<std::string> WedgeCardNumber(Ui& ui, std::string_view typed) {
    typed = Trim(typed);
    // When find_last_not_of finds no non-digit, its npos + 1 wraps to 0, so an all-digit line is
    // taken whole; "12:4567" gives "4567".
    const std::string_view digits = typed.substr(typed.find_last_not_of("0123456789") + 1);
    return NumberOrFailed(ui, ParseInteger<std::uint64_t>(digits));
}

std::optional<ReaderCard> WedgeCardData(Ui& ui, std::string_view typed,
                                        std::string_view CardFormat,
                                        std::string_view FacilityCode) {
    typed = Trim(typed);
    // "123:4567" gives ID "4567" and facility "123", with no digit after the separator, so it is
    // taken. "4567" alone uses FacilityCode. "12a3:45" fails because a digit follows the
    // separator.
    const std::size_t idStart = typed.find_last_not_of("0123456789") + 1;
    const std::string_view id = typed.substr(idStart);
    const std::string_view rest = typed.substr(0, idStart);
    const std::size_t separator = rest.find_first_not_of("0123456789");
    const std::string_view facility = rest.empty() ? Trim(FacilityCode) : rest.substr(0, separator);
    // One run of digits before the separator, none after it.
    const bool separated = rest.empty() || (IsDigits(facility) &&
                                            rest.find_first_of("0123456789", separator) ==
                                                std::string_view::npos);
    if (!IsDigits(id) || !separated) {
        TellReadFailed(ui);
        return std::nullopt;
    }
    ReaderCard card;
    card.CardData = MakeCardData(ui, id, CardFormat, facility);
    // The hot stamp and facility code fall back to 0 only when they don't parse; an empty
    // FacilityCode gives 0.
    if (card.CardData.empty() || card.CardData == kUnknownCardData) return std::nullopt;
    card.HotStamp = ParseInteger<std::uint64_t>(id).value_or(0);
    card.FacilityCode = ParseInteger<std::uint64_t>(facility).value_or(0);
    return card;
}

}  // namespace tessera
