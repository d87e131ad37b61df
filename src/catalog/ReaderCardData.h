#pragma once
// Card data read at the desk: the reader's bits are checked against the chosen card format and
// decoded into facility code and hot stamp, from which the card data is built again.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

class Ui;

struct ReaderCard {
    std::uint64_t FacilityCode = 0;
    std::uint64_t HotStamp = 0;
    std::string CardData;
};

// ReaderData is the bit count as two digits followed by the bits as "0"/"1", first bit first.
// The bits are read through the format's template: F bits give the facility code, I bits the
// hot stamp. A format without a template never fits.
// nullopt, after telling the person, when no format is chosen or the bits do not fit it.
std::optional<ReaderCard> CheckReaderCardData(Ui& ui, std::string_view CardFormat,
                                              std::string_view ReaderData);

// The card's number (its hot stamp) under the first template of the reader data's bit count;
// nullopt when no template has that many bits.
std::optional<std::uint64_t> CardNumberOfReaderData(std::string_view ReaderData);

// The facility code and hot stamp of stored card data read back through the format's template;
// with an encoder, the data must be exactly what that encoder makes of them (parity included).
// nullopt, after telling the person, when no format is chosen or the data is not of the format.
std::optional<ReaderCard> CardDataToHotStamp(Ui& ui, std::string_view CardFormat,
                                             std::string_view CardData);

// The card data to store when the card window is confirmed: the typed card data, or, when it is
// blank but hot stamp and facility code are filled in, the data computed from them (after
// telling the person so).
std::string CardDataOnOK(Ui& ui, std::string_view CardData, std::string_view HotStamp,
                         std::string_view CardFormat, std::string_view FacilityCode);

}  // namespace tessera
