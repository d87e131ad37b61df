#include "catalog/ReaderCardData.h"

#include <array>
#include <utility>

#include "base/Texts.h"
#include "catalog/CardData.h"
#include "catalog/CardFrames.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"

namespace tessera {
namespace {

// First character = first bit: P parity, F facility code, I hot stamp, C company code, 0 and 1
// fixed bits. "35" reads bit 33 as the parity bit it is, not as a thirteenth facility code bit.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kTemplates{{
    {"26", "PFFFFFFFFIIIIIIIIIIIIIIIIP"},
    {"33D", "PFFFFFFFIIIIIIIIIIIIIIIIIIIIIIIIP"},
    {"34", "PFFFFFFFFFFFFIIIIIIIIIIIIIIIIIIIIP"},
    {"35", "PPFFFFFFFFFFFFIIIIIIIIIIIIIIIIIIIIP"},
    {"35X", "P0FFFFFFFFFFFFIIIIIIIIIIIIIIIIIIIIP"},
    {"36X", "PFFFFFFFFFFFFIIIIIIIIIIIIIIIIIIIII1P"},
    {"37X", "PFFFFFFFFFFFFFFFFIIIIIIIIIIIIIIIIIIIP"},
    {"37", "PFFFFFFFFFFFFFFFFIIIIIIIIIIIIIIIIIIIP"},
    {"37NoFC", "PIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIP"},
    {"Proxif", "PFFFFFFFFIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIP"},
    {"Casi", "PFFFFFFFFIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIP"},
    {"32K", "PCCCCCCFFFFFFFFIIIIIIIIIIIIIIIIP"},
    {"40X", "PFFFFFFFFFFIIIIIIIIIIIIIIIIIIIIIIIIIIIIP"},
    {"40T", "PIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIP"},
}};

// Empty for a format without a template.
std::string_view ReaderTemplate(std::string_view CardFormat) {
    // The match is exact and case-sensitive on the format code, and the table is scanned in order.
    for (const auto& [format, pattern] : kTemplates) {
        if (format == CardFormat) return pattern;
    }
    return {};
}

// The bits under the template's letter, read as one binary number, first bit most significant.
std::uint64_t Gather(std::string_view bits, std::string_view pattern, char letter) {
    // Example: pattern "PFFP" with bits "0101" and letter 'F' takes the two middle bits, "10",
    // giving 2. A letter absent from the pattern gives 0. Callers pass bits as long as the
    // pattern: BitsFit checks this, and FrameBits returns exactly the pattern's width.
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == letter) value = (value << 1) | (bits[i] == '1' ? 1 : 0);
    }
    return value;
}

bool ShowNoFormat(Ui& ui) {
    ui.Message(Text(0, "Please Select Card Format"), Text(0, "Prox Card Format Required"),
               Icon::Critical);
    return false;
}

// The frame's bits of 16 octal digits; empty unless every bit above the frame is 0, apart from
// the format's marker just above it.
std::string FrameBits(std::string_view CardFormat, std::string_view CardData,
                      std::size_t frameBits) {
    // Exactly 16 octal digits are accepted. Any other length or character yields empty, so callers
    // trim first.
    if (CardData.size() != 16 || CardData.find_first_not_of("01234567") != std::string_view::npos)
        return {};
    const std::string bits = OctalToBinary(CardData);
    // A width of 0 (a format without a template) is refused, as is a width that leaves no bits
    // above the frame. This also keeps above non-empty for the marker check below.
    if (frameBits == 0 || frameBits >= bits.size()) return {};
    std::string above = bits.substr(0, bits.size() - frameBits);
    const CardFrame* frame = FindCardFrame(CardFormat);
    // A marked frame needs a 1 in the bit just above it. That bit is required and then cleared, so
    // the all-zero check below looks only at the other bits.
    if (frame && frame->marker) {
        if (above.back() != '1') return {};
        above.back() = '0';
    }
    if (above.find('1') != std::string::npos) return {};
    // These are the low frameBits bits, first bit first as in reader data, so Gather reads them
    // with the same template.
    return bits.substr(bits.size() - frameBits);
}

bool BitsFit(std::string_view countText, std::string_view bits, std::string_view pattern) {
    // The two-digit count must equal the template length, and the bits must match that length and
    // be all 0 or 1. For example, "26" followed by 26 bits fits the 26 template but never the 34
    // one. An empty pattern fails at once.
    return !pattern.empty() && ParseInteger<std::size_t>(countText) == pattern.size() &&
           bits.size() == pattern.size() && bits.find_first_not_of("01") == std::string_view::npos;
}

}  // namespace

