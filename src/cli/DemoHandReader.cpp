/*
 * Serves a simulated hand reader line for the single demo unit, queues three events stamped with
 * the facility clock's current time, and programs the demo's on-line doors through network hand
 * reader and terminal links. Events are queued once, at construction; Program can then be called
 * with the doors to program and returns those it programmed.
 */
#include "cli/DemoHandReader.h"

#include "demo/DemoSite.h"
#include "platform/Clock.h"
#include "platform/OleDate.h"
#include "programming/OnLineProgramming.h"
#include "readers/NetworkHandReaderLink.h"
#include "readers/NetworkTerminalLink.h"

namespace tessera::cli {
namespace {

constexpr std::uint8_t kIdentityVerified = 7;
constexpr std::uint8_t kDoorForcedOpen = 13;
constexpr std::uint8_t kDoorReClosed = 52;

// Packs one simulated event: the civil time becomes the reader's time record, and zelTextToID puts
// the id text into the event's id field.
readers::ZelEvent Event(const CivilDateTime& when, std::uint8_t code, const std::string& id) {
    readers::ZelEvent event;
    event.time = readers::TimeRecord(when);
    event.code = code;
    readers::zelTextToID(id, event.id);
    return event;
}

}  // namespace

DemoHandReader::DemoHandReader(const clsFacility& facility) : line_({kDemoReaderUnit}) {
    const CivilDateTime now = FromOleDate(facility.GetClock().Now());
    // All three events share one timestamp and queue in this order: verified identity, door forced
    // open, door closed again.
    line_.Units().QueueEvent(Event(now, kIdentityVerified, kDemoHandReaderId));
    line_.Units().QueueEvent(Event(now, kDoorForcedOpen, "0"));
    line_.Units().QueueEvent(Event(now, kDoorReClosed, "0"));
}

std::vector<std::int32_t> DemoHandReader::Program(clsDBConnection& connection, Ui& ui,
                                                  const std::vector<std::int32_t>& doors) {
    // Fresh links are made on each call and handed together to ProgramOnLineDoors, whose result is
    // returned unchanged.
    readers::NetworkHandReaderLink handReaders;
    readers::NetworkTerminalLink terminals;
    return ProgramOnLineDoors(connection, ui, doors, {handReaders, terminals});
}

}  // namespace tessera::cli
