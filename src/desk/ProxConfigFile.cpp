/*
 * Turns a reader configuration text file into a ProxConfig. The text is split into lines, each of
 * the first 42 is parsed as a 16-bit value, and kProxConfigLines says which ProxConfig member line
 * i fills. Loading stops at the first unreadable file, short file or bad line and tells the person
 * through the Ui, giving the file name and the 1-based line number. A caller therefore gets either
 * a fully filled configuration or nothing. Lines after the 42nd are ignored.
 */
#include "desk/ProxConfigFile.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "base/Texts.h"
#include "platform/Files.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"

namespace tessera {

// Each entry pairs the field name with a lambda that captures nothing and returns a reference to
// the member. Such a lambda converts to the plain function pointer ProxConfigLine::in. Because the
// member path is a macro argument, one table line names both the text and the member.
#define PROX_LINE(name, member) \
    ProxConfigLine { name, [](ProxConfig& c) -> std::int16_t& { return c.member; } }

const std::array<ProxConfigLine, kProxConfigLineCount> kProxConfigLines{{
    PROX_LINE("IDDispParms.FACIDDelim", IDDisp.FACIDDelim),
    PROX_LINE("IDDispParms.ELDelim", IDDisp.ELDelim),
    PROX_LINE("IDDispParms2.LeadChr0", IDDisp2.LeadChr0),
    PROX_LINE("IDDispParms2.LeadChr1", IDDisp2.LeadChr1),
    PROX_LINE("IDDispParms2.LeadChr2", IDDisp2.LeadChr2),
    PROX_LINE("IDDispParms3.TrailChr0", IDDisp3.TrailChr0),
    PROX_LINE("IDDispParms3.TrailChr1", IDDisp3.TrailChr1),
    PROX_LINE("IDDispParms3.TrailChr2", IDDisp3.TrailChr2),
    PROX_LINE("IDDispParms.IDDigits", IDDisp.IDDigits),
    PROX_LINE("IDDispParms.FACDigits", IDDisp.FACDigits),
    PROX_LINE("IDDispParms2.LeadChrCnt", IDDisp2.LeadChrCnt),
    PROX_LINE("IDDispParms3.TrailChrCnt", IDDisp3.TrailChrCnt),
    PROX_LINE("LEDCtrl.AppCtrlsLED", LED.AppCtrlsLED),
    PROX_LINE("LEDCtrl.RedLEDState", LED.RedLEDState),
    PROX_LINE("LEDCtrl.GrnLEDState", LED.GrnLEDState),
    PROX_LINE("Flags.FixLenDsp", Flags.FixLenDsp),
    PROX_LINE("Flags.FrcBitCntEx", Flags.FrcBitCntEx),
    PROX_LINE("Flags.StripFac", Flags.StripFac),
    PROX_LINE("Flags.SndFac", Flags.SndFac),
    PROX_LINE("Flags.UseDelFac2Id", Flags.UseDelFac2Id),
    PROX_LINE("Flags.NoUseELChar", Flags.NoUseELChar),
    PROX_LINE("Flags.SndOnRx", Flags.SndOnRx),
    PROX_LINE("Flags.HaltKBSnd", Flags.HaltKBSnd),
    PROX_LINE("Flags2.UseLeadChrs", Flags2.UseLeadChrs),
    PROX_LINE("Flags2.DspHex", Flags2.DspHex),
    PROX_LINE("Flags2.WiegInvData", Flags2.WiegInvData),
    PROX_LINE("Flags2.UseInvDataF", Flags2.UseInvDataF),
    PROX_LINE("Flags2.RevWiegBits", Flags2.RevWiegBits),
    PROX_LINE("Flags2.BeepID", Flags2.BeepID),
    PROX_LINE("Flags2.RevBytes", Flags2.RevBytes),
    PROX_LINE("Flags3.UseNumKP", Flags3.UseNumKP),
    PROX_LINE("Flags3.SndSFON", Flags3.SndSFON),
    PROX_LINE("Flags3.SndSFFC", Flags3.SndSFFC),
    PROX_LINE("Flags3.SndSFID", Flags3.SndSFID),
    PROX_LINE("IDBitCnts.LeadParityBitCnt", BitCnts.LeadParityBitCnt),
    PROX_LINE("IDBitCnts.TrailParityBitCnt", BitCnts.TrailParityBitCnt),
    PROX_LINE("IDBitCnts.IDBitCnt", BitCnts.IDBitCnt),
    PROX_LINE("IDBitCnts.TotalBitCnt", BitCnts.TotalBitCnt),
    PROX_LINE("TimeParms.BitStrmTO", Time.BitStrmTO),
    PROX_LINE("TimeParms.IDHoldTO", Time.IDHoldTO),
    PROX_LINE("TimeParms.IDLockOutTm", Time.IDLockOutTm),
    PROX_LINE("LUID", LUID),
}};

#undef PROX_LINE

namespace {

// Splits on LF and drops one trailing CR per line, so CR LF and LF files read alike. A final
// newline adds no empty line: "a\nb\n" gives two lines, while "a\n\nb" gives three with an empty
// middle one. Empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

void TellBadFile(Ui& ui, const std::string& why) {
    ui.Message(why, Text(0, "Desk Card Reader"), Icon::Exclamation);
}

}  // namespace

// An enclosed line loses its first and last characters whatever they are, so "'58'" and "x58y"
// both become "58". strtod must consume the whole trimmed text, so "12abc" fails, while anything
// strtod accepts whole, such as "1e2", passes.
std::optional<std::int16_t> ProxConfigValue(std::string_view line, bool enclosed) {
    if (enclosed) {
        // A line shorter than two characters has nothing between its enclosing characters.
        if (line.size() < 2) return std::nullopt;
        line = line.substr(1, line.size() - 2);
    }
    const std::string text(Trim(line));
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Rejecting non-finite values keeps "inf" and "nan" out, because strtod accepts both.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    // The default rounding mode rounds halves to even.
    const double rounded = std::nearbyint(value);
    // The range is checked on the rounded value before the cast, because converting an
    // out-of-range double to an integer is undefined. 32767.4 rounds to 32767 and passes, while
    // 32767.6 rounds to 32768 and fails.
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

std::optional<ProxConfig> LoadProxConfigFile(Ui& ui, const std::filesystem::path& file) {
    std::string text;
    try {
        // Any std::exception from ReadWholeFile is reported as a file that cannot be read.
        text = ReadWholeFile(file);
    } catch (const std::exception&) {
        TellBadFile(ui, Text(0, "Cannot read the reader configuration ") + file.string());
        return std::nullopt;
    }
    const std::vector<std::string> lines = Lines(text);
    if (lines.size() < kProxConfigLineCount) {
        TellBadFile(ui, file.string() + Text(0, ": line ") + std::to_string(lines.size() + 1) +
                            Text(0, " is missing; the file needs 42 lines"));
        return std::nullopt;
    }
    ProxConfig config;
    for (std::size_t i = 0; i < kProxConfigLineCount; ++i) {
        const auto value = ProxConfigValue(lines[i], i < kProxEnclosedLines);
        if (!value) {
            TellBadFile(ui, file.string() + Text(0, ": line ") + std::to_string(i + 1) +
                                Text(0, " is not a 16-bit number: ") + lines[i]);
            return std::nullopt;
        }
        // The value is written through the table's accessor. Since any bad line returns early, a
        // partly filled config is never returned.
        kProxConfigLines[i].in(config) = *value;
    }
    return config;
}

}  // namespace tessera
