/*
 * The report command writes one catalogue report, chosen by number or title, into the Reports
 * folder; its list and saved subcommands show the catalogue or the saved reports instead. The
 * group callback does nothing when one of them was given. Otherwise it needs REPORT. Show resolves
 * the choice before opening the facility, so an unknown report fails with kExitUsage and no
 * session is opened.
 */
#include "app/Startup.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/Session.h"
#include "platform/TextUtil.h"
#include "report/ReportCatalogue.h"
#include "report/SavedReports.h"
#include "report/ShowReport.h"

namespace tessera::cli {
namespace {

struct ReportOptions {
    std::string report;
    bool open = false;
};

// The number of the catalogue's report with that number or title (compared without regard to
// case); nullopt for any other choice.
std::optional<int> ReportNumberOf(const std::string& choice) {
    // A choice that is not a number gives nullopt, which never equals a report number, so only the
    // title can match it.
    const auto number = ParseInteger<int>(choice);
    for (const auto& report : ReportCatalogue()) {
        // The first catalogue entry that matches by number or title wins.
        if (number == report.Number || IEquals(report.Title, choice)) return report.Number;
    }
    return std::nullopt;
}

void List(CliContext& context, const OutputOptions& output) {
    TerminalUi ui = context.MakeUi();
    SystemClock clock;
    // Listing needs only startup, not a signed-in session.
    if (!StartUpForCommand(context, clock, ui)) return;
    Table table({"Number", "Title"});
    for (const auto& report : ReportCatalogue())
        table.Add({std::to_string(report.Number), report.Title});
    table.Print(context.Out(), output);
}

void Saved(CliContext& context, const OutputOptions& output) {
    // The saved reports are read from the facility's Reports folder; this needs report rights.
    auto session = BeginSession(context, Command::Reports);
    if (!session) return;
    Table table({"First page", "Title", "Pages"});
    for (const SavedReport& report : SavedReports(session->facility->Paths().Reports()))
        table.Add({report.firstPage.string(), report.title, std::to_string(report.pages)});
    table.Print(context.Out(), output);
}

void Show(CliContext& context, const ReportOptions& options) {
    const auto number = ReportNumberOf(options.report);
    if (!number) {
        context.Err() << "No report " << options.report << " (see: tessera report list)\n";
        context.exitCode = kExitUsage;
        return;
    }
    WithOpenFacility(context, Command::Reports, [&](Session& session) {
        // --open is passed to the UI before the report is written. Success means Showreport
        // returned a value.
        session.ui.SetOpenDocuments(options.open);
        return Showreport(*session.facility, *session.connection, session.ui, *number).has_value();
    });
}

}  // namespace

void AddReportCommands(CLI::App& app, CliContext& context) {
    auto options = std::make_shared<ReportOptions>();
    CLI::App* group = app.add_subcommand(
        "report", "Reports: write report N (or \"TITLE\") into <root>/Reports and print its path");
    // Allows no subcommand or one.
    group->require_subcommand(0, 1);
    group->add_option("REPORT", options->report, "Report number or title (see: report list)");
    group->add_flag("--open", options->open, "Also open the first page with xdg-open");
    CLI::App* list = group->add_subcommand("list", "List the reports: number and title");
    const auto listOutput = AddOutputOptions(*list, true);
    list->callback([&context, listOutput] { List(context, *listOutput); });
    CLI::App* saved = group->add_subcommand(
        "saved", "List the saved reports, newest first: first page, title, number of pages");
    const auto savedOutput = AddOutputOptions(*saved, true);
    saved->callback([&context, savedOutput] { Saved(context, *savedOutput); });
    group->callback([group, list, saved, options, &context] {
        // list and saved have already printed their own output.
        if (group->got_subcommand(list) || group->got_subcommand(saved)) return;
        // With neither a subcommand nor REPORT, the help goes to err and the exit code is
        // kExitUsage.
        if (options->report.empty()) {
            context.Err() << group->help();
            context.exitCode = kExitUsage;
            return;
        }
        Show(context, *options);
    });
}

}  // namespace tessera::cli
