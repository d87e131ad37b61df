// import FILE (--layout NAME | --layout-line LINE) | import labels | layouts | save-layout |
// delete-layout

#include <algorithm>
#include <memory>

#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/Session.h"
#include "import/ImportDialog.h"
#include "import/ImportErrorFile.h"
#include "import/LayoutFile.h"
#include "import/UserImport.h"
#include "platform/TextUtil.h"

namespace tessera::cli {
namespace {

// The parsed arguments of the bare import command; the callback requires a FILE and one of the two
// layout fields.
struct ImportOptions {
    std::string file;
    std::string layoutName;
    std::string layoutLine;
};

// The layout line to import with; empty (after telling why) when there is none.
std::string ChosenLayoutLine(const CliContext& context, const ImportOptions& options) {
    // A typed layout line is used as given. The two options exclude each other, so at most one is
    // set.
    if (!options.layoutLine.empty()) return options.layoutLine;
    // A saved layout is looked up by name in the templates file and turned back into a line, so
    // both routes reach the import in one form.
    if (const auto layout = FindLayout(context.Paths().ImportTemplates(), options.layoutName)) {
        return layout->ToLine();
    }
    context.Err() << "No saved layout named " << options.layoutName << "\n";
    return "";
}

// Footer of import's help. Its example reads comma-delimited columns with function 1, skips one
// header line, generates no PIN and has no +PIN.
constexpr const char* kLayoutHelp = R"(The layout line:
  NAME;DELIMITER;FUNCTION;SKIP;PIN DIGITS;+PIN;LABEL;LABEL;...
    NAME        the layout's name (save-layout keeps the line under it)
    DELIMITER   the column delimiter as a character code: 44 comma, 59 semicolon, 9 tab, 124 |
    FUNCTION    the function code of the credentials made: 1 Normal, 2 Toggle, 4 Freeze,
                8 One Time Use, 16 Dogged, 32 Pass Through (tessera door types lists them)
    SKIP        how many lines to skip at the top of the file (1 for a header line)
    PIN DIGITS  digits of a PIN generated for a record without one; 0 generates none
    +PIN        1 when the PIN column is a +PIN added to the record's card, else 0
    LABEL       what each column holds, in the file's order: tessera import labels lists the
                labels the open facility offers (*Ignore* skips a column)
Example: the file lines "Lee,Ann,Sales,4711" after one header line import with
  tessera import staff.txt --layout-line "Staff;44;1;1;0;0;Last Name;First Name;Group;PIN"
Records that cannot be taken are written, with the reason, to an error file in the root
folder (its path is printed); correct it and import it again.)";

// A layout line typed by hand can name a column that no label matches: that column would be
// passed over and its people get placeholder names, so the import is refused instead.
bool LabelsKnown(std::ostream& err, const ImportLayout& layout,
                 const std::vector<std::string>& offered) {
    // The match is exact and case-sensitive, so "last name" does not match "Last Name". Every
    // unmatched label is quoted and listed, and the message turns plural for more than one.
    std::vector<std::string> unknown;
    for (const std::string& label : layout.Columns) {
        if (std::find(offered.begin(), offered.end(), label) == offered.end())
            unknown.push_back("\"" + label + "\"");
    }
    if (unknown.empty()) return true;
    err << "Unknown column label" << (unknown.size() > 1 ? "s: " : ": ") << JoinTexts(unknown, ", ")
        << ". Known labels: " << JoinTexts(offered, ", ") << "\n";
    return false;
}

// Takes every ImportField from 0 through Ignore, so it relies on the enum running contiguously
// from 0 with Ignore last. save-layout uses it because no facility is open to offer its own
// labels.
std::vector<std::string> AllLabels() {
    std::vector<std::string> labels;
    for (int field = 0; field <= static_cast<int>(ImportField::Ignore); ++field)
        labels.push_back(LabelOf(static_cast<ImportField>(field)));
    return labels;
}

bool Import(Session& session, const std::string& layoutLine, const std::string& file) {
    // An unreadable line is for the import itself to report.
    if (const auto layout = ParseLayout(layoutLine)) {
        // A layout without any known label is for the import's own message.
        if (!CheckLayoutDelimiter(session.ui, layout->Delimiter) ||
            !CheckReadyToImport(session.ui, *layout, file) ||
            (layout->HasKnownLabel() &&
             !LabelsKnown(session.err, *layout, ColumnLabels(*session.facility)))) {
            return false;
        }
    }
    // The name comes from the root folder and the current time, and is fixed before the import so
    // that ImportUsers can write to it.
    const auto errorFile =
        ImportErrorFileName(session.facility->Paths().Root(), session.facility->GetClock().Now());
    const ImportOutcome outcome =
        ImportUsers(session.ui, *session.connection, layoutLine, file, errorFile);
    // The path is printed only when some records were refused; such problems alone do not fail the
    // command.
    if (outcome.Problems > 0) session.out << errorFile.string() << "\n";
    // Succeeds when the import ran and was not cancelled, whatever the number of refused records.
    return outcome.Ran && !outcome.Cancelled;
}

bool ListLabels(const Session& session, const OutputOptions& output) {
    Table table({"Label"});
    for (const std::string& label : ColumnLabels(*session.facility)) table.Add({label});
    table.Print(session.out, output);
    return true;
}

// Reads the saved layouts from the templates file and prints each as its layout line.
bool ListLayouts(const CliContext& context, const OutputOptions& output) {
    Table table({"Layout"});
    for (const ImportLayout& layout : ReadLayouts(context.Paths().ImportTemplates()))
        table.Add({layout.ToLine()});
    table.Print(context.Out(), output);
    return true;
}

// Layouts need a signed-in operator with the import right, not an open facility.
template <typename Work>
void WithImportRight(CliContext& context, Work work) {
    // Only begins a session for the ImportUsers right; no facility is opened.
    auto session = BeginSession(context, Command::ImportUsers);
    if (session && !work(*session)) context.exitCode = kExitFailed;
}

}  // namespace

