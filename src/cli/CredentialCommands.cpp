// credential add | stock add | list | delete | history

#include <cctype>
#include <map>
#include <memory>
#include <optional>

#include "catalog/CardData.h"
#include "catalog/CredentialTypes.h"
#include "catalog/FunctionTypes.h"
#include "cli/CardAtDesk.h"
#include "cli/Commands.h"
#include "cli/DateArgs.h"
#include "cli/Disposal.h"
#include "cli/Output.h"
#include "cli/Session.h"
#include "desk/DeskRead.h"
#include "model/CredentialDisposal.h"
#include "model/CredentialRules.h"
#include "model/Credentials.h"
#include "model/Person.h"
#include "model/PinRules.h"
#include "platform/TextUtil.h"
#include "store/CredentialStore.h"
#include "store/PersonName.h"

namespace tessera::cli {
namespace {

// Maps the --type words to type codes; every word an IsMember check below admits is a key here, so
// the at() lookups on parsed input find their entry.
const std::map<std::string, std::int32_t> kTypeNames{
    {"pin", kCredPIN},   {"ibutton", kCredIButton}, {"tarnex", kCredTarnex},
    {"card", kCredCard}, {"hid", kCredHIDCard},     {"hand", kCredHand}};

// Filled by CLI11 while "credential add" is parsed, then read by its callback; optional fields
// tell an absent option from an empty one.
struct AddOptions {
    std::int32_t person = 0;
    std::string type;
    std::optional<std::string> value;
    bool generate = false;
    std::string format;
    std::string facilityCode;
    std::string hotStamp;
    std::optional<std::string> function;
    std::string plusPin;
    bool fromStock = false;
    bool read = false;
};

// Returns the option so callers can mark it required; the names must all be keys of kTypeNames,
// because the chosen one is later looked up with at().
CLI::Option* AddTypeOption(CLI::App& command, std::string& type,
                           std::initializer_list<std::string> names) {
    return command.add_option("--type", type, "Credential type")->check(CLI::IsMember(names));
}

// One row per credential: type and function by local name, and an empty Owner when OwnerId is 0.
void AddRow(Table& table, const CredentialRecord& c) {
    const clsCredentialTypes types;
    const clsFunctionTypes functions;
    table.Add({std::to_string(c.ID), types.GetLocalName(static_cast<std::int16_t>(c.cType)),
               functions.GetLocalName(static_cast<std::int16_t>(c.cFunction)), c.Value, c.PlusPin,
               c.OwnerId
                   ? PersonDisplayName(c.OwnersLastName, c.OwnersFirstName, c.OwnersMiddleInitial)
                   : ""});
}

// Prints the reason under the program's name and returns false, so callers can end with return
// Refuse(...) as a failed command.
bool Refuse(Session& session, const std::string& why) {
    session.err << "tessera: " << why << "\n";
    return false;
}

// The function by standard name or code, among those the type's window offers.
std::optional<std::int32_t> FunctionCode(const std::optional<std::string>& name,
                                         std::int32_t type) {
    // Without --function a credential gets the normal function.
    if (!name) return kFnNormal;
    const clsFunctionTypes functions;
    std::string standardName = *name;
    // Upper-cased so that a standard name matches in any case; the lookup by name is tried first.
    for (char& c : standardName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::int32_t code = functions.GetBitMaskName(standardName);
    // A code has at most four digits.
    if (code == 0 && name->size() <= 4) code = ParseInteger<std::uint16_t>(*name).value_or(0);
    const std::int32_t offered = OfferedFunctions(type);
    // A code is refused when it has no name or shares no bit with what the type offers; code 0
    // therefore always fails, since 0 & offered is 0.
    if (functions.GetName(static_cast<std::int16_t>(code)).empty() || (code & offered) == 0)
        return std::nullopt;
    return code;
}

// The value of the dialog's Read, which Ctrl-C cancels; a card of --format.
std::optional<std::string> ReadAtDesk(Session& session, const AddOptions& options,
                                      std::int32_t type) {
    // Cards are read with the --format and --facility-code given; other types go through the desk
    // read only when IsReadAtDesk allows them.
    if (type == kCredCard)
        return ReadCardAtDesk(session.err, *session.facility, session.ui, options.format,
                              options.facilityCode);
    if (!IsReadAtDesk(type)) {
        Refuse(session, "this credential type is not read at the desk");
        return std::nullopt;
    }
    DeskReadHooks hooks;
    // The read polls this hook, so a cancel request through the ui stops it.
    hooks.cancelled = [&session] { return session.ui.CancelRequested(); };
    return ReadCredentialValue(*session.facility, session.ui, type, hooks);
}

// The value the type's window would produce; nullopt when refused (told).
std::optional<std::string> ValueFor(Session& session, const AddOptions& options,
                                    const clsCredential& credential) {
    // The sources are tried in order: --read, --generate, --format, --value, and last the value
    // the credential already has, such as one taken from stock.
    if (options.read) return ReadAtDesk(session, options, credential.cType);
    if (options.generate) {
        // A non-PIN with --generate yields nullopt without a message; Add prints "only PINs are
        // generated" for it.
        if (credential.cType != kCredPIN) return std::nullopt;
        return GeneratePin(session.ui, *session.connection, 0, RandomDigits());
    }
    if (!options.format.empty()) {
        std::string data =
            MakeCardData(session.ui, options.hotStamp, options.format, options.facilityCode);
        // Empty data and kUnknownCardData are both refused here without a message.
        if (data.empty() || data == kUnknownCardData) return std::nullopt;
        return data;
    }
    return options.value.value_or(credential.Value);
}

// With --from-stock the stock credential of the value, else the oldest in stock.
StockPicker PickStock(const AddOptions& options) {
    // The picker holds options by reference, so it may only be called while options lives, as
    // within Add. Without --value it takes the first stock row; with one, the first row whose
    // Value matches, or nullopt.
    return
        [&options](const std::vector<CredentialRecord>& stock) -> std::optional<CredentialRecord> {
            for (const CredentialRecord& row : stock) {
                if (!options.value || row.Value == *options.value) return row;
            }
            return std::nullopt;
        };
}

// Reads the person, resolves type and function, begins the credential (from stock or new), fills
// in its value, function and PIN, stores it and prints its number.
bool Add(Session& session, const AddOptions& options) {
    clsPerson person(*session.connection);
    // The person is read first so an unknown number is refused before any question is asked.
    if (const Status read = person.UpdateFromDB(options.person); read != kSuccess)
        return Refuse(session, "person " + std::to_string(options.person) + ": " + ErrorText(read));
    // The IsMember check on --type admits only keys of kTypeNames, so at() finds the entry.
    const std::int32_t type = kTypeNames.at(options.type);
    const auto function = FunctionCode(options.function, type);
    if (!function) return Refuse(session, "this credential type does not take that function");
    // --from-stock answers the question whether to take the credential from stock.
    TerminalUi stockUi(options.fromStock ? PresetAnswer::Yes : PresetAnswer::No, {}, session.out,
                       session.err);
    auto credential =
        BeginNewCredential(stockUi, *session.connection, person, type, PickStock(options));
    // A failed begin ends the command as failed with no further message here.
    if (!credential) return false;
    // With --from-stock an ID of 0 is read as no stock credential having been picked.
    if (options.fromStock && credential->ID == 0)
        return Refuse(session, "no such credential in stock");
    const auto value = ValueFor(session, options, *credential);
    // Only the --generate case gets a message here; the other nullopt paths end without one from
    // this function.
    if (!value) return options.generate ? Refuse(session, "only PINs are generated") : false;
    credential->Value = *value;
    credential->cFunction = *function;
    credential->PlusPin = options.plusPin;
    if (!AddCredentialToPerson(session.ui, *session.connection, person, *credential)) return false;
    // Prints the number, and with --generate a tab and the PIN, e.g. 42, a tab, then "generated
    // PIN" and the digits.
    session.out << credential->ID << (options.generate ? "\tgenerated PIN " + *value : "") << "\n";
    return true;
}

// A stock credential has no owner: normal function, the given value, and a single space as its
// name; the number is printed once stored.
bool AddStock(Session& session, const std::string& type, const std::string& value) {
    clsCredential credential;
    credential.cType = kTypeNames.at(type);
    credential.cFunction = kFnNormal;
    credential.Value = value;
    credential.Name = " ";
    if (!AddStockCredential(session.ui, *session.connection, credential)) return false;
    session.out << credential.ID << "\n";
    return true;
}

struct ListOptions {
    std::optional<std::int32_t> person;
    std::string type;
    std::string group;
};

bool List(Session& session, const ListOptions& options, const OutputOptions& output) {
    // Type 0 stands for no --type and lets every row through the filter below.
    const std::int32_t type = options.type.empty() ? 0 : kTypeNames.at(options.type);
    std::vector<CredentialRecord> rows;
    if (options.person) {
        clsPerson person(*session.connection);
        if (const Status read = person.UpdateFromDB(*options.person); read != kSuccess)
            return Refuse(session,
                          "person " + std::to_string(*options.person) + ": " + ErrorText(read));
        // The person's query takes no type, so its rows rely on the filter at the table.
        const Status read =
            CredentialStore(*session.connection).GetPersonsCredentials(*options.person, rows);
        if (read != kSuccess) return Refuse(session, ErrorText(read));
        // The person's own rows carry no owner's name.
        for (CredentialRecord& row : rows) {
            row.OwnersLastName = person.LastName;
            row.OwnersFirstName = person.FirstName;
            row.OwnersMiddleInitial = person.PersonInitial;
        }
    } else {
        clsCredentials credentials(*session.connection);
        // The group is passed to the store together with the type, and the rows are filtered by
        // type again at the table.
        const Status read = credentials.UpdateFromDB(options.group, "", "", type);
        if (read != kSuccess) return Refuse(session, ErrorText(read));
        for (int i = 0; i < credentials.Count(); ++i) rows.push_back(credentials.Credential(i));
    }
    Table table({"Number", "Type", "Function", "Value", "PIN", "Owner"});
    for (const CredentialRecord& row : rows) {
        // The same filter serves both paths, since only the group query takes the type.
        if (type == 0 || row.cType == type) AddRow(table, row);
    }
    table.Print(session.out, output);
    return true;
}

// The credential is found by number, then again in its owner's list, because DeleteCredentialEntry
// works on the owner by index.
bool Delete(Session& session, std::int32_t id, const std::optional<std::string>& dispose) {
    CredentialRecord credential;
    if (const Status read = CredentialStore(*session.connection).GetCredential(id, credential);
        read != kSuccess)
        return Refuse(session, "credential " + std::to_string(id) + ": " + ErrorText(read));
    clsPerson person(*session.connection);
    // A credential whose owner or the owner's credentials cannot be read is refused.
    if (person.UpdateFromDB(credential.OwnerId) != kSuccess || person.GetCredentials() != kSuccess)
        return Refuse(session, "the credential's owner cannot be read");
    for (int i = 0; i < person.CredentialCount(); ++i) {
        if (person.Credential(i).ID != id) continue;
        // Taken before DeleteCredentialEntry runs, so it describes the credential as it was before
        // the delete.
        const std::string outcome = DisposalOutcome(person.Credential(i), dispose);
        // DisposalGiven is checked first; when it fails the || stops and nothing is deleted.
        if (!DisposalGiven(session.err, person.Credential(i), dispose) ||
            !DeleteCredentialEntry(session.ui, person, i, DisposalFromOption(session.err, dispose)))
            return false;
        return TellChange(session, "Deleted " + outcome);
    }
    // Reached when the owner's list holds no credential with this number.
    return Refuse(session, "credential " + std::to_string(id) + " not found");
}

bool History(Session& session, const std::vector<std::string>& typeNames,
             const OutputOptions& output) {
    // The codes of the named types are OR-ed; without --types the mask stays 0.
    std::int32_t mask = 0;
    for (const std::string& name : typeNames) mask |= kTypeNames.at(name);
    std::vector<CredentialHistoryRecord> rows;
    if (const Status read =
            CredentialStore(*session.connection).BuildCredentialHistories(rows, mask);
        read != kSuccess)
        return Refuse(session, ErrorText(read));
    // Dates go through FormatDateArg, which gives "" for date 0.
    Table table({"Date", "Value", "PIN", "Holder"});
    for (const auto& row : rows)
        table.Add({FormatDateArg(row.Date), row.CredValue, row.PlusPin, row.OwnerName});
    table.Print(session.out, output);
    return true;
}

void AddAddCommand(CLI::App& group, CliContext& context) {
    // Held in a shared_ptr that the callback captures, so the storage CLI11 writes into outlives
    // this function.
    auto options = std::make_shared<AddOptions>();
    CLI::App* add = group.add_subcommand(
        "add", "Give a person a credential; prints its number (and a generated PIN)");
    add->add_option("--person", options->person, "Person number")->required();
    // "hid" is listed but not added, so only these five types are admitted here.
    AddTypeOption(*add, options->type, {"pin", "ibutton", "tarnex", "card", "hand"})->required();
    add->add_option("--value", options->value, "The PIN, key number or card data");
    add->add_flag("--generate", options->generate, "Generate an unused PIN");
    add->add_option("--format", options->format, "Card format code, e.g. 26");
    add->add_option("--facility-code", options->facilityCode, "Card facility code");
    add->add_option("--hot-stamp", options->hotStamp, "Number printed on the card");
    add->add_option("--function", options->function, "Function: standard name or code");
    add->add_option("--plus-pin", options->plusPin,
                    "PIN that goes with a key or card; hand reader user number of a hand");
    add->add_flag("--read", options->read,
                  "Read the value at the desk: an iButton through the QUIP programmer, a Tarnex "
                  "key from the key reader, a card of --format from the desk card reader");
    add->add_flag("--from-stock", options->fromStock,
                  "Take the key or card from stock (the one of --value, else the oldest)");
    // Runs after parsing; the work happens inside WithOpenFacility under Command::People.
    add->callback([&context, options] {
        WithOpenFacility(context, Command::People,
                         [&](Session& session) { return Add(session, *options); });
    });
}

void AddStockCommand(CLI::App& group, CliContext& context) {
    // Type and value live in their own shared_ptrs, captured by the nested "add" callback.
    auto type = std::make_shared<std::string>();
    auto value = std::make_shared<std::string>();
    CLI::App* stock = group.add_subcommand("stock", "Keys and cards in stock");
    // Exactly one subcommand is required, and "add" is the only one.
    stock->require_subcommand(1);
    CLI::App* add = stock->add_subcommand("add", "Put a key or card in stock; prints its number");
    AddTypeOption(*add, *type, {"ibutton", "tarnex", "card"})->required();
    add->add_option("--value", *value, "Key number or card data")->required();
    add->callback([&context, type, value] {
        WithOpenFacility(context, Command::StockLists,
                         [&](Session& session) { return AddStock(session, *type, *value); });
    });
}

void AddListCommand(CLI::App& group, CliContext& context) {
    auto options = std::make_shared<ListOptions>();
    CLI::App* list = group.add_subcommand(
        "list", "List owned credentials: number, type, function, value, PIN, owner");
    list->add_option("--person", options->person, "Only this person's credentials");
    AddTypeOption(*list, options->type, {"pin", "ibutton", "tarnex", "card", "hid", "hand"});
    list->add_option("--group", options->group, "Only credentials of people in this group");
    // The output options are kept and captured so the table prints in the requested form.
    const auto output = AddOutputOptions(*list, true);
    list->callback([&context, options, output] {
        WithOpenFacility(context, Command::People,
                         [&](Session& session) { return List(session, *options, *output); });
    });
}

void AddDeleteCommand(CLI::App& group, CliContext& context) {
    // The number is a required positional argument; 0 is only its starting value.
    auto id = std::make_shared<std::int32_t>(0);
    auto dispose = std::make_shared<std::optional<std::string>>();
    CLI::App* remove = group.add_subcommand("delete", "Delete a person's credential");
    remove->add_option("ID", *id, "Credential number")->required();
    AddDisposeOption(*remove, *dispose);
    remove->callback([&context, id, dispose] {
        WithOpenFacility(context, Command::People,
                         [&](Session& session) { return Delete(session, *id, *dispose); });
    });
}

void AddHistoryCommand(CLI::App& group, CliContext& context) {
    auto types = std::make_shared<std::vector<std::string>>();
    CLI::App* history =
        group.add_subcommand("history", "Who held which credential when: date, value, PIN, holder");
    // The delimiter splits "pin,card" into two entries, each checked against the names.
    history->add_option("--types", *types, "Only these types, e.g. pin,card")
        ->delimiter(',')
        ->check(CLI::IsMember({"pin", "ibutton", "tarnex", "card", "hand"}));
    const auto output = AddOutputOptions(*history, true);
    history->callback([&context, types, output] {
        WithOpenFacility(context, Command::People,
                         [&](Session& session) { return History(session, *types, *output); });
    });
}

}  // namespace

void AddCredentialCommands(CLI::App& app, CliContext& context) {
    CLI::App* group =
        app.add_subcommand("credential", "Credentials: add, stock, list, delete, history");
    // "credential" alone is refused: exactly one subcommand must follow.
    group->require_subcommand(1);
    AddAddCommand(*group, context);
    AddStockCommand(*group, context);
    AddListCommand(*group, context);
    AddDeleteCommand(*group, context);
    AddHistoryCommand(*group, context);
}

}  // namespace tessera::cli
