#pragma once
// A stand-in for the maker's reader library, for tests and the demo: the readers attached are
// given, every call is recorded, the configuration written is kept per reader, and a card is
// presented on demand.

#include <set>
#include <string>
#include <vector>

#include "desk/ProxLibrary.h"

namespace tessera {

struct SimulatedProxReader {
    std::int16_t product = kProductPcProx;
    std::int16_t tracks = kTracks2And3;  // pcSwipe only
    ProxConfig config;                    // as stored in the reader
    std::int16_t fwMajor = 1;
    std::int16_t fwMinor = 0;
};

class SimulatedProxLibrary : public ProxLibrary {
public:
    explicit SimulatedProxLibrary(std::vector<SimulatedProxReader> readers = {});

    // The calls in order, e.g. "SetConnectProduct(2)", "USBConnect", "WriteCfg".
    const std::vector<std::string>& Calls() const { return calls_; }
    const std::vector<SimulatedProxReader>& Readers() const { return readers_; }
    // The named call returns 0 from now on.
    void Fail(const std::string& call) { failing_.insert(call); }
    // The card's bits as "0"/"1", first bit first, as the connected reader sees it; empty takes
    // the card away.
    void PresentCard(std::string bits) { card_ = std::move(bits); }

    std::int32_t GetLastLibErr() override;
    std::int16_t SetDevTypeSrch(std::int16_t type) override;
    std::int16_t SetConnectProduct(std::int16_t product) override;
    std::int16_t USBConnect(std::int32_t& deviceId) override;
    std::int16_t GetProduct() override;
    std::int16_t GetFWVersion(std::int16_t& major, std::int16_t& minor) override;
    std::int16_t ResetFactoryDflts() override;
    std::int16_t WriteCfg() override;
    std::int16_t ReadCfg() override;
    std::int16_t pcSwipeGetTrackEnables() override;
    std::int16_t pcSwipeSetTrackEnables(std::int16_t tracks) override;
    std::int16_t GetDevCnt() override;
    std::int16_t GetActDev() override;
    std::int16_t SetActDev(std::int16_t index) override;
    std::int16_t GetLUID() override;
    std::int16_t SetLUID(std::int16_t luid) override;

    std::int16_t GetIDDispParms(ProxIDDispParms& record) override;
    std::int16_t GetIDDispParms2(ProxIDDispParms2& record) override;
    std::int16_t GetIDDispParms3(ProxIDDispParms3& record) override;
    std::int16_t GetLEDCtrl(ProxLEDCtrl& record) override;
    std::int16_t GetFlags(ProxFlags& record) override;
    std::int16_t GetFlags2(ProxFlags2& record) override;
    std::int16_t GetFlags3(ProxFlags3& record) override;
    std::int16_t GetIDBitCnts(ProxIDBitCnts& record) override;
    std::int16_t GetTimeParms(ProxTimeParms& record) override;
    std::int16_t rf_GetDevType(ProxDevType& record) override;

    std::int16_t SetIDDispParms(ProxIDDispParms& record) override;
    std::int16_t SetIDDispParms2(ProxIDDispParms2& record) override;
    std::int16_t SetIDDispParms3(ProxIDDispParms3& record) override;
    std::int16_t SetLEDCtrl(ProxLEDCtrl& record) override;
    std::int16_t SetFlags(ProxFlags& record) override;
    std::int16_t SetFlags2(ProxFlags2& record) override;
    std::int16_t SetFlags3(ProxFlags3& record) override;
    std::int16_t SetIDBitCnts(ProxIDBitCnts& record) override;
    std::int16_t SetTimeParms(ProxTimeParms& record) override;

    std::int16_t GetActiveID(std::vector<std::uint8_t>& buffer) override;
    std::int16_t USBDisconnect() override;

private:
    // Records the call; its result: 0 when failing or no reader is active, else 1.
    std::int16_t Call(const std::string& call, bool needsReader = true);
    SimulatedProxReader* Active();
    template <typename Record>
    std::int16_t Get(const char* call, Record& record, const Record& held);
    template <typename Record>
    std::int16_t Set(const char* call, Record& held, const Record& record);

    std::vector<SimulatedProxReader> readers_;
    std::vector<std::string> calls_;
    std::set<std::string> failing_;
    std::string card_;
    std::int16_t product_ = 0;  // the family the next connect looks for
    int active_ = -1;
    ProxConfig held_;  // the library's copy of the active reader's configuration
};

}  // namespace tessera
