/*
 * Serves the demo's simulated hand reader line and terminal line on a randomly chosen pair of
 * adjacent loopback addresses, retrying with new addresses when serving fails. It then queues
 * three hand reader events and one terminal event, all stamped with the facility's current time.
 * The generator is seeded from the process id, so demos running as different processes tend to
 * draw different networks. The successful pair stays in addresses_ for Addresses() to report, and
 * both lines are owned for the object's lifetime.
 */
#include "cli/DemoOnLineDevices.h"

#include <unistd.h>

#include <random>
#include <stdexcept>

#include "audit/TerminalEvents.h"
#include "demo/DemoSite.h"
#include "model/ReaderConnection.h"
#include "platform/Clock.h"
#include "platform/OleDate.h"

namespace tessera::cli {
namespace {

constexpr std::uint8_t kIdentityVerified = 7;
constexpr std::uint8_t kDoorForcedOpen = 13;
constexpr std::uint8_t kDoorReClosed = 52;
constexpr int kTerminalPort = 2001;
// Number of address pairs tried before the constructor gives up.
constexpr int kAttempts = 20;

readers::ZelEvent HandEvent(const readers::ZelTimeRecord& when, std::uint8_t code,
                            const std::string& id) {
    readers::ZelEvent event;
    event.time = when;
    event.code = code;
    readers::zelTextToID(id, event.id);
    return event;
}

}  // namespace

DemoOnLineDevices::DemoOnLineDevices(const clsFacility& facility) {
    std::minstd_rand pick(static_cast<unsigned>(getpid()));
    for (int attempt = 0; attempt < kAttempts && !terminals_; ++attempt) {
        const std::string network = "127.77." + std::to_string(pick() % 250 + 1) + ".";
        const unsigned host = pick() % 249 + 1;
        addresses_ = {network + std::to_string(host), network + std::to_string(host + 1)};
        try {
            readers_ = std::make_unique<sim::ServedReaderLine>(
                std::vector<int>{kDemoReaderUnit}, sim::ReaderFaults{},
                sim::LineAddress{addresses_.handReader, kHandReaderPort});
            // Made only after the reader line succeeded; terminals_ becoming set is the only thing
            // that ends the loop early.
            terminals_ = std::make_unique<sim::ServedTerminalLine>(
                std::vector<int>{kDemoReaderUnit}, sim::TerminalFaults{},
                sim::LineAddress{addresses_.terminal, kTerminalPort});
        } catch (const std::runtime_error&) {
            readers_.reset();  // taken by another program: another address
        }
    }
    // Reached after kAttempts failures, when no pair could be served.
    if (!terminals_) throw std::runtime_error("The demo could not serve its on-line devices");
    const auto now = readers::TimeRecord(FromOleDate(facility.GetClock().Now()));
    auto& units = readers_->Units();
    units.QueueEvent(kDemoReaderUnit, HandEvent(now, kIdentityVerified, kDemoHandReaderId));
    units.QueueEvent(kDemoReaderUnit, HandEvent(now, kDoorForcedOpen, "0"));
    units.QueueEvent(kDemoReaderUnit, HandEvent(now, kDoorReClosed, "0"));
    // The terminal event sits on the same unit number as the hand reader events.
    terminals_->Units().QueueEvent(kDemoReaderUnit, {now, kTerminalRequestToExit, 0});
}

}  // namespace tessera::cli
