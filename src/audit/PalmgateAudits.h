#pragma once
// Palmgate QM audit files (*.Jnn, binary): a 102-byte header, then 18-byte records of time,
// event code and a ten-digit user ID packed two digits a byte.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audit/AuditEntry.h"
#include "audit/AuditProcessor.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"

namespace tessera {

struct PalmgateRecord {
    int code = 0;
    std::optional<std::string> userId;  // decimal, no leading zeros; nullopt when not digits
    std::optional<OleDate> date;        // nullopt when not a real moment
};

// Hand reader event codes from 52 on come only from the on-line monitor.
inline constexpr int kFirstMonitorOnlyCode = 52;

// Ten digits packed two a byte as a decimal without leading zeros ("0" for none); nullopt
// when a half-byte is not a digit.
std::optional<std::string> PackedDigits(std::string_view bytes);

enum class HandEventFate { Kept, Masked, Bad };
// One hand reader event of the door as an audit entry: dropped when AuditsToSave masks its
// code; bad when its code is not below codeLimit, it has no date, or an Identity Verified
// event has no user ID. Identity Verified is stored under the owner's name (the caller builds
// the processor's Palmgate history first).
HandEventFate ResolveHandEvent(clsAuditProcessor& processor, const clsFacility& facility,
                               std::int32_t door, const PalmgateRecord& record, int codeLimit,
                               AuditEntry& entry);

// (length - 120) / 18 records: a file shorter than 138 bytes holds none.
std::size_t PalmgateRecordCount(std::size_t fileLength);
std::vector<PalmgateRecord> ReadPalmgateRecords(std::string_view bytes);

// One file: the entries kept by AuditsToSave are stored and the file set aside; a file whose
// entries could not be stored stays for the next collection.
AuditFileResult ResolvePalmgateQMAudits(clsDBConnection& connection, Ui& ui,
                                        const std::filesystem::path& file);
// Every Palmgate QM audit file of the facility in the export folder.
std::vector<AuditFileResult> StorePGQMAudits(clsDBConnection& connection, Ui& ui);

}  // namespace tessera
