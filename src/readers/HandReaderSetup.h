#pragma once
// A Palmgate II reader's own setup, for the hand reader setup window: its 128-byte setup block
// as text, the daylight-saving dates inside it, and the users its data banks hold.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/HandReaderDaylight.h"
#include "model/ReaderConnection.h"
#include "readers/HandReaderProgramming.h"
#include "readers/HandReaderRecords.h"

namespace tessera::readers {

// The text form: two upper-case hexadecimal digits a byte.
std::string SetupText(const ZelSetupRecord& setup);
// nullopt unless the text is exactly 256 hexadecimal digits (either case).
std::optional<ZelSetupRecord> SetupFromText(std::string_view text);
// As SetupFromText, telling the person what is wrong.
std::optional<ZelSetupRecord> CheckSetupText(Ui& ui, std::string_view text);

// The daylight-saving change dates of bytes 96 to 101 (PutDaylightDates writes them); a change
// with month 0 was never given.
ReaderDaylightDates DaylightDatesOf(const ZelSetupRecord& setup);

// One user of a bank as the setup window lists it.
struct BankUserRow {
    int bank = 0;
    std::string ID;
    int authorityLevel = 0;
    int threshold = 0;
    int slot = 0;  // the time zone slot
    bool operator==(const BankUserRow&) const = default;
};

std::vector<BankUserRow> BankRows(int bank, const std::vector<ZelUserRecord>& users);

class HandReaderSetup {
public:
    HandReaderSetup(HandReaderProgrammer& programmer, HandReaderLink& link, Ui& ui,
                    ReaderConnection reader);

    // Each connects and disconnects again; nullopt or false after telling the person.
    std::optional<ZelSetupRecord> ReadSetup();
    bool SendSetup(const ZelSetupRecord& setup);
    std::optional<std::vector<BankUserRow>> ReadBanks();

private:
    void Failed(const std::string& what);

    HandReaderProgrammer& programmer_;
    HandReaderLink& link_;
    Ui& ui_;
    ReaderConnection reader_;
};

}  // namespace tessera::readers