void AddImportCommands(CLI::App& app, CliContext& context) {
    CLI::App* group =
        app.add_subcommand("import", "Import people and credentials from a text file, by a layout");
    // Zero or one subcommand, so "import FILE --layout NAME" runs with no subcommand at all.
    group->require_subcommand(0, 1);
    auto options = std::make_shared<ImportOptions>();
    group->add_option("FILE", options->file, "Text file to import");
    auto* byName = group->add_option("--layout", options->layoutName, "Saved layout");
    auto* byLine = group->add_option("--layout-line", options->layoutLine,
                                     "Layout line: name;delimiter code;function;lines to skip;"
                                     "PIN digits;+PIN (0/1);column labels... (see below)");
    // Giving both --layout and --layout-line is a parse error.
    byName->excludes(byLine);
    group->footer(kLayoutHelp);
    group->callback([&context, group, options] {
        // The group's callback also runs after a subcommand, so the import proceeds only when none
        // was given.
        if (!group->get_subcommands().empty()) return;
        // A missing FILE or layout is a usage error, with kExitUsage rather than kExitFailed.
        if (options->file.empty() || (options->layoutName.empty() && options->layoutLine.empty())) {
            context.Err() << "Give a FILE and --layout NAME or --layout-line LINE\n";
            context.exitCode = kExitUsage;
            return;
        }
        const std::string line = ChosenLayoutLine(context, *options);
        // ChosenLayoutLine has already said why no line was found.
        if (line.empty()) {
            context.exitCode = kExitFailed;
            return;
        }
        WithOpenFacility(context, Command::ImportUsers,
                         [&](Session& session) { return Import(session, line, options->file); });
    });

    CLI::App* labels =
        group->add_subcommand("labels", "List the column labels the open facility offers");
    const auto labelOutput = AddOutputOptions(*labels, true);
    labels->callback([&context, labelOutput] {
        WithOpenFacility(context, Command::ImportUsers,
                         [&](Session& session) { return ListLabels(session, *labelOutput); });
    });

    CLI::App* layouts =
        group->add_subcommand("layouts", "List the saved layouts, one layout line each");
    const auto output = AddOutputOptions(*layouts, true);
    layouts->callback([&context, output] {
        // The session only checks the right; the layouts come from the installation's paths.
        WithImportRight(context, [&](Session&) { return ListLayouts(context, *output); });
    });

    auto line = std::make_shared<std::string>();
    CLI::App* save = group->add_subcommand("save-layout", "Save a layout line under its name");
    save->add_option("LINE", *line, "Layout line")->required();
    save->callback([&context, line] {
        WithImportRight(context, [&](Session& session) {
            const auto layout = ParseLayout(*line);
            if (!layout) {
                session.err << "Not a layout line: " << *line << "\n";
                return false;
            }
            // Checked against every label any facility could offer, since no facility is open
            // here.
            if (!LabelsKnown(session.err, *layout, AllLabels())) return false;
            return SaveNamedLayout(session.ui, context.Paths().ImportTemplates(), *layout);
        });
    });

    auto name = std::make_shared<std::string>();
    CLI::App* remove = group->add_subcommand("delete-layout", "Delete a saved layout");
    remove->add_option("NAME", *name, "Layout name")->required();
    remove->callback([&context, name] {
        WithImportRight(context, [&](Session& session) {
            const auto file = context.Paths().ImportTemplates();
            // Checked first so an unknown name gets its own message rather than whatever
            // DeleteLayout reports.
            if (!FindLayout(file, *name)) {
                session.err << "No saved layout named " << *name << "\n";
                return false;
            }
            return DeleteLayout(session.ui, file, *name);
        });
    });
}

}  // namespace tessera::cli
