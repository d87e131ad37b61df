#pragma once
// Palmgate QM audit files (*.Jnn, binary): a 102-byte header, then 18-byte records of time,
// event code and a ten-digit user ID packed two digits a byte.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audit/AuditEntry.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"

namespace tessera {

struct PalmgateRecord {
    int code = 0;
    std::optional<std::string> userId;  // decimal, no leading zeros; nullopt when not digits
    std::optional<OleDate> date;        // nullopt when not a date
};

// (length - 120) / 18 records: a file shorter than 138 bytes holds none.
std::size_t PalmgateRecordCount(std::size_t fileLength);
std::vector<PalmgateRecord> ReadPalmgateRecords(std::string_view bytes);

// One file: the entries kept by AuditsToSave are stored and the file deleted; a file whose
// entries could not be stored stays for the next collection.
AuditFileResult ResolvePalmgateQMAudits(clsDBConnection& connection, Ui& ui,
                                        const std::filesystem::path& file);
// Every Palmgate QM audit file of the facility in the export folder.
std::vector<AuditFileResult> StorePGQMAudits(clsDBConnection& connection, Ui& ui);

}  // namespace tessera
