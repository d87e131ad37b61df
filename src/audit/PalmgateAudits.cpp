/*
 * Reads Palmgate QM audit files: records are cut from fixed offsets after the header and decoded
 * into a code, a packed user ID and a date, then each passes through ResolveHandEvent, which the
 * monitor's event storing also calls. Kept entries are stored in one StoreAuditArray call, after
 * which the file is set aside until the facility is stored; a failed store leaves it in the export
 * folder.
 */
#include "audit/PalmgateAudits.h"

#include "audit/AuditDate.h"
#include "audit/AuditFileNames.h"
#include "audit/AuditMask.h"
#include "audit/AuditProcessor.h"
#include "audit/CollectedAudits.h"
#include "base/HandEventTexts.h"
#include "base/Texts.h"
#include "platform/Files.h"

namespace tessera {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kHeaderBytes = 102;
constexpr std::size_t kRecordBytes = 18;
constexpr int kIdentityVerified = 7;
const std::string kLog = "modPGQM.ResolvePalmgateQMAudits: ";

std::string TwoDigits(unsigned char value) {
    // Values above 99 are not cut: 7 gives "07", 123 gives "123".
    return (value < 10 ? "0" : "") + std::to_string(value);
}

PalmgateRecord DecodeRecord(std::string_view record) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(record[i]); };
    // Time text from bytes 3, 2 and 1, then date text from bytes 5, 4 and 6, each as two digits;
    // AuditMomentOfText decides whether it names a moment.
    const std::string when = TwoDigits(byte(3)) + ":" + TwoDigits(byte(2)) + ":" +
                             TwoDigits(byte(1)) + " " + TwoDigits(byte(5)) + "/" +
                             TwoDigits(byte(4)) + "/" + TwoDigits(byte(6));
    return {byte(7), PackedDigits(record.substr(8, 5)), AuditMomentOfText(when)};
}

}  // namespace

std::optional<std::string> PackedDigits(std::string_view bytes) {
    std::string digits;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        // Each byte holds two decimal digits, high half-byte first: 0x12 gives "12", while 0x1A
        // fails.
        if (value >> 4 > 9 || (value & 0xF) > 9) return std::nullopt;
        digits += static_cast<char>('0' + (value >> 4));
        digits += static_cast<char>('0' + (value & 0xF));
    }
    const auto first = digits.find_first_not_of('0');
    // Leading zeros go: packed 00 00 01 23 45 gives "12345", and all zeros give "0".
    return first == std::string::npos ? "0" : digits.substr(first);
}

HandEventFate ResolveHandEvent(clsAuditProcessor& processor, const clsFacility& facility,
                               std::int32_t door, const PalmgateRecord& record, int codeLimit,
                               AuditEntry& entry) {
    // The mask is checked first, so a masked code is Masked even when it is out of range or
    // undated.
    if (!GetStringBit(facility.AuditsToSave, record.code + 1)) return HandEventFate::Masked;
    if (record.code >= codeLimit || !record.date ||
        (record.code == kIdentityVerified && !record.userId))
        return HandEventFate::Bad;
    std::string name = ProcessHandEventTexts().Get(record.code);
    if (record.code == kIdentityVerified)
        processor.FindPalmgateOwnerName(*record.userId, *record.date, name);
    entry = {door, "", name, *record.date};
    return HandEventFate::Kept;
}

std::size_t PalmgateRecordCount(std::size_t fileLength) {
    // Example: 156 bytes give (156 - 120) / 18 = 2 records, read at offsets 102 and 120.
    return fileLength < 120 ? 0 : (fileLength - 120) / kRecordBytes;
}

std::vector<PalmgateRecord> ReadPalmgateRecords(std::string_view bytes) {
    std::vector<PalmgateRecord> records;
    const std::size_t count = PalmgateRecordCount(bytes.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kHeaderBytes + i * kRecordBytes;
        if (at + kRecordBytes > bytes.size()) break;
        records.push_back(DecodeRecord(bytes.substr(at, kRecordBytes)));
    }
    return records;
}

AuditFileResult ResolvePalmgateQMAudits(clsDBConnection& connection, Ui& ui, const fs::path& file) {
    const clsFacility& facility = connection.Facility();
    AuditFileResult result{file.filename().string()};
    if (!fs::exists(file)) {
        facility.WriteLogEntry(kLog + file.string() + " Not Found");
        return result;
    }
    const auto records = ReadPalmgateRecords(ReadWholeFile(file));
    clsAuditProcessor processor(connection, ui);
    // An empty file builds no owner history.
    if (!records.empty()) processor.BuildPalmgateHistoryTable();
    const std::int32_t door = AuditDoorNumber(result.file);
    AuditEntries entries;
    for (std::size_t i = 0; i < records.size(); ++i) {
        AuditEntry entry;
        const auto fate =
            ResolveHandEvent(processor, facility, door, records[i], kFirstMonitorOnlyCode, entry);
        if (fate == HandEventFate::Kept) entries.push_back(std::move(entry));
        if (fate != HandEventFate::Bad) continue;
        facility.WriteLogEntry(kLog + "Bad Audit Record Skipped: " + result.file + " record " +
                               std::to_string(i + 1));
        ++result.skipped;
    }
    StoreCounts counts;
    // On a failed store the counts stay unset and the file is not set aside, so it is read again
    // at the next collection.
    if (!entries.empty() && processor.StoreAuditArray(entries, counts) != kSuccess) return result;
    result.stored = counts.stored;
    result.duplicates = counts.duplicates;
    // Entries the processor rejects count as skipped alongside bad records.
    result.skipped += counts.rejected;
    SetAsideCollected(facility, file, kLog);
    facility.WriteLogEntry(kLog + file.string() + " Deleted");
    return result;
}

std::vector<AuditFileResult> StorePGQMAudits(clsDBConnection& connection, Ui& ui) {
    const clsFacility& facility = connection.Facility();
    std::vector<AuditFileResult> results;
    WaitCursor wait(ui);
    for (const auto& file : FilesWithExtensionLetter(facility.ExportPath(), "", 'J')) {
        const std::string name = file.filename().string();
        // Only files whose first three characters give this facility's number are read.
        if (LeadingNumber(name.substr(0, 3)) != facility.FaciltyNumber) continue;
        results.push_back(ResolvePalmgateQMAudits(connection, ui, file));
    }
    return results;
}

}  // namespace tessera
