// The day's work on a large site: 50,000 people, 1,000 doors, 1,000,000 rights and 2,000,000
// stored audits. Opens the facility, adds one person with a card and five rights, generates
// the doors that changed, collects a day's trails of every door and closes the facility,
// printing each step's time and the total so that a regression anywhere shows.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <numeric>
#include <utility>

#include "BenchFill.h"
#include "BenchLine.h"
#include "BenchSite.h"
#include "audit/AuditCollection.h"
#include "catalog/CredentialTypes.h"
#include "catalog/DeviceSpecFactory.h"
#include "model/AccessRightsRules.h"
#include "model/CredentialRules.h"
#include "model/Person.h"
#include "model/PersonRules.h"
#include "platform/TextUtil.h"
#include "programming/GenerationRun.h"
#include "testing/FixedClock.h"

using namespace tessera;
using bench::Seconds;
namespace fs = std::filesystem;

namespace {

constexpr int kDoors = 1000;
constexpr int kPeople = 50000;
constexpr int kRightsPerDoor = 1000;
constexpr long kStoredAudits = 2000000;
constexpr int kEventsPerDoor = 100;  // a day's trail of one lock
constexpr int kUsersPerList = 100;

// One person with a card on doors 1 to 5, as the people window saves them.
bool AddPersonWithCardAndRights(clsDBConnection& connection, Ui& ui) {
    clsPerson person(connection);
    person.LastName = "Newcomer";
    person.FirstName = "Day";
    if (!SavePersonEntry(ui, person)) return false;
    auto card = BeginNewCredential(ui, connection, person, kCredCard, nullptr);
    if (!card) return false;
    card->Value = "7777777700000001";
    card->cFunction = 1;
    if (!AddCredentialToPerson(ui, connection, person, *card)) return false;
    return AddAccessRights(std::vector<std::int32_t>{card->ID}, {1, 2, 3, 4, 5}, connection, ui) > 0;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path root =
        argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "tessera-bench-scale";
    const int doors = argc > 2 ? ParseInteger<int>(argv[2]).value_or(kDoors) : kDoors;
    const double scale = static_cast<double>(doors) / kDoors;
    fs::remove_all(root);
    const OleDate now = ToOleDate({2026, 12, 12, 17, 0, 0});
    FixedClock clock(now);
    bench::QuietUi ui;
    bench::BenchSite site(root, clock, ui, "Scale");
    clsDBConnection& connection = site.connection;
    FacilityFiles& files = site.files;
    bench::FillSite(connection.Database(), MakeDeviceSpec(1, site.facility)->PropertyString(),
                    doors, static_cast<int>(kPeople * scale), kRightsPerDoor);
    bench::FillOldAudits(connection.Database(), static_cast<long>(kStoredAudits * scale));
    const auto programmed =
        bench::ProgrammedDoors(connection.Database(), doors, kUsersPerList, now - 1);
    files.CloseFacility(true);

    std::vector<std::pair<const char*, double>> steps;
    steps.emplace_back("facility open", Seconds([&] { files.Open("Scale"); }));
    steps.emplace_back("person, card and 5 rights", Seconds([&] {
                           if (!AddPersonWithCardAndRights(connection, ui)) std::abort();
                       }));
    steps.emplace_back("generation of changed doors", Seconds([&] {
                           ExportTouredDoorFiles(connection, ui, {1, 2, 3, 4, 5});
                       }));
    // Doors 1 to 5 were programmed again: their old lists are gone with their trails.
    const std::vector<sim::ProgrammedDoor> unchanged(programmed.begin() + 5, programmed.end());
    sim::WriteUnresolvedTrails(site.facility.ExportPath(), unchanged,
                               {kEventsPerDoor, false, 1800000000});
    steps.emplace_back("audit collection of a day",
                       Seconds([&] { CollectAudits(connection, ui); }));
    steps.emplace_back("facility close", Seconds([&] { files.CloseFacility(true); }));

    for (const auto& [name, seconds] : steps) std::printf("%-30s %7.2f s\n", name, seconds);
    const double total =
        std::accumulate(steps.begin(), steps.end(), 0.0,
                        [](double sum, const auto& step) { return sum + step.second; });
    std::printf("%-30s %7.2f s\n", "total", total);
    bench::PrintBenchLine("scale", total, 0);
    fs::remove_all(root);
    return 0;
}
