/*
 * Models the reader library over a fixed list of readers. USBConnect picks the first reader of the
 * product chosen by SetConnectProduct. held_ is the library's working copy, and each reader's
 * config is what WriteCfg stored into it. Every call but GetLastLibErr goes through Call, which
 * records it in calls_ and decides success: a call fails when its name was passed to Fail or, for
 * calls that need a reader, when none is active. Get and Set copy a record only on success, so a
 * failing call leaves both sides unchanged.
 */
#include "desk/SimulatedProxLibrary.h"

#include <utility>

namespace tessera {

SimulatedProxLibrary::SimulatedProxLibrary(std::vector<SimulatedProxReader> readers)
    : readers_(std::move(readers)) {}

// Failure is matched on the name before '(', so Fail("SetActDev") covers SetActDev(0),
// SetActDev(1) and so on. Calls that need no reader pass needsReader false: SetDevTypeSrch,
// SetConnectProduct, GetDevCnt, GetActDev and USBDisconnect.
std::int16_t SimulatedProxLibrary::Call(const std::string& call, bool needsReader) {
    calls_.push_back(call);
    const std::string name = call.substr(0, call.find('('));
    return failing_.count(name) || (needsReader && !Active()) ? 0 : 1;
}

// Returns null when no reader is active. The methods below dereference it only after a Call that
// needs a reader has succeeded, which guarantees a reader is active.
SimulatedProxReader* SimulatedProxLibrary::Active() {
    return active_ >= 0 ? &readers_[static_cast<std::size_t>(active_)] : nullptr;
}

template <typename Record>
std::int16_t SimulatedProxLibrary::Get(const char* call, Record& record, const Record& held) {
    const std::int16_t result = Call(call);
    if (result) record = held;
    return result;
}

template <typename Record>
std::int16_t SimulatedProxLibrary::Set(const char* call, Record& held, const Record& record) {
    const std::int16_t result = Call(call);
    if (result) held = record;
    return result;
}

// Recorded without going through Call, so Fail has no effect on it and it always returns 0.
std::int32_t SimulatedProxLibrary::GetLastLibErr() {
    calls_.push_back("GetLastLibErr");
    return 0;
}

std::int16_t SimulatedProxLibrary::SetDevTypeSrch(std::int16_t type) {
    return Call("SetDevTypeSrch(" + std::to_string(type) + ")", false);
}

std::int16_t SimulatedProxLibrary::SetConnectProduct(std::int16_t product) {
    product_ = product;
    return Call("SetConnectProduct(" + std::to_string(product) + ")", false);
}

// Clears the active reader before searching, so connecting for a product no reader has leaves none
// active and the call fails. deviceId is the 1-based index, or 0 when nothing is found. For
// example, readers {pcSwipe, pcProx} with product 1 make index 1 active and set deviceId to 2.
std::int16_t SimulatedProxLibrary::USBConnect(std::int32_t& deviceId) {
    active_ = -1;
    for (std::size_t i = 0; i < readers_.size() && active_ < 0; ++i) {
        if (readers_[i].product == product_) active_ = static_cast<int>(i);
    }
    deviceId = active_ + 1;
    return Call("USBConnect");
}

std::int16_t SimulatedProxLibrary::GetProduct() {
    return Call("GetProduct") ? Active()->product : 0;
}

std::int16_t SimulatedProxLibrary::GetFWVersion(std::int16_t& major, std::int16_t& minor) {
    if (!Call("GetFWVersion")) return 0;
    major = Active()->fwMajor;
    minor = Active()->fwMinor;
    return 1;
}

std::int16_t SimulatedProxLibrary::ResetFactoryDflts() {
    const std::int16_t result = Call("ResetFactoryDflts");
    // Only held_ is reset; the reader keeps its config until WriteCfg.
    if (result) held_ = ProxConfig{};
    return result;
}

std::int16_t SimulatedProxLibrary::WriteCfg() {
    const std::int16_t result = Call("WriteCfg");
    // Success implies an active reader, so Active() is not null here.
    if (result) Active()->config = held_;
    return result;
}

std::int16_t SimulatedProxLibrary::ReadCfg() {
    const std::int16_t result = Call("ReadCfg");
    if (result) held_ = Active()->config;
    return result;
}

std::int16_t SimulatedProxLibrary::pcSwipeGetTrackEnables() {
    return Call("pcSwipeGetTrackEnables") ? Active()->tracks : 0;
}

std::int16_t SimulatedProxLibrary::pcSwipeSetTrackEnables(std::int16_t tracks) {
    const std::int16_t result = Call("pcSwipeSetTrackEnables(" + std::to_string(tracks) + ")");
    if (result) Active()->tracks = tracks;
    return result;
}

// Counts every reader given, connected or not, and returns that count even when Fail names this
// call.
std::int16_t SimulatedProxLibrary::GetDevCnt() {
    Call("GetDevCnt", false);
    return static_cast<std::int16_t>(readers_.size());
}

// Returns -1 when nothing is active.
std::int16_t SimulatedProxLibrary::GetActDev() {
    Call("GetActDev", false);
    return static_cast<std::int16_t>(active_);
}

// An out-of-range index, including -1, leaves the active reader as it was. The call still succeeds
// whenever some reader is active.
std::int16_t SimulatedProxLibrary::SetActDev(std::int16_t index) {
    if (index >= 0 && static_cast<std::size_t>(index) < readers_.size()) active_ = index;
    return Call("SetActDev(" + std::to_string(index) + ")");
}

// Reads held_, so it reflects the last ReadCfg, SetLUID or reset rather than the reader directly.
std::int16_t SimulatedProxLibrary::GetLUID() { return Call("GetLUID") ? held_.LUID : 0; }

std::int16_t SimulatedProxLibrary::SetLUID(std::int16_t luid) {
    const std::int16_t result = Call("SetLUID(" + std::to_string(luid) + ")");
    if (result) held_.LUID = luid;
    return result;
}

std::int16_t SimulatedProxLibrary::GetIDDispParms(ProxIDDispParms& r) {
    return Get("GetIDDispParms", r, held_.IDDisp);
}
std::int16_t SimulatedProxLibrary::GetIDDispParms2(ProxIDDispParms2& r) {
    return Get("GetIDDispParms2", r, held_.IDDisp2);
}
std::int16_t SimulatedProxLibrary::GetIDDispParms3(ProxIDDispParms3& r) {
    return Get("GetIDDispParms3", r, held_.IDDisp3);
}
std::int16_t SimulatedProxLibrary::GetLEDCtrl(ProxLEDCtrl& r) {
    return Get("GetLEDCtrl", r, held_.LED);
}
std::int16_t SimulatedProxLibrary::GetFlags(ProxFlags& r) { return Get("GetFlags", r, held_.Flags); }
std::int16_t SimulatedProxLibrary::GetFlags2(ProxFlags2& r) {
    return Get("GetFlags2", r, held_.Flags2);
}
std::int16_t SimulatedProxLibrary::GetFlags3(ProxFlags3& r) {
    return Get("GetFlags3", r, held_.Flags3);
}
std::int16_t SimulatedProxLibrary::GetIDBitCnts(ProxIDBitCnts& r) {
    return Get("GetIDBitCnts", r, held_.BitCnts);
}
std::int16_t SimulatedProxLibrary::GetTimeParms(ProxTimeParms& r) {
    return Get("GetTimeParms", r, held_.Time);
}
std::int16_t SimulatedProxLibrary::rf_GetDevType(ProxDevType& r) {
    const std::int16_t result = Call("rf_GetDevType");
    // The device type reported is the active reader's product value.
    if (result) r.DevType = Active()->product;
    return result;
}

std::int16_t SimulatedProxLibrary::SetIDDispParms(ProxIDDispParms& r) {
    return Set("SetIDDispParms", held_.IDDisp, r);
}
std::int16_t SimulatedProxLibrary::SetIDDispParms2(ProxIDDispParms2& r) {
    return Set("SetIDDispParms2", held_.IDDisp2, r);
}
std::int16_t SimulatedProxLibrary::SetIDDispParms3(ProxIDDispParms3& r) {
    return Set("SetIDDispParms3", held_.IDDisp3, r);
}
std::int16_t SimulatedProxLibrary::SetLEDCtrl(ProxLEDCtrl& r) {
    return Set("SetLEDCtrl", held_.LED, r);
}
std::int16_t SimulatedProxLibrary::SetFlags(ProxFlags& r) { return Set("SetFlags", held_.Flags, r); }
std::int16_t SimulatedProxLibrary::SetFlags2(ProxFlags2& r) {
    return Set("SetFlags2", held_.Flags2, r);
}
std::int16_t SimulatedProxLibrary::SetFlags3(ProxFlags3& r) {
    return Set("SetFlags3", held_.Flags3, r);
}
std::int16_t SimulatedProxLibrary::SetIDBitCnts(ProxIDBitCnts& r) {
    return Set("SetIDBitCnts", held_.BitCnts, r);
}
std::int16_t SimulatedProxLibrary::SetTimeParms(ProxTimeParms& r) {
    return Set("SetTimeParms", held_.Time, r);
}

// The buffer is sized and zeroed before the failure check, so a failing call returns 0 and leaves
// a zeroed buffer. Bit positions count back from the end of the string: for "1011", byte 0 becomes
// 0x0B and the result is 4. An empty card gives an empty buffer and 0.
std::int16_t SimulatedProxLibrary::GetActiveID(std::vector<std::uint8_t>& buffer) {
    buffer.assign((card_.size() + 7) / 8, 0);
    if (!Call("GetActiveID")) return 0;
    for (std::size_t i = 0; i < card_.size(); ++i) {
        const std::size_t bit = card_.size() - 1 - i;  // the last bit is bit 0
        if (card_[i] == '1') buffer[bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
    }
    return static_cast<std::int16_t>(card_.size());
}

std::int16_t SimulatedProxLibrary::USBDisconnect() {
    const std::int16_t result = Call("USBDisconnect", false);
    // The active reader is cleared even when the call is set to fail.
    active_ = -1;
    return result;
}

}  // namespace tessera
