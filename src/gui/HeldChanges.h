#pragma once
// What a form stores while it is open (a new person saved so a credential can be added, the
// credentials added or removed) is held uncommitted until the form's OK, so that its Cancel
// undoes it all. Meanwhile nothing else of the window's thread writes to the facility: what
// it stored would be undone with the form's changes.

#include <optional>

#include "store/NestedTransaction.h"

namespace tessera::gui {

class HeldChanges {
public:
    explicit HeldChanges(clsDBConnection& connection);
    ~HeldChanges();
    HeldChanges(const HeldChanges&) = delete;
    HeldChanges& operator=(const HeldChanges&) = delete;

    // Commits what is held so far and goes on holding what follows (the form's OK).
    void Keep();
    // Undoes what is held and holds no more (the form closing).
    void Undo();
    // True while a form holds changes or a long run has the facility: work a timer would do
    // on the facility waits for its next turn.
    static bool FacilityBusy();

private:
    clsDBConnection& connection_;
    std::optional<NestedTransaction> held_;
};

}  // namespace tessera::gui
