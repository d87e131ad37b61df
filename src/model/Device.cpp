/*
 * Reads, saves and deletes doors through the door store, and keeps for each door a lock-type
 * settings object that holds its PropertyString in parsed form. LockSpec builds that object
 * lazily, and a reload or a type change drops it, so it is rebuilt from the stored string on next
 * use. clsDevices keeps door counts per type code in a 15-slot array; these feed the facility's
 * keypad flags. The free functions delete a door or refresh those flags after the store has
 * changed.
 */
#include "model/Device.h"

#include <algorithm>

#include "base/Texts.h"
#include "catalog/DeviceSpecFactory.h"
#include "catalog/DeviceTypes.h"
#include "catalog/TarnexSpec.h"
#include "store/DoorStore.h"
#include "store/TarnexGlobalIds.h"

namespace tessera {

clsDeviceSpec& clsDevice::LockSpec() {
    if (!spec_) {
        spec_ = MakeDeviceSpec(DevType, connection_.get().Facility());
        // An empty string leaves the defaults that MakeDeviceSpec gave the type.
        if (!PropertyString.empty()) spec_->SetPropertyString(PropertyString);
    }
    return *spec_;
}

void clsDevice::ResetSpec() { spec_.reset(); }

Status clsDevice::UpdateFromDB(std::int32_t DoorID) {
    DeviceRecord record;
    const Status status = DoorStore(connection_).GetDevice(DoorID, record);
    if (status != kSuccess) return status;
    // Only the record part is overwritten and the connection stays. Dropping the settings object
    // next makes LockSpec parse the new PropertyString.
    static_cast<DeviceRecord&>(*this) = record;
    spec_.reset();
    return kSuccess;
}

Status clsDevice::Save() {
    // The settings object may have been edited, so its string is copied back before storing. If it
    // was never used, LockSpec builds it first.
    PropertyString = LockSpec().PropertyString();
    Status status = DoorStore(connection_).SaveDevice(*this);
    auto* tarnex = dynamic_cast<clsDSTNX*>(&LockSpec());
    // A second save happens only when the first succeeded, the door is a Tarnex lock whose
    // settings object is a clsDSTNX, and its global UID is still 0.
    if (status != kSuccess || DevType != kTarnexLock || !tarnex || tarnex->GlobalUID() != 0)
        return status;
    std::int32_t uid = 0;
    // If the number cannot be had, the first save's status is kept and the UID stays 0, so a later
    // Save asks again.
    if (TarnexGlobalIds().GetNewGlobalUID(connection_.get().Facility(), ID, uid) == kSuccess) {
        tarnex->SetGlobalUID(uid);
        PropertyString = tarnex->PropertyString();
        status = DoorStore(connection_).SaveDevice(*this);
    }
    return status;
}

Status clsDevice::Delete() { return DoorStore(connection_).DeleteDevice(ID); }

std::string clsDevice::GetInfoForTextBoxDisplay() const {
    std::string info = Text(0, "Device Name") + ": " + Name;
    // Lines are separated by CR LF. Name and Programmed always appear, while Group and Notes are
    // left out when empty.
    if (!GroupName.empty()) info += "\r\n" + Text(0, "Group") + ": " + GroupName;
    info += "\r\n" + Text(0, "Programmed") + ": " + (Programmed ? "True" : "False");
    if (!Notes.empty()) info += "\r\n" + Text(0, "Notes") + ": " + Notes;
    return info;
}

Status clsDevices::UpdateFromDB(std::int32_t GetDeviceType, bool GetOnlyQty) {
    // Every type code from 1 to 14 is counted, even when the list holds one type, so
    // GetDeviceTypeQty and the keypad flags always see all types.
    for (std::int32_t type = 1; type <= 14; ++type) {
        std::vector<std::int32_t> doors;
        const Status status = DoorStore(connection_).GetDoorUIDsByType(type, doors);
        if (status != kSuccess) return status;
        quantities_[type] = static_cast<std::int32_t>(doors.size());
    }
    // With GetOnlyQty the door list keeps whatever it held before.
    if (GetOnlyQty) return kSuccess;
    std::vector<DeviceRecord> records;
    const Status status = DoorStore(connection_).GetAllDevices(records, GetDeviceType);
    if (status != kSuccess) return status;
    devices_.clear();
    // Each door shares this object's connection, and its settings object is built on first use.
    for (const auto& record : records) devices_.emplace_back(connection_, record);
    return kSuccess;
}

Status clsDevices::GetDeviceTypeQty(std::int32_t inDeviceType, std::int32_t& outQty) const {
    // Codes outside 1 to 14 give errNotFound and leave outQty unchanged; slot 0 is never read.
    if (inDeviceType < 1 || inDeviceType > 14) return errNotFound;
    outQty = quantities_[inDeviceType];
    return kSuccess;
}

Status clsDevices::FindDoorByNumber(std::int32_t DoorNumber, std::int32_t& DoorIndex) const {
    for (std::size_t i = 0; i < devices_.size(); ++i) {
        // A linear search on ID. DoorIndex is a position in the current list, good until the next
        // UpdateFromDB, and it is untouched when nothing matches.
        if (devices_[i].ID == DoorNumber) {
            DoorIndex = static_cast<std::int32_t>(i);
            return kSuccess;
        }
    }
    return errNotFound;
}

Status clsDevices::CountDoorsRequireProgramming(std::int32_t& count) {
    return DoorStore(connection_).GetDeviceToProgQty(count);
}

void clsDevices::UpdateKeypadsInUse(clsFacility& facility) const {
    // True as soon as one listed type has at least one door.
    const auto any = [&](std::initializer_list<std::int32_t> types) {
        for (const std::int32_t type : types) {
            if (quantities_[type] > 0) return true;
        }
        return false;
    };
    facility.SixDigitKeypadInUse = any({kVantor, kQMLock, kDV1800, kDV900});
    facility.TwelveDigitKeypadInUse =
        any({kRL410, kRL411, kKP310, kKP320, kTR7000, kPalmgateQM, kPalmgateII});
    // Use12BtnKpd always mirrors the twelve-digit flag.
    facility.Use12BtnKpd = facility.TwelveDigitKeypadInUse;
}

Status RefreshKeypadsInUse(clsDBConnection& connection, clsFacility& facility) {
    clsDevices doors(connection);
    // Counts only; the door list itself is not read.
    if (const Status counted = doors.UpdateFromDB(0, true); counted != kSuccess) return counted;
    doors.UpdateKeypadsInUse(facility);
    return kSuccess;
}

Status DeleteDoor(std::int32_t DoorNumber, clsDBConnection& connection, clsFacility& facility) {
    const Status deleted = DoorStore(connection).DeleteDevice(DoorNumber);
    if (deleted != kSuccess) return deleted;
    return RefreshKeypadsInUse(connection, facility);
}

Status DeleteDoorAsking(std::int32_t DoorNumber, clsDBConnection& connection, clsFacility& facility,
                        Ui& ui) {
    if (ui.MsgBox(Text(0, "Are you sure?"), Buttons::YesNoDestroys, Icon::Question,
                  Text(0, "Deletions Cannot Be Undone")) != Answer::Yes) {
        // A declined question returns 0 without touching the store or the facility.
        return 0;
    }
    return DeleteDoor(DoorNumber, connection, facility);
}

std::int32_t UserCapacityLimit(clsDevice& door, const clsFacility& facility) {
    // The larger of a fresh settings object's default and the door's own capacity. For example, a
    // type default of 1000 and a stored 2000 gives 2000.
    return std::max(MakeDeviceSpec(door.DevType, facility)->UserCapacity(),
                    door.LockSpec().UserCapacity());
}

}  // namespace tessera
