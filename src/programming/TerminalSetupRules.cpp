/*
 * Keeps one Vantor door's terminal setup in line with its own connection and with the door of
 * reader address 1 at the same TCP/IP address, then sends the setup or stores it. The constructor
 * reads the stored setup, or makes a fresh one, finds the setting door and runs Enter once, so
 * Setup() already shows the imposed values. UpdateReader and Save run Enter again on whatever was
 * entered before they act. A successful send is recorded in sent_ together with the new user
 * count, and MayClose and later sends consult them.
 */
#include "programming/TerminalSetupRules.h"

#include <cmath>

#include "base/Texts.h"
#include "catalog/DeviceTypes.h"

namespace tessera {
namespace {

constexpr std::int32_t kSettingReaderAddress = 1;
const std::size_t kReaderAddressSetting = TerminalSettingIndex("Reader Address");
constexpr OleDate kOleDateOf1970 = 25569;
constexpr double kSecondsPerDay = 86400;

// A setup string that does not parse is replaced by a default setup whose user-record count is the
// terminal's user capacity; the parse error is dropped.
TerminalSetup StoredSetup(const clsDSVTR& terminal) {
    std::string error;
    if (auto stored = TerminalSetup::Parse(terminal.SetupString(), error)) return *stored;
    TerminalSetup fresh;
    fresh.Set(kUserRecordsSetting, terminal.UserCapacity());
    return fresh;
}

// Connection type 0 is TCP/IP; any other value counts as not TCP/IP here.
bool OnTcp(const clsDSVTR& terminal) { return terminal.ConnectionType() == 0; }

// The other Vantor door with reader address 1 at the terminal's TCP/IP address, if any.
std::optional<clsDevice> SettingDoorOf(clsDBConnection& connection, const clsDevice& door,
                                       const clsDSVTR& terminal) {
    // A serial terminal, or a terminal that is itself reader address 1, sets its own address-wide
    // settings, so no database lookup is made for it.
    if (!OnTcp(terminal) || terminal.readerAddress() == kSettingReaderAddress) return std::nullopt;
    clsDevices doors(connection);
    if (doors.UpdateFromDB(kVantor) != kSuccess) return std::nullopt;
    for (std::int32_t i = 0; i < doors.Count(); ++i) {
        clsDevice& other = doors.Device(i);
        // Doors whose lock spec is not a clsDSVTR are skipped, as is this door itself, matched by
        // ID.
        const auto* theirs = dynamic_cast<const clsDSVTR*>(&other.LockSpec());
        if (other.ID != door.ID && theirs && OnTcp(*theirs) &&
            theirs->TCPIPAddress() == terminal.TCPIPAddress() &&
            theirs->readerAddress() == kSettingReaderAddress) {
            // The door can be moved out because doors is local and goes away on return.
            return std::move(other);
        }
    }
    return std::nullopt;
}

std::int64_t SecondsSince1970(OleDate date) {
    // OLE dates count days, so the day difference times 86400 gives seconds, rounded to the
    // nearest: 25570.5 is 1.5 days after the 1970 date, 129600 seconds.
    return std::llround((date - kOleDateOf1970) * kSecondsPerDay);
}

}  // namespace

TerminalSetupEdit::TerminalSetupEdit(clsDBConnection& connection, DoorEdit& edit)
    : connection_(connection),
      edit_(edit),
      terminal_(dynamic_cast<clsDSVTR&>(edit.door.LockSpec())),
      setup_(StoredSetup(terminal_)),
      terminalUsers_(setup_.Value(kUserRecordsSetting)) {
    if (auto door = SettingDoorOf(connection, edit.door, terminal_)) {
        addressSetup_ = StoredSetup(dynamic_cast<clsDSVTR&>(door->LockSpec()));
        settingDoor_ = door->Name;
    }
    // Aligns the stored values with the setting door and this door's reader address at once; a
    // rejected set is not reported here.
    Enter(setup_.Values());
}

bool TerminalSetupEdit::Editable(std::size_t setting) const {
    // The reader address is never editable, and address-wide settings are locked only while
    // another door sets them.
    if (setting == kReaderAddressSetting) return false;
    return settingDoor_.empty() || !TerminalSettings()[setting].addressWide;
}

std::vector<std::string> TerminalSetupEdit::AddressWideNotes() const {
    // A serial terminal shares nothing by address, so it gets no notes.
    if (!OnTcp(terminal_)) return {};
    std::vector<std::string> notes{Text(
        0,
        "These properties are set by Reader Address 1 only and apply to all Readers with the same TCP/IP address.")};
    if (!settingDoor_.empty())
        notes.push_back(Text(0, "For this Door the settings are set by Door") + " " + settingDoor_);
    return notes;
}

// The address-wide settings always come from the setting door and the reader address from the
// door's connection, whatever was entered: the terminal is reached at that address.
bool TerminalSetupEdit::Enter(const std::vector<std::int64_t>& entered) {
    std::vector<std::int64_t> values = entered;
    const auto settings = TerminalSettings();
    // The loop runs only when a setting door was found; without one, every entered address-wide
    // value is kept.
    for (std::size_t i = 0; addressSetup_ && i < settings.size() && i < values.size(); ++i) {
        if (settings[i].addressWide) values[i] = addressSetup_->Value(i);
    }
    if (kReaderAddressSetting < values.size())
        values[kReaderAddressSetting] = terminal_.readerAddress();
    // The verdict of SetAll is what UpdateReader and Save treat as valid or invalid input.
    return setup_.SetAll(values);
}

bool TerminalSetupEdit::UpdateReader(readers::TerminalLink& link, Ui& ui,
                                     const std::vector<std::int64_t>& entered,
                                     TerminalRetry retry) {
    const std::string failedTitle = Text(0, "Reader Update Failed");
    if (!Enter(entered)) {
        ui.Message(Text(0, "Invalid Settings"), failedTitle, Icon::Exclamation);
        return false;
    }
    const std::int64_t users = setup_.Value(kUserRecordsSetting);
    // terminalUsers_ starts at the stored setup's count, so the question comes only when the count
    // differs from the last one known; any answer but Yes leaves the terminal untouched.
    if (users != terminalUsers_ &&
        ui.MsgBox(Text(0, "Changing the number of users clears the user records from a reader.") +
                      "\n" + Text(0, "Do you want to continue?"),
                  Buttons::YesNo, Icon::Question,
                  Text(0, "Reader Will Require Reprogramming")) != Answer::Yes) {
        return false;
    }
    // The setup carries the facility clock's current time as seconds since 1970, stamped just
    // before sending.
    setup_.SetDateTime(SecondsSince1970(connection_.Facility().GetClock().Now()));
    // A single SendSetup call, repeated on failure as TerminalRetry says, inside an interface that
    // WithTerminal opens and closes.
    const Status sent = WithTerminal(
        link, connection_, terminal_, std::move(retry), [&](const RepeatedTerminalCall& repeated) {
            return repeated("SendSetup", [&] { return link.SendSetup(setup_.Text()); });
        });
    if (sent != kSuccess) {
        ui.Message(Text(0, "Unable to Update Reader"), failedTitle, Icon::Critical);
        return false;
    }
    sent_ = true;
    // Updating the known count keeps a second send with the same count from asking again.
    terminalUsers_ = users;
    edit_.vantorSetupRead = true;
    ui.Message(Text(0, "Reader Update Successful"), Text(0, "Reader Update"), Icon::Information);
    return true;
}

bool TerminalSetupEdit::Save(Ui& ui, const std::vector<std::int64_t>& entered) {
    if (!Enter(entered)) {
        ui.Message(Text(0, "Invalid Settings"), Text(0, "Unable to Save"), Icon::Exclamation);
        return false;
    }
    terminal_.SetSetupString(setup_.Text());
    // The door's fields are copied from the spec after its setup string changed; the door record
    // itself is written only when the door form saves it.
    edit_.door.UserCapacity = terminal_.UserCapacity();
    edit_.door.PropertyString = terminal_.PropertyString();
    ui.Message(Text(0, "To properly save these settings be sure to also save the door record."),
               Text(0, "Critical Information"), Icon::Exclamation);
    return true;
}

bool TerminalSetupEdit::MayClose(Ui& ui) const {
    if (sent_) return true;
    // A Yes answer means stay, so the window may close only on another answer.
    return ui.MsgBox(
               Text(
                   0,
                   "If the setup for this reader is not sent to it using the 'Update Reader' button it will be impossible to program it.  Do you want to cancel exiting form?"),
               Buttons::YesNo, Icon::Question,
               Text(0, "Update Required Before Programming")) != Answer::Yes;
}

}  // namespace tessera
