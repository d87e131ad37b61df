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
// (masked codes dropped, duplicates counted and not stored again). A line whose reader no door
// has is kept in MonitorFiles::kept and stored once a door has it; an unreadable line is
// counted, logged and kept there too, never to be read as an event. The person is told what
// was newly kept and where. nullopt when there was nothing to store or keep.
std::optional<AuditFileResult> StoreMonitorEvents(clsDBConnection& connection, Ui& ui);

}  // namespace tessera
