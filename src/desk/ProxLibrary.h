/*
 * Declares the reader library as the abstract interface ProxLibrary, together with the plain
 * records it fills and takes. The library keeps a working copy of the active reader's
 * configuration. The Get and Set calls read and change that copy one record at a time, ReadCfg
 * fills it from the reader, and WriteCfg stores it back; SimulatedProxLibrary models it this way.
 * A connection is made by choosing the search type and the product, then calling USBConnect.
 * SetActDev switches which of several readers the later calls address.
 */
#pragma once
// The RF IDeas reader library (pcProx proximity and pcSwipe magnetic-stripe readers at the desk)
// as the program calls it. Every call returns nonzero for success; records are exchanged by
// reference, as the library does.

#include <cstdint>
#include <vector>

namespace tessera {

// Every field is a 16-bit integer because each one is one line of the configuration file, which is
// parsed into std::int16_t.
struct ProxIDDispParms {
    std::int16_t FACIDDelim = 0;  // character between facility code and ID
    std::int16_t ELDelim = 0;     // character at the end of the line
    std::int16_t IDDigits = 0;
    std::int16_t FACDigits = 0;
    // The defaulted equality compares member by member, so ProxConfig equality covers every field.
    bool operator==(const ProxIDDispParms&) const = default;
};

struct ProxIDDispParms2 {
    std::int16_t LeadChr0 = 0, LeadChr1 = 0, LeadChr2 = 0;
    std::int16_t LeadChrCnt = 0;
    bool operator==(const ProxIDDispParms2&) const = default;
};

struct ProxIDDispParms3 {
    std::int16_t TrailChr0 = 0, TrailChr1 = 0, TrailChr2 = 0;
    std::int16_t TrailChrCnt = 0;
    bool operator==(const ProxIDDispParms3&) const = default;
};

struct ProxLEDCtrl {
    std::int16_t AppCtrlsLED = 0, RedLEDState = 0, GrnLEDState = 0;
    bool operator==(const ProxLEDCtrl&) const = default;
};

struct ProxFlags {
    std::int16_t FixLenDsp = 0, FrcBitCntEx = 0, StripFac = 0, SndFac = 0;
    std::int16_t UseDelFac2Id = 0, NoUseELChar = 0, SndOnRx = 0, HaltKBSnd = 0;
    bool operator==(const ProxFlags&) const = default;
};

struct ProxFlags2 {
    std::int16_t UseLeadChrs = 0, DspHex = 0, WiegInvData = 0, UseInvDataF = 0;
    std::int16_t RevWiegBits = 0, BeepID = 0, RevBytes = 0;
    bool operator==(const ProxFlags2&) const = default;
};

struct ProxFlags3 {
    std::int16_t UseNumKP = 0, SndSFON = 0, SndSFFC = 0, SndSFID = 0;
    bool operator==(const ProxFlags3&) const = default;
};

struct ProxIDBitCnts {
    std::int16_t LeadParityBitCnt = 0, TrailParityBitCnt = 0, IDBitCnt = 0, TotalBitCnt = 0;
    bool operator==(const ProxIDBitCnts&) const = default;
};

struct ProxTimeParms {
    std::int16_t BitStrmTO = 0, IDHoldTO = 0, IDLockOutTm = 0;
    bool operator==(const ProxTimeParms&) const = default;
};

// Not part of ProxConfig: it is only read, never set or written to a file.
struct ProxDevType {
    std::int16_t DevType = 0;
    bool operator==(const ProxDevType&) const = default;
};

// The whole configuration of one reader.
struct ProxConfig {
    ProxIDDispParms IDDisp;
    ProxIDDispParms2 IDDisp2;
    ProxIDDispParms3 IDDisp3;
    ProxLEDCtrl LED;
    ProxFlags Flags;
    ProxFlags2 Flags2;
    ProxFlags3 Flags3;
    ProxIDBitCnts BitCnts;
    ProxTimeParms Time;
    std::int16_t LUID = 0;
    bool operator==(const ProxConfig&) const = default;
};

// Values passed to SetConnectProduct and compared against GetProduct's result.
inline constexpr std::int16_t kProductPcProx = 1;
inline constexpr std::int16_t kProductPcSwipe = 2;
// Track-enable values used with pcSwipeGetTrackEnables and pcSwipeSetTrackEnables.
inline constexpr std::int16_t kTrack2Only = 2;
inline constexpr std::int16_t kTracks2And3 = 3;

class ProxLibrary {
public:
    virtual ~ProxLibrary() = default;

