// person add | edit | list | show | delete

#include <map>
#include <memory>
#include <optional>

#include "base/DefaultDates.h"
#include "catalog/CredentialTypes.h"
#include "catalog/FunctionTypes.h"
#include "cli/Commands.h"
#include "cli/DateArgs.h"
#include "cli/Disposal.h"
#include "cli/Output.h"
#include "cli/Session.h"
#include "model/CredentialDisposal.h"
#include "model/People.h"
#include "model/Person.h"
#include "model/PersonRules.h"

namespace tessera::cli {
namespace {

// Ties an option flag and its help text to a string member of clsPerson. This one table drives
// option registration, Apply and the labels Show prints.
struct TextField {
    const char* flag;
    const char* help;
    std::string clsPerson::*field;
};

// This order is the order of the options and of the text fields Show prints. The help text is also
// Show's label for the field.
const TextField kTextFields[] = {
    {"--last", "Last name", &clsPerson::LastName},
    {"--first", "First name", &clsPerson::FirstName},
    {"--initial", "Middle initial", &clsPerson::PersonInitial},
    {"--group", "Group", &clsPerson::Group},
    {"--home-phone", "Home phone", &clsPerson::HomePhone},
    {"--work-phone", "Work phone", &clsPerson::WorkPhone},
    {"--cell-phone", "Cell phone", &clsPerson::CellPhone},
    {"--email", "e-mail address", &clsPerson::eMail},
    {"--address1", "Address, first line", &clsPerson::Address1},
    {"--address2", "Address, second line", &clsPerson::Address2},
    {"--address3", "Address, third line", &clsPerson::Address3},
    {"--city", "City", &clsPerson::City},
    {"--state", "State", &clsPerson::State},
    {"--country", "Country", &clsPerson::Country},
    {"--zip", "Postal code", &clsPerson::Postal},
    {"--id", "Identifier from another system", &clsPerson::ForeignID},
    {"--notes", "Notes", &clsPerson::Notes},
};

// The fields given on the command line; absent ones stay as they are.
struct PersonOptions {
    // The keys are flags. AddPersonOptions creates each entry with operator[], and Apply reads it
    // with at(), which throws for a flag that has no entry. A std::map keeps entries in place as
    // others are inserted, so the references CLI11 holds stay valid.
    std::map<std::string, std::optional<std::string>> texts;
    std::optional<std::string> activation;
    std::optional<std::string> expiration;
};

// add and edit both register into the same PersonOptions, so they bind the same map entries and
// optionals; only the subcommand that is run fills them.
void AddPersonOptions(CLI::App& command, PersonOptions& options) {
    for (const TextField& field : kTextFields) {
        command.add_option(field.flag, options.texts[field.flag], field.help);
    }
    command.add_option("--activation", options.activation,
                       "Activation date YYYY-MM-DD (\"none\" for no date)");
    command.add_option("--expiration", options.expiration,
                       "Expiration date YYYY-MM-DD (\"none\" for no date)");
}

// False, after saying why, when the date is not understood.
bool ApplyDate(std::ostream& err, const std::optional<std::string>& text, OleDate& date) {
    // An absent option leaves the date unchanged. "none" or empty stores 0, no date. Anything else
    // must parse as YYYY-MM-DD.
    if (!text) return true;
    if (*text == "none" || text->empty()) {
        date = 0;
        return true;
    }
    const auto parsed = ParseDateArg(*text);
    if (!parsed) {
        err << "tessera: not a date (YYYY-MM-DD): " << *text << "\n";
        return false;
    }
    date = *parsed;
    return true;
}

bool Apply(std::ostream& err, const PersonOptions& options, clsPerson& person) {
    for (const TextField& field : kTextFields) {
        // Only given options overwrite. --notes "" holds an empty value, so it clears the field.
        if (const auto& value = options.texts.at(field.flag)) person.*field.field = *value;
    }
    // Text fields are assigned first, and && stops at the first bad date. Both callers return
    // before SavePersonEntry, so nothing is saved.
    return ApplyDate(err, options.activation, person.Activation) &&
           ApplyDate(err, options.expiration, person.Deactivation);
}

bool ReadPerson(std::ostream& err, std::int32_t id, clsPerson& person) {
    // Loads the person numbered id. Any status other than kSuccess is printed with ErrorText.
    const Status status = person.UpdateFromDB(id);
    if (status == kSuccess) return true;
    err << "tessera: person " << id << ": " << ErrorText(status) << "\n";
    return false;
}

bool Add(Session& session, const PersonOptions& options) {
    clsPerson person(*session.connection);
    // The facility's default dates come first (0 when there is none), so --activation none can
    // still clear the default.
    person.Activation = DefaultActivationDate(*session.facility).value_or(0);
    person.Deactivation = DefaultExpirationDate(*session.facility).value_or(0);
    if (!Apply(session.err, options, person) || !SavePersonEntry(session.ui, person)) return false;
    // The number is printed after SavePersonEntry has succeeded.
    session.out << person.ID << "\n";
    return true;
}

bool Edit(Session& session, std::int32_t id, const PersonOptions& options) {
    clsPerson person(*session.connection);
    // Read, apply, save and report run in this order; the first false stops the chain.
    return ReadPerson(session.err, id, person) && Apply(session.err, options, person) &&
           SavePersonEntry(session.ui, person) &&
           TellChange(session, "Changed person " + std::to_string(id));
}

bool List(Session& session, const std::string& by, const std::string& find,
          const OutputOptions& output) {
    clsPeople people(*session.connection);
    const auto equals = find.find('=');
    // A non-empty --find without '=' is refused.
    if (!find.empty() && equals == std::string::npos) {
        session.err << "tessera: --find takes FIELD=TEXT\n";
        return false;
    }
    const Status status =
        find.empty()
            ? people.GetPeopleFromDB(by == "name" ? clsPeople::kByName : clsPeople::kByGroup)
            : people.FindPeopleBy(find.substr(0, equals), find.substr(equals + 1));
    if (status != kSuccess) {
        session.err << "tessera: " << ErrorText(status) << "\n";
        return false;
    }
    Table table({"Number", "Name", "Group"});
    for (int i = 0; i < people.Count(); ++i) {
        const PeopleListRow& row = people.Row(i);
        table.Add({std::to_string(row.UserNumber), row.DisplayName, row.Group});
    }
    table.Print(session.out, output);
    return true;
}

bool Show(Session& session, std::int32_t id, const OutputOptions& output) {
    clsPerson person(*session.connection);
    // Credentials are loaded as well. A failure of GetCredentials returns false without a message
    // of its own.
    if (!ReadPerson(session.err, id, person) || person.GetCredentials() != kSuccess) return false;
    Record record;
    record.Add("Number", std::to_string(person.ID));
    record.Add("Name", person.FullName());
    record.Add("Activation", FormatDateArg(person.Activation));
    record.Add("Expiration", FormatDateArg(person.Deactivation));
    for (const TextField& field : kTextFields) {
        // Only non-empty text fields are shown, each labelled by its help text.
        if (!(person.*field.field).empty()) record.Add(field.help, person.*field.field);
    }
    const clsCredentialTypes types;
    const clsFunctionTypes functions;
    Table credentials({"Number", "Type", "Function", "Value", "PIN"});
    for (int i = 0; i < person.CredentialCount(); ++i) {
        const clsCredential& c = person.Credential(i);
        credentials.Add(
            {std::to_string(c.ID), types.GetLocalName(static_cast<std::int16_t>(c.cType)),
             functions.GetLocalName(static_cast<std::int16_t>(c.cFunction)), c.Value, c.PlusPin});
    }
    // Printed as "Credential: cells" lines, or as a JSON array under Credential.
    record.Add("Credential", credentials);
    record.Print(session.out, output);
    return true;
}

bool Delete(Session& session, std::int32_t id, const std::optional<std::string>& dispose) {
    clsPerson person(*session.connection);
    if (!ReadPerson(session.err, id, person)) return false;
    if (const Status read = person.GetCredentials(); read != kSuccess) {
        session.err << "tessera: person " << id << ": " << ErrorText(read) << "\n";
        return false;
    }
    std::string outcomes;
    // Every credential is checked before anything is deleted, so one missing disposal stops the
    // whole delete. For example, two credentials make the message "Deleted person 7; <first
    // outcome>; <second outcome>".
    for (int i = 0; i < person.CredentialCount(); ++i) {
        if (!DisposalGiven(session.err, person.Credential(i), dispose)) return false;
        outcomes += "; " + DisposalOutcome(person.Credential(i), dispose);
    }
    // If the delete is refused, nothing is reported as changed.
    if (!DeletePersonEntry(session.ui, person, DisposalFromOption(session.err, dispose)))
        return false;
    return TellChange(session, "Deleted person " + std::to_string(id) + outcomes);
}

}  // namespace

void AddPersonCommands(CLI::App& app, CliContext& context) {
    CLI::App* group = app.add_subcommand("person", "People: add, edit, list, show, delete");
    group->require_subcommand(1);
    // One options object and one id serve every person subcommand; the shared_ptrs keep them alive
    // for the callbacks.
    auto options = std::make_shared<PersonOptions>();
    auto id = std::make_shared<std::int32_t>(0);

    CLI::App* add = group->add_subcommand("add", "Add a person; prints the new number");
    AddPersonOptions(*add, *options);
    add->callback([&context, options] {
        WithOpenFacility(context, Command::People,
                         [&](Session& session) { return Add(session, *options); });
    });

    CLI::App* edit = group->add_subcommand("edit", "Change the given fields of a person");
    edit->add_option("ID", *id, "Person number")->required();
    AddPersonOptions(*edit, *options);
    edit->callback([&context, options, id] {
        WithOpenFacility(context, Command::People,
                         [&](Session& session) { return Edit(session, *id, *options); });
    });

    // Defaults to group order; CLI11 rejects anything but name or group.
    auto by = std::make_shared<std::string>("group");
    auto find = std::make_shared<std::string>();
    CLI::App* list = group->add_subcommand("list", "List people: number, name, group");
    list->add_option("--by", *by, "Order: name or group")->check(CLI::IsMember({"name", "group"}));
    list->add_option("--find", *find, "Only people whose FIELD (a column name) holds TEXT");
    const auto listOutput = AddOutputOptions(*list, true);
    list->callback([&context, by, find, listOutput] {
        WithOpenFacility(context, Command::People,
                         [&](Session& session) { return List(session, *by, *find, *listOutput); });
    });

    CLI::App* show = group->add_subcommand("show", "Show a person with the person's credentials");
    show->add_option("ID", *id, "Person number")->required();
    const auto showOutput = AddOutputOptions(*show, false);
    show->callback([&context, id, showOutput] {
        WithOpenFacility(context, Command::People,
                         [&](Session& session) { return Show(session, *id, *showOutput); });
    });

    // Stays nullopt unless the option is given on the command line.
    auto dispose = std::make_shared<std::optional<std::string>>();
    CLI::App* remove =
        group->add_subcommand("delete", "Delete a person and the person's credentials");
    remove->add_option("ID", *id, "Person number")->required();
    AddDisposeOption(*remove, *dispose);
    remove->callback([&context, id, dispose] {
        WithOpenFacility(context, Command::People,
                         [&](Session& session) { return Delete(session, *id, *dispose); });
    });
}

}  // namespace tessera::cli
