/*
 * Talks to a terminal over TerminalLink through a session that opens by TCP or serial with several
 * attempts. The session repeats a failing call until a time limit passes and logs every attempt.
 * ProgramTerminal loads the door's terminal data, sends the daylight-change dates and the clock,
 * then clears and resends users, time zones, holidays and offline commands, stopping at the first
 * step that keeps failing. WithTerminal opens the same session and hands arbitrary work a function
 * that repeats calls under the session's limits.
 */
#include "programming/TerminalProgramming.h"

#include <thread>

#include "base/Texts.h"
#include "catalog/TerminalSpec.h"
#include "model/TerminalData.h"

namespace tessera {
namespace {

using readers::TerminalLink;

readers::ZelTimeRecord ChangeTime(int year, const DaylightDate& date) {
    // The change falls on the hour given for that date, with minutes and seconds at zero.
    return readers::TimeRecord({year, date.month, date.day, date.hour, 0, 0});
}

bool After(const readers::ZelTimeRecord& change, const readers::ZelTimeRecord& now) {
    // The records are compared field by field from year down to second; an equal time does not
    // count as after.
    const auto key = [](const readers::ZelTimeRecord& t) {
        return std::tuple(t.year, t.month, t.day, t.hour, t.minute, t.second);
    };
    return key(change) > key(now);
}

class TerminalSession {
public:
    TerminalSession(TerminalLink& link, clsDBConnection& connection, TerminalRetry retry,
                    int address)
        : link_(link), connection_(connection), retry_(std::move(retry)),
          address_(std::to_string(address)) {
        // Empty retry functions are filled with a real sleep and the steady clock, so tests can
        // supply their own.
        if (!retry_.sleep) retry_.sleep = [](auto pause) { std::this_thread::sleep_for(pause); };
        if (!retry_.now) retry_.now = [] { return std::chrono::steady_clock::now(); };
        link_.SetTerminalAddress(address);
    }

    bool Open(const clsDSVTR& terminal) {
        // ConnectionType 0 opens by TCP, any other value by serial. The pause follows every failed
        // attempt, including the last, and a connectAttempts of zero or less fails without trying.
        for (int attempt = 0; attempt < retry_.connectAttempts; ++attempt) {
            const bool open = terminal.ConnectionType() == 0
                                  ? Logged("TCPInterfaceOpen", [&] {
                                        return link_.TCPInterfaceOpen(terminal.TCPIPAddress(),
                                                                      terminal.PortNumber());
                                    })
                                  : Logged("SerialInterfaceOpen", [&] {
                                        return link_.SerialInterfaceOpen(terminal.ComPort());
                                    });
            if (open) return true;
            retry_.sleep(retry_.connectPause);
        }
        return false;
    }

    void Close() {
        Logged("TCPInterfaceClose", [&] {
            link_.TCPInterfaceClose();
            return true;
        });
    }

    // The call, repeated while it fails until the repeat limit has passed since its first try,
    // and at least once: a lost answer can take the whole limit by itself.
    bool Repeated(const std::string& operation, const std::function<bool()>& call) {
        // The deadline is fixed before the first call. A failed first call always gets one more
        // try, because the do runs before the deadline is checked; for example, a first call that
        // fails after 12 s against a 10 s limit is still tried once more.
        const auto until = retry_.now() + retry_.repeatLimit;
        if (Logged(operation, call)) return true;
        do {
            retry_.sleep(retry_.repeatPause);
            if (Logged(operation, call)) return true;
        } while (retry_.now() < until);
        return false;
    }

    template <typename Record>
    bool ClearAndSend(const std::string& clear, const std::function<bool()>& clearCall,
                      const std::string& send, const std::vector<Record>& records,
                      const std::function<bool(const Record&)>& sendCall) {
        // Records are sent only after the clear succeeds. The first record that keeps failing ends
        // the step: the records before it stay sent and the rest are never sent.
        if (!Repeated(clear, clearCall)) return false;
        for (const Record& record : records) {
            if (!Repeated(send, [&] { return sendCall(record); })) return false;
        }
        return true;
    }

    const std::string& Address() const { return address_; }

private:
    bool Logged(const std::string& operation, const std::function<bool()>& call) {
        // An entry is written before every attempt, so repeats appear as repeated log lines.
        connection_.Facility().WriteLogEntry("VTRTest." + operation + " Term" + address_);
        return call();
    }

