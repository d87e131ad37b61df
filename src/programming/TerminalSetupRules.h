#pragma once
// The terminal setup window's rules for one Vantor door: its setup as named settings, the
// settings it shares with the terminal of reader address 1 at its TCP/IP address, sending the
// setup ("Update Reader"), keeping it in the door's settings ("Save") and leaving unsent. The
// setup's reader address is the door's, so the terminal keeps answering where it is called.

#include <optional>
#include <string>
#include <vector>

#include "model/DoorEdit.h"
#include "model/TerminalSetup.h"
#include "programming/TerminalProgramming.h"

namespace tessera {

class TerminalSetupEdit {
public:
    // The edit's door is a Vantor door whose connection fields are as the door form shows them.
    TerminalSetupEdit(clsDBConnection& connection, DoorEdit& edit);

    // Its "Reader Address" is always the door's reader address.
    const TerminalSetup& Setup() const { return setup_; }
    // False for a setting whose value comes from elsewhere: the reader address (the door's)
    // and the address-wide settings of a door that another door sets them for.
    bool Editable(std::size_t setting) const;
    // The door of reader address 1 at this terminal's TCP/IP address, which sets the
    // address-wide settings for it; empty when this door sets its own.
    const std::string& SettingDoor() const { return settingDoor_; }
    // What the window says about the address-wide settings; empty on a serial line.
    std::vector<std::string> AddressWideNotes() const;

    // The entered values, one a setting: sent to the terminal, after asking when the number
    // of user records changed. Marks the door's setup as read from the terminal.
    bool UpdateReader(readers::TerminalLink& link, Ui& ui, const std::vector<std::int64_t>& entered,
                      TerminalRetry retry = {});
    // The entered values into the door's settings (the door is stored with the door form).
    bool Save(Ui& ui, const std::vector<std::int64_t>& entered);
    // False when the person chose to stay because the setup was never sent.
    bool MayClose(Ui& ui) const;

private:
    bool Enter(const std::vector<std::int64_t>& entered);

    clsDBConnection& connection_;
    DoorEdit& edit_;
    clsDSVTR& terminal_;
    TerminalSetup setup_;
    std::optional<TerminalSetup> addressSetup_;  // the setting door's setup
    std::string settingDoor_;
    std::int64_t terminalUsers_;  // the user records the terminal keeps as far as known
    bool sent_ = false;
};

}  // namespace tessera
