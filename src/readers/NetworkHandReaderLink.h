/*
 * Declares the hand-reader link that speaks the unit line protocol. It holds one UnitLine and the
 * state of its single channel: the handle handed out, the last number used, the device waiting to
 * be opened and the chosen reader address. The winsock startup and cleanup calls do nothing, and
 * closing a socket and closing a serial channel are the same operation.
 */
#pragma once
// HandReaderLink over the line protocol, on a TCP connection or a serial line.

#include <string>

#include "readers/HandReaderCommands.h"
#include "readers/HandReaderLink.h"
#include "readers/UnitLine.h"

namespace tessera::readers {

class NetworkHandReaderLink final : public HandReaderLink {
public:
    explicit NetworkHandReaderLink(LinkOptions options = {}) : line_(std::move(options)) {}

    // There is nothing to set up or tear down per process, so both calls report success
    // unconditionally.
    int zelStartupWsock() override { return kZelOk; }
    ZelHandle zelInitWsock(const std::string& address, int port) override;
    int zelCloseWsock(ZelHandle channel) override { return CloseOpenChannel(channel); }
    int zelCleanupWsock() override { return kZelOk; }
    ZelHandle zelInstallChannel(int portIndex) override;
    int zelOpenDirectChannel(ZelHandle channel, int bitRate) override;
    int zelCloseChannel(ZelHandle channel) override { return CloseOpenChannel(channel); }
    // 0 when no channel is open.
    ZelHandle OpenChannel() const override { return handle_; }

    int zelSetHandReader(ZelHandle channel, int readerAddress, ZelReaderInfo& info) override;
    int zelGetReaderInfo(ZelHandle channel, ZelReaderInfo& info) override;
    int zelHereIsTime(ZelHandle channel, const ZelTimeRecord& time) override;
    int zelGetSetupData(ZelHandle channel, ZelSetupRecord& setup) override;
    int zelHereIsSetupData(ZelHandle channel, const ZelSetupRecord& setup) override;
    int zelSetTimeZoneTable(ZelHandle channel, const ZelTimeZoneTable& table) override;
    int zelClearUserDataBase(ZelHandle channel) override;
    int zelEnterIdleMode(ZelHandle channel) override;
    int zelSetDataBank(ZelHandle channel, int bank, const ZelBank& data) override;
    int zelGetDataBank(ZelHandle channel, int bank, ZelBank& data) override;
    int zelResume(ZelHandle channel) override;
    int zelGetUserRecord(ZelHandle channel, const ZelIdRecord& id, ZelUserRecord& user) override;
    int zelEnrollUser(ZelHandle channel, const ZelIdRecord& id, ZelUserRecord& user) override;
    int zelDeleteUser(ZelHandle channel, const ZelIdRecord& id) override;
    int GetEvent(ZelHandle channel, ZelEvent& event, bool& hasEvent) override;

private:
    // Call's outcome, already translated to a kZel code, with any parsing of the payload left to
    // the caller.
    struct Answer {
        int result = kZelOk;
        Bytes data;  // the answer's payload after its status byte
    };
    // Sends one command to the chosen unit and checks the answer belongs to it.
    Answer Call(ZelHandle channel, Command command, Bytes payload = {});
    ZelHandle NewChannel();
    int CloseOpenChannel(ZelHandle channel);
    void Drop();

    UnitLine line_;
    std::string serialDevice_;  // installed, not yet opened
    // 0 means no channel; otherwise this is the handle every call must present.
    ZelHandle handle_ = 0;
    // The counter behind handle numbers; Drop never resets it, so a closed handle is not reissued
    // at once.
    ZelHandle lastHandle_ = 0;
    // The chosen reader's address, -1 until zelSetHandReader sets it.
    int unit_ = -1;
};

}  // namespace tessera::readers