std::optional<std::uint64_t> CardNumberOfReaderData(std::string_view ReaderData) {
    // With fewer than two characters there is no bit count to read.
    if (ReaderData.size() < 2) return std::nullopt;
    const std::string_view bits = ReaderData.substr(2);
    // The first template whose length equals the count wins. A count shared by several formats,
    // such as 35, 37 or 42, is therefore read through the earliest entry.
    for (const auto& [format, pattern] : kTemplates) {
        if (BitsFit(ReaderData.substr(0, 2), bits, pattern)) return Gather(bits, pattern, 'I');
    }
    return std::nullopt;
}

std::optional<ReaderCard> CheckReaderCardData(Ui& ui, std::string_view CardFormat,
                                              std::string_view ReaderData) {
    // The format is checked before the data, so a missing choice gets its own message rather than
    // a mismatch.
    if (CardFormat.empty()) {
        ShowNoFormat(ui);
        return std::nullopt;
    }
    if (ReaderData.size() < 2) {
        ui.Message(Text(0, "Selected Card Format Undetermined") + "\n" +
                       Text(0, "Data Read From Card = ") + std::string(ReaderData) +
                       Text(0, " bits") + "\n" +
                       Text(0, "Make Sure Selected Format Matches or Data Will Be Incorrect"),
                   Text(0, "Possible Card Format Mismatch"), Icon::Exclamation);
        return std::nullopt;
    }
    const std::string_view countText = ReaderData.substr(0, 2);
    const std::string_view bits = ReaderData.substr(2);
    const std::string_view pattern = ReaderTemplate(CardFormat);
    if (!BitsFit(countText, bits, pattern)) {
        ui.Message(Text(0, "Selected Card Format [") + std::string(CardFormat) + "]\n" +
                       Text(0, "Does Not Match Data Read From Card [") + std::string(countText) +
                       Text(0, " bits]") + "\n" + Text(0, "Please Select Correct Card Format"),
                   Text(0, "Card Format Mismatch"), Icon::Critical);
        return std::nullopt;
    }
    // The card data comes from MakeCardData, given the decoded numbers as decimal text, not from
    // the raw bits.
    ReaderCard card{Gather(bits, pattern, 'F'), Gather(bits, pattern, 'I'), {}};
    card.CardData = MakeCardData(ui, std::to_string(card.HotStamp), CardFormat,
                                 std::to_string(card.FacilityCode));
    return card;
}

std::optional<ReaderCard> CardDataToHotStamp(Ui& ui, std::string_view CardFormat,
                                             std::string_view CardData) {
    if (CardFormat.empty()) {
        ShowNoFormat(ui);
        return std::nullopt;
    }
    const std::string_view pattern = ReaderTemplate(CardFormat);
    // The trimmed card data is framed to the template's width. An unknown format gives an empty
    // pattern, so a width of 0 and empty bits.
    const std::string bits = FrameBits(CardFormat, Trim(CardData), pattern.size());
    std::optional<ReaderCard> card;
    if (!bits.empty()) {
        card = ReaderCard{Gather(bits, pattern, 'F'), Gather(bits, pattern, 'I'),
                          std::string(Trim(CardData))};
        const CardFrame* frame = FindCardFrame(CardFormat);
        // With an encoder frame, the stored data read as octal must equal the field built from the
        // decoded numbers. This also checks the parity and fixed bits that Gather ignores. Without
        // a frame, the gathered numbers are taken as they are.
        if (frame && ParseInteger<std::uint64_t>(card->CardData, 8) !=
                         BuildCardField(*frame, card->FacilityCode, card->HotStamp)) {
            card.reset();
        }
    }
    // One message covers every failure: bad length or characters, set bits above the frame, or an
    // encoder mismatch.
    if (!card) {
        ui.Message(Text(0, "Card data ") + std::string(Trim(CardData)) +
                       Text(0, " is not a card of format ") + std::string(CardFormat),
                   Text(0, "Card Format Mismatch"), Icon::Exclamation);
    }
    return card;
}

std::string CardDataOnOK(Ui& ui, std::string_view CardData, std::string_view HotStamp,
                         std::string_view CardFormat, std::string_view FacilityCode) {
    // Typed card data always wins. The data is computed only when it is blank and both other
    // fields are filled; otherwise the input is returned untrimmed.
    if (!Trim(CardData).empty() || Trim(HotStamp).empty() || Trim(FacilityCode).empty()) {
        return std::string(CardData);
    }
    ui.Message(
        Text(0,
             "'Card' data field is blank but 'Hot Stamp No.' and 'Facility Code' is populated,") +
            "\n" +
            Text(0, "I will calculate the 'Card' Data field for you.  Next time, please hit the ") +
            "\n" +
            Text(0, "'Convert HotStamp' button to generated the 'Card' data and then hit 'OK'"),
        "", Icon::Information);
    // The person is told first, then the computed data is returned for the caller to store.
    return MakeCardData(ui, HotStamp, CardFormat, FacilityCode);
}

}  // namespace tessera
