/*
 * Keeps one nested transaction open for each living HeldChanges and counts those objects in a
 * file-wide counter, so FacilityBusy can tell timers that a form holds uncommitted changes.
 */
#include "gui/HeldChanges.h"

#include "gui/BackgroundRun.h"
#include "store/DBConnection.h"

namespace tessera::gui {
namespace {

int holding = 0;

}  // namespace

HeldChanges::HeldChanges(clsDBConnection& connection)
    : connection_(connection), held_(std::in_place, connection) {
    ++holding;
}

HeldChanges::~HeldChanges() { Undo(); }

void HeldChanges::Keep() {
    if (!held_) return;
    held_->commit();
    // A fresh transaction is opened at once, so the object goes on holding and the count stays the
    // same.
    held_.emplace(connection_);
}

void HeldChanges::Undo() {
    if (!held_) return;
    // On a closed connection the transaction is abandoned before it is dropped.
    if (!connection_.IsOpen()) held_->Abandon();  // a facility closed at a stop signal
    held_.reset();
    // Reached only while held_ is set, so the counter drops once per object even though the
    // destructor calls Undo again.
    --holding;
}

bool HeldChanges::FacilityBusy() { return holding > 0 || BackgroundRunActive(); }

}  // namespace tessera::gui
