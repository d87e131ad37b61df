#pragma once
// Showreport: one report of the open facility, from its query to the pages in the reports
// folder and the first page shown.

#include <filesystem>
#include <optional>

#include "base/Facility.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"

namespace tessera {

// The empty page shown before a report is chosen.
inline constexpr int kBlankReport = -1;
inline constexpr std::size_t kReportRowsPerPage = 40;

// Writes the report's pages and shows the first; returns its path. nullopt, after telling the
// person, when the query found nothing or failed, or a page could not be written.
std::optional<std::filesystem::path> Showreport(const clsFacility& facility,
                                                clsDBConnection& connection, Ui& ui,
                                                int ReportNumber);

}  // namespace tessera
