/*
 * Maps a door type code to a new settings object of the matching class, owned by the caller. Codes
 * without their own case share the QM lock's class.
 */
#include "catalog/DeviceSpecFactory.h"

#include "base/Facility.h"
#include "catalog/DeviceTypes.h"
#include "catalog/HandReaderSpecs.h"
#include "catalog/MechanicalSpec.h"
#include "catalog/OfflineLockSpecs.h"
#include "catalog/TarnexSpec.h"
#include "catalog/TerminalSpec.h"

namespace tessera {

std::unique_ptr<clsDeviceSpec> MakeDeviceSpec(std::int32_t DeviceType,
                                              const clsFacility& facility) {
    // Each call builds a fresh object, so edits to one door's PropertyString never reach another
    // door's.
    switch (DeviceType) {
        case kTarnexLock:
            return std::make_unique<clsDSTNX>();
        case kPalmgateII:
            return std::make_unique<clsDSZEL>();
        case kPalmgateQM:
            return std::make_unique<clsDSPGC>();
        case kVantor:
            return std::make_unique<clsDSVTR>();
        case kMechanical:
            return std::make_unique<clsDSMEC>();
        case kDV1800:
            // Only the two deadbolt types take a facility setting, and that setting is DisableLNL.
            return std::make_unique<clsDSQMDB>(facility.DisableLNL);
        case kDV900:
            return std::make_unique<clsDSDV900>(facility.DisableLNL);
        case kRL410:
            return std::make_unique<clsRL410>();
        case kKP310:
            return std::make_unique<clsKP310>();
        case kTR7000:
            return std::make_unique<clsTR7000>();
        case kRL411:
            return std::make_unique<clsRL411>();
        case kKP320:
            return std::make_unique<clsKP320>();
        default:
            // Every code not listed above, the QM lock's included, falls through to here.
            return std::make_unique<clsDSQLS>();
    }
}

}  // namespace tessera
