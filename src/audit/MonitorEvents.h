#pragma once
// Storing the events the hand reader monitor appended to its events file. The file is
// renamed away first, so the monitor starts a new one meanwhile; the renamed file goes only
// once its events are committed, and one left by an interrupted run is stored first.

#include <cstddef>
#include <optional>

#include "audit/AuditEntry.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"

namespace tessera {

// Events stored at a time while a file is read, so that a file of any size takes little
// memory; all of a file's events still commit together.
inline constexpr std::size_t kMonitorEventsPerStore = 20000;

// Each line is matched to its door by its reader fields and stored as a hand reader event
// (masked codes dropped, duplicates counted and not stored again). Lines that cannot be read
// or name no on-line door are skipped and logged. nullopt when there was nothing to store.
std::optional<AuditFileResult> StoreMonitorEvents(clsDBConnection& connection, Ui& ui);

}  // namespace tessera
