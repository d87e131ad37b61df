#pragma once
// Reading one card at the desk for the card dialog and the command line: up to 8 seconds for a
// card at the reader (through the maker's library) or for the line a keyboard-wedge reader
// types, then the card data of the chosen format.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/ReaderCardData.h"
#include "desk/PollingWait.h"
#include "desk/ProxLibrary.h"

namespace tessera {

class Ui;
class clsFacility;

inline constexpr DeskMilliseconds kDeskReadLimit{8000};

enum class DeskCardReaderKind { None, Simulated, Wedge };

// The DeskCardReader setting: "none", "simulated" or "wedge" (any case); nullopt otherwise.
std::optional<DeskCardReaderKind> ParseDeskCardReader(std::string_view setting);

// The library of a reader that is connected and configured through it (the simulated one: one
// pcProx reader, holding a 26-bit card of facility code 123 and hot stamp 4567 for demos);
// nullptr for the others.
std::unique_ptr<ProxLibrary> MakeProxLibrary(DeskCardReaderKind kind);

// Connects and configures the reader with the root folder's Default.hwg, logging to the
// facility's log; false when none is connected.
bool StartDeskCardReader(ProxLibrary& library, const clsFacility& facility, Ui& ui);

// True when a card format is chosen; otherwise tells the person to choose one.
bool CardFormatChosen(Ui& ui, std::string_view CardFormat);

// What the windows that read cards do when they open: starts the reader the settings name
// when it is configured through the library. False when there is none.
bool StartDeskCardReaderOfSettings(const clsFacility& facility, Ui& ui);

// The title of the wait and of its messages.
std::string DeskReadTitle();

// Waits for wait.done within kDeskReadLimit (the limit of wait is ignored). True when it came;
// otherwise tells "Cancelled" or "Time out".
bool WaitForDeskCard(Ui& ui, PollingWait wait, WaitClock clock = {});

// "nn" and the bits, first bit first, of what GetActiveID gave (bytes least significant first).
std::string ReaderDataFromActiveID(std::int16_t bitCount, const std::vector<std::uint8_t>& buffer);

// The card at the reader within the limit, checked against the format. The wait's cancel and
// seconds left are the caller's; it is done when a card is there.
std::optional<ReaderCard> ReadProxCard(Ui& ui, ProxLibrary& library, std::string_view CardFormat,
                                       PollingWait wait, WaitClock clock = {});

// What a keyboard-wedge reader typed: the ID alone (the facility code is then the one given) or
// facility code, a separator of non-digits, and the ID. Tells "Read Failed" when it is neither.
std::optional<ReaderCard> WedgeCardData(Ui& ui, std::string_view typed,
                                        std::string_view CardFormat,
                                        std::string_view FacilityCode);

// A card's number as a hand reader ID (no leading zeros): read at the reader within the limit,
// or the last run of digits a keyboard-wedge reader typed. Tells "Read Failed" when the card
// gives no number.
std::optional<std::string> ReadProxCardNumber(Ui& ui, ProxLibrary& library, PollingWait wait,
                                              WaitClock clock = {});
std::optional<std::string> WedgeCardNumber(Ui& ui, std::string_view typed);

}  // namespace tessera
