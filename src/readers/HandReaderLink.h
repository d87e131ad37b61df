#pragma once
// The operations of the hand reader library the program relies on. Results: 0 = success,
// any other number a failure; a channel handle of 0 = none open. One channel is open at a
// time: opening one closes the open one first.

#include <cstdint>
#include <string>

#include "readers/HandReaderRecords.h"

namespace tessera::readers {

using ZelHandle = std::int32_t;

constexpr int kZelOk = 0;
constexpr int kZelNoChannel = 1;  // the handle is not the open channel
constexpr int kZelNoAnswer = 2;   // no well-formed answer in time; the channel is dropped
constexpr int kZelRefused = 3;    // the reader answered with an error status
constexpr int kZelBadAnswer = 4;  // an answer of the wrong size or for another request
constexpr int kZelNoReader = 5;   // no unit address chosen yet (zelSetHandReader)

class HandReaderLink {
public:
    virtual ~HandReaderLink() = default;

    virtual int zelStartupWsock() = 0;
    virtual ZelHandle zelInitWsock(const std::string& address, int port) = 0;
    virtual int zelCloseWsock(ZelHandle channel) = 0;
    virtual int zelCleanupWsock() = 0;
    virtual ZelHandle zelInstallChannel(int portIndex) = 0;
    virtual int zelOpenDirectChannel(ZelHandle channel, int bitRate) = 0;
    virtual int zelCloseChannel(ZelHandle channel) = 0;
    // The open channel's handle, or 0.
    virtual ZelHandle OpenChannel() const = 0;

    virtual int zelSetHandReader(ZelHandle channel, int readerAddress, ZelReaderInfo& info) = 0;
    virtual int zelGetReaderInfo(ZelHandle channel, ZelReaderInfo& info) = 0;
    virtual int zelHereIsTime(ZelHandle channel, const ZelTimeRecord& time) = 0;
    virtual int zelGetSetupData(ZelHandle channel, ZelSetupRecord& setup) = 0;
    virtual int zelHereIsSetupData(ZelHandle channel, const ZelSetupRecord& setup) = 0;
    virtual int zelSetTimeZoneTable(ZelHandle channel, const ZelTimeZoneTable& table) = 0;
    virtual int zelClearUserDataBase(ZelHandle channel) = 0;
    virtual int zelEnterIdleMode(ZelHandle channel) = 0;
    virtual int zelSetDataBank(ZelHandle channel, int bank, const ZelBank& data) = 0;
    virtual int zelGetDataBank(ZelHandle channel, int bank, ZelBank& data) = 0;
    virtual int zelResume(ZelHandle channel) = 0;
    virtual int zelGetUserRecord(ZelHandle channel, const ZelIdRecord& id, ZelUserRecord& user) = 0;
    // Enrols a hand measured at the reader now; user is the new record with its template.
    virtual int zelEnrollUser(ZelHandle channel, const ZelIdRecord& id, ZelUserRecord& user) = 0;
    virtual int zelDeleteUser(ZelHandle channel, const ZelIdRecord& id) = 0;
    // The monitor's poll: kZelOk with hasEvent false when the reader has nothing to report.
    virtual int GetEvent(ZelHandle channel, ZelEvent& event, bool& hasEvent) = 0;
};

}  // namespace tessera::readers
