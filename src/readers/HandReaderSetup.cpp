/*
 * Turns a reader's 128-byte setup block into hexadecimal text and back for the setup window, picks
 * the two daylight-saving dates out of it, and reads, sends or lists the reader's setup and data
 * banks through HandReaderSetup. Each HandReaderSetup call runs its link requests inside the
 * programmer's WhileConnected, which connects to the stored reader and disconnects afterwards.
 * When a request inside the connection fails, Failed tells the person.
 */
#include "readers/HandReaderSetup.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "base/Texts.h"
#include "catalog/HexBytes.h"
#include "platform/Ui.h"
#include "readers/ZelRecordsFromModel.h"

namespace tessera::readers {

std::string SetupText(const ZelSetupRecord& setup) {
    return BytesToHex({setup.begin(), setup.end()});
}

std::optional<ZelSetupRecord> SetupFromText(std::string_view text) {
    // The length is checked first, so text that is not exactly 256 characters is refused without
    // parsing; a non-hexadecimal character makes HexToBytes throw, which becomes nullopt here.
    if (text.size() != 2 * kSetupBytes) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = HexToBytes(text);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    ZelSetupRecord setup{};
    std::ranges::copy(bytes, setup.begin());
    return setup;
}

std::optional<ZelSetupRecord> CheckSetupText(Ui& ui, std::string_view text) {
    const auto setup = SetupFromText(text);
    if (!setup) {
        ui.Message(Text(0, "Setup must be 256 hexadecimal characters"), Text(0, "Invalid Input"),
                   Icon::Exclamation);
    }
    return setup;
}

ReaderDaylightDates DaylightDatesOf(const ZelSetupRecord& setup) {
    // Each date is three consecutive setup bytes, the second date starting three bytes after the
    // first.
    const auto date = [&setup](std::size_t at) {
        return DaylightDate{setup[at], setup[at + 1], setup[at + 2]};
    };
    return {date(kSetupDaylightOffset), date(kSetupDaylightOffset + 3)};
}

std::vector<BankUserRow> BankRows(int bank, const std::vector<ZelUserRecord>& users) {
    std::vector<BankUserRow> rows;
    for (const ZelUserRecord& user : users) {
        rows.push_back({bank, IdText(user.id), user.authorityLevel, user.threshold, user.timeZone});
    }
    return rows;
}

HandReaderSetup::HandReaderSetup(HandReaderProgrammer& programmer, HandReaderLink& link, Ui& ui,
                                 ReaderConnection reader)
    : programmer_(programmer), link_(link), ui_(ui), reader_(std::move(reader)) {}

void HandReaderSetup::Failed(const std::string& what) {
    ui_.Message(what, Text(0, "Hand Reader Setup"), Icon::Exclamation);
}

std::optional<ZelSetupRecord> HandReaderSetup::ReadSetup() {
    std::optional<ZelSetupRecord> read;
    // WhileConnected's own result is not needed: read stays nullopt both when the reader cannot be
    // reached and when the setup request fails.
    programmer_.WhileConnected(reader_, [&] {
        ZelSetupRecord setup{};
        if (link_.zelGetSetupData(link_.OpenChannel(), setup) == kZelOk) {
            read = setup;
            return true;
        }
        Failed(Text(0, "Unable to read the reader's setup"));
        return false;
    });
    return read;
}

bool HandReaderSetup::SendSetup(const ZelSetupRecord& setup) {
    return programmer_.WhileConnected(reader_, [&] {
        if (link_.zelHereIsSetupData(link_.OpenChannel(), setup) == kZelOk) return true;
        Failed(Text(0, "Unable to send the setup to the reader"));
        return false;
    });
}

std::optional<std::vector<BankUserRow>> HandReaderSetup::ReadBanks() {
    std::vector<BankUserRow> rows;
    const bool read = programmer_.WhileConnected(reader_, [&] {
        // Asked inside the connection because the bank count comes from the connected reader.
        const int banks = programmer_.GetBankCount();
        for (int bank = 0; bank < banks; ++bank) {
            ZelBank data;
            // A link failure and a bank whose size does not match its user count are reported
            // alike.
            const auto users = link_.zelGetDataBank(link_.OpenChannel(), bank, data) == kZelOk
                                   ? BankUsers(data)
                                   : std::nullopt;
            if (!users) {
                Failed(Text(0, "Unable to read bank ") + std::to_string(bank));
                // Stops at the first bad bank; the rows already gathered from earlier banks are
                // discarded because the whole read then returns nullopt.
                return false;
            }
            std::ranges::move(BankRows(bank, *users), std::back_inserter(rows));
        }
        return true;
    });
    if (!read) return std::nullopt;
    return rows;
}

}  // namespace tessera::readers