    // Called before connecting; its result is not used by ProxReaderSetup.
    virtual std::int32_t GetLastLibErr() = 0;
    virtual std::int16_t SetDevTypeSrch(std::int16_t type) = 0;
    virtual std::int16_t SetConnectProduct(std::int16_t product) = 0;
    // On return deviceId holds the identifier of the reader found.
    virtual std::int16_t USBConnect(std::int32_t& deviceId) = 0;
    // Unlike the success-flag calls, GetProduct, GetDevCnt, GetActDev, GetLUID and
    // pcSwipeGetTrackEnables return the value asked for. ProxReaderSetup compares it, loops over
    // it, or restores the active reader from it.
    virtual std::int16_t GetProduct() = 0;
    virtual std::int16_t GetFWVersion(std::int16_t& major, std::int16_t& minor) = 0;
    virtual std::int16_t ResetFactoryDflts() = 0;
    virtual std::int16_t WriteCfg() = 0;
    virtual std::int16_t ReadCfg() = 0;
    virtual std::int16_t pcSwipeGetTrackEnables() = 0;
    virtual std::int16_t pcSwipeSetTrackEnables(std::int16_t tracks) = 0;
    virtual std::int16_t GetDevCnt() = 0;
    virtual std::int16_t GetActDev() = 0;
    // Later Get, Set, ReadCfg and WriteCfg calls address the reader at this index.
    virtual std::int16_t SetActDev(std::int16_t index) = 0;
    virtual std::int16_t GetLUID() = 0;
    virtual std::int16_t SetLUID(std::int16_t luid) = 0;

    // Each Get fills the caller's record from the working copy. ReadCfg must come first for the
    // values to be the reader's own.
    virtual std::int16_t GetIDDispParms(ProxIDDispParms& record) = 0;
    virtual std::int16_t GetIDDispParms2(ProxIDDispParms2& record) = 0;
    virtual std::int16_t GetIDDispParms3(ProxIDDispParms3& record) = 0;
    virtual std::int16_t GetLEDCtrl(ProxLEDCtrl& record) = 0;
    virtual std::int16_t GetFlags(ProxFlags& record) = 0;
    virtual std::int16_t GetFlags2(ProxFlags2& record) = 0;
    virtual std::int16_t GetFlags3(ProxFlags3& record) = 0;
    virtual std::int16_t GetIDBitCnts(ProxIDBitCnts& record) = 0;
    virtual std::int16_t GetTimeParms(ProxTimeParms& record) = 0;
    virtual std::int16_t rf_GetDevType(ProxDevType& record) = 0;

    // The Set calls take non-const references because the library's interface does.
    // ProxReaderSetup therefore passes copies, so its loaded configuration is not exposed to
    // changes. A Set reaches the reader only through a later WriteCfg.
    virtual std::int16_t SetIDDispParms(ProxIDDispParms& record) = 0;
    virtual std::int16_t SetIDDispParms2(ProxIDDispParms2& record) = 0;
    virtual std::int16_t SetIDDispParms3(ProxIDDispParms3& record) = 0;
    virtual std::int16_t SetLEDCtrl(ProxLEDCtrl& record) = 0;
    virtual std::int16_t SetFlags(ProxFlags& record) = 0;
    virtual std::int16_t SetFlags2(ProxFlags2& record) = 0;
    virtual std::int16_t SetFlags3(ProxFlags3& record) = 0;
    virtual std::int16_t SetIDBitCnts(ProxIDBitCnts& record) = 0;
    virtual std::int16_t SetTimeParms(ProxTimeParms& record) = 0;

    // The card being presented: its bytes, least significant first; returns the bit count,
    // 0 when no card is there.
    virtual std::int16_t GetActiveID(std::vector<std::uint8_t>& buffer) = 0;
    virtual std::int16_t USBDisconnect() = 0;
};

}  // namespace tessera