    TerminalLink& link_;
    clsDBConnection& connection_;
    TerminalRetry retry_;
    std::string address_;
};

bool SendDaylightAndClock(TerminalSession& session, TerminalLink& link, Ui& ui,
                          const CivilDateTime& now) {
    const auto daylight =
        NextDaylightChanges(now, LocalDaylightDates(now.year), LocalDaylightDates(now.year + 1));
    if (!session.Repeated("SendDaylightSavingInfo",
                          [&] { return link.SendDaylightSavingInfo(daylight); })) {
        const Answer answer = ui.MsgBox(
            Text(0, "Unable to set Daylight Savings setting, Continue programming reader ") +
                session.Address() + "?",
            Buttons::YesNo, Icon::Critical, "");
        // Only Yes goes on to set the clock after a daylight failure; any other answer stops the
        // programming.
        if (answer != Answer::Yes) return false;
    }
    const auto time = readers::TimeRecord(now);
    return session.Repeated("SendDateTime", [&] { return link.SendDateTime(time); });
}

bool SendDoorData(TerminalSession& session, TerminalLink& link, const TerminalData& data) {
    // The four groups go in this order, and the && chain stops at the first group that fails.
    return session.ClearAndSend<TerminalUser>(
               "UserRecordClearAll", [&] { return link.UserRecordClearAll(); },
               "UserRecordSendNew", data.Users,
               [&](const TerminalUser& user) { return link.UserRecordSendNew(user); }) &&
           session.ClearAndSend<TerminalTimeZone>(
               "TimeZonesClear", [&] { return link.TimeZonesClear(); }, "TimeZoneSend",
               data.TimeZones,
               [&](const TerminalTimeZone& zone) { return link.TimeZoneSend(zone); }) &&
           session.ClearAndSend<TerminalHoliday>(
               "HolidaysClear", [&] { return link.HolidaysClear(); }, "HolidaysSend",
               data.Holidays,
               [&](const TerminalHoliday& holiday) { return link.HolidaysSend(holiday); }) &&
           session.ClearAndSend<TerminalOfflineCommand>(
               "OfflineCommandClear", [&] { return link.OfflineCommandClear(); },
               "OfflineCommandSend", data.OfflineCommands,
               [&](const TerminalOfflineCommand& command) {
                   return link.OfflineCommandSend(command);
               });
}

}  // namespace

readers::TerminalDaylight NextDaylightChanges(const CivilDateTime& now,
                                              const std::optional<ReaderDaylightDates>& thisYear,
                                              const std::optional<ReaderDaylightDates>& nextYear) {
    const auto at = readers::TimeRecord(now);
    readers::TerminalDaylight next;
    // Each change takes this year's date if it is still ahead of now, otherwise next year's; with
    // neither available the slot keeps its default. For example, in July a March change moves to
    // next March while a November change stays this year.
    const auto pick = [&](readers::ZelTimeRecord& slot, auto date) {
        if (thisYear && After(ChangeTime(now.year, date(*thisYear)), at)) {
            slot = ChangeTime(now.year, date(*thisYear));
        } else if (nextYear) {
            slot = ChangeTime(now.year + 1, date(*nextYear));
        }
    };
    pick(next.toDaylight, [](const ReaderDaylightDates& d) { return d.toDaylight; });
    pick(next.toStandard, [](const ReaderDaylightDates& d) { return d.toStandard; });
    return next;
}

Status WithTerminal(TerminalLink& link, clsDBConnection& connection, const clsDSVTR& terminal,
                    TerminalRetry retry,
                    const std::function<bool(const RepeatedTerminalCall&)>& work) {
    TerminalSession session(link, connection, std::move(retry), terminal.readerAddress());
    if (!session.Open(terminal)) return errDeviceConnectFailed;
    const bool done = work([&session](const std::string& operation,
                                      const std::function<bool()>& call) {
        return session.Repeated(operation, call);
    });
    // The session is closed after the work whether or not it succeeded, but not when opening
    // failed.
    session.Close();
    return done ? kSuccess : errNoReplyFromController;
}

Status ProgramTerminal(TerminalLink& link, clsDBConnection& connection, Ui& ui, clsDevice& Door,
                       TerminalRetry retry) {
    // A door whose lock spec is not a terminal returns before any connection is tried.
    const auto* terminal = dynamic_cast<const clsDSVTR*>(&Door.LockSpec());
    if (!terminal) return errNotSupported;
    // The data is loaded before connecting, so a door without data never opens the link.
    const auto data = TerminalDataOfDoor(connection, Door.ID, ui);
    if (!data) return errNoDataFound;
    TerminalSession session(link, connection, std::move(retry), terminal->readerAddress());
    if (!session.Open(*terminal)) return errDeviceConnectFailed;
    const CivilDateTime now = FromOleDate(connection.Facility().GetClock().Now());
    const bool sent = SendDaylightAndClock(session, link, ui, now) && SendDoorData(session, link, *data);
    // As in WithTerminal, the link is closed whatever the sending returned.
    session.Close();
    return sent ? kSuccess : errNoReplyFromController;
}

}  // namespace tessera
