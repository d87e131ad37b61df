/*
 * Imports people and their credentials from a delimited text file according to a saved layout.
 * ImportUsers checks the layout and connection, opens the record reader and the error file, and
 * builds a UserImporter. The importer's indexes of known PINs, iButtons, cards and stock values
 * must be loaded before any record is read. RunRecords feeds each record to UserImporter::Import
 * inside batches of nested transactions. There a record is split, checked, made into a person
 * through the person window's rules, and its credentials are gathered and saved through
 * RecordCredentials. Every refusal goes to the error file with its record, and saved values join
 * the indexes so later records conflict with them.
 */
#include "import/UserImport.h"

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "base/FieldValidator.h"
#include "base/Texts.h"
#include "catalog/CredentialTypes.h"
#include "catalog/IButton.h"
#include "import/CredentialIndex.h"
#include "import/ImportDialog.h"
#include "import/ImportErrorFile.h"
#include "import/ImportLayout.h"
#include "import/ImportRecords.h"
#include "import/ImportText.h"
#include "import/ImportValues.h"
#include "import/RecordCredentials.h"
#include "model/CredentialRules.h"
#include "model/Person.h"
#include "model/PersonRules.h"
#include "platform/Files.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"
#include "store/CredentialRecords.h"
#include "store/DBConnection.h"
#include "store/NestedTransaction.h"
#include "store/PersonFields.h"
#include "store/PersonName.h"
#include "store/Records.h"

namespace tessera {
namespace {

// RunRecords commits after every 1000th record (for example after records 1000 and 2000), then
// once more at the end.
constexpr int kBatchSize = 1000;
// GeneratePin draws at most this many random candidates before giving up.
constexpr int kPinAttempts = 100;
// A hand template must be exactly this many hexadecimal characters.
constexpr int kHandTemplateLength = 18;

struct TextColumn {
    ImportField field;
    std::string PersonRecord::*member;  // the value is cut to the stored field's length
};

// Fields copied straight into the person as text; MakePerson cleans each value and cuts it to that
// member's stored length.
const TextColumn kTextColumns[] = {
    {ImportField::FirstName, &PersonRecord::FirstName},
    {ImportField::LastName, &PersonRecord::LastName},
    {ImportField::MiddleInitial, &PersonRecord::PersonInitial},
    {ImportField::Group, &PersonRecord::Group},
    {ImportField::Address1, &PersonRecord::Address1},
    {ImportField::Address2, &PersonRecord::Address2},
    {ImportField::Address3, &PersonRecord::Address3},
    {ImportField::City, &PersonRecord::City},
    {ImportField::State, &PersonRecord::State},
    {ImportField::Zip, &PersonRecord::Postal},
    {ImportField::Country, &PersonRecord::Country},
    {ImportField::HomePhone, &PersonRecord::HomePhone},
    {ImportField::WorkPhone, &PersonRecord::WorkPhone},
    {ImportField::CellPhone, &PersonRecord::CellPhone},
    {ImportField::EMail, &PersonRecord::eMail},
    {ImportField::ID, &PersonRecord::ForeignID},
    {ImportField::Notes, &PersonRecord::Notes},
};

// Keeps the message a rule of the program shows, so that the import can write it to the error
// file instead; a question is answered Cancel.
class MessageCatcher : public Ui {
public:
    // Each call replaces the kept text, so text() holds the last message shown.
    Answer MsgBox(const std::string& text, Buttons buttons, Icon, const std::string&) override {
        text_ = text;
        return IsQuestion(buttons) ? Answer::Cancel : Answer::OK;
    }
    // Nothing can be typed or chosen, and cancel is never requested, so a rule that asks for more
    // gets the cancelled answer.
    std::optional<std::string> InputBox(const std::string&, const std::string&,
                                        const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> ChooseFile(const std::string&, const std::string&,
                                                    bool) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> ChooseFolder(const std::string&) override {
        return std::nullopt;
    }
    void Progress(const std::string&, double) override {}
    bool CancelRequested() const override { return false; }

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

class UserImporter {
public:
    UserImporter(Ui& ui, clsDBConnection& connection, const ImportLayout& layout,
                 std::string delimiter, ImportErrorFile& errors, const DigitSource& digits)
        : ui_(ui),
          connection_(connection),
          layout_(layout),
          delimiter_(std::move(delimiter)),
          errors_(errors),
          digits_(digits),
          pins_(connection.Facility().SixDigitKeypadInUse),
          credentials_(connection) {
        // Labels are looked up once, not for every record.
        for (std::size_t column = layout.Columns.size(); column-- > 0;) {
            // Columns are walked from last to first, so when a field labels two columns the
            // earlier one is written last and wins: columns 5 and 2 leave 2. Labels FieldOfLabel
            // does not know are left out.
            if (const auto field = FieldOfLabel(layout.Columns[column])) columns_[*field] = column;
        }
    }

    Status LoadIndexes() {
        // Every Load in the list runs before the loop looks at any status, so all four are tried;
        // the first failure in this order is returned.
        for (Status status : {pins_.Load(connection_), iButtons_.Load(connection_),
                              cards_.Load(connection_), credentials_.LoadStock()}) {
            if (status != kSuccess) return status;
        }
        return kSuccess;
    }

    // True when a person was created.
    bool Import(const std::string& record, int number);
    // A record beyond the length any record needs, of which only the start was read.
    void RefuseLong(const std::string& start) {
        errors_.Write(start, Text(0, "Record longer than ") +
                                 std::to_string(ImportRecords::kMaxRecordCharacters) +
                                 Text(0, " characters, only its start is copied here"));
    }

private:
    std::optional<std::size_t> ColumnOf(ImportField field) const;
    std::optional<std::string> Field(ImportField field) const;
    std::optional<ImportField> FieldWithControlCharacter() const;
    clsPerson MakePerson(int number, std::vector<std::string>& refused) const;
    OleDate DateOf(ImportField field, std::vector<std::string>& refused) const;
    void Problem(const std::string& reason) { errors_.Write(*record_, Text(0, reason)); }
    void Refuse(std::string reason) { credentials_.Refuse(std::move(reason)); }
    void Take(std::int32_t type, const std::string& value, const std::string& plusPin,
              std::string reason, const std::string& other = "");
    void Remember(const CredentialRecord& saved);
    std::optional<std::string> GeneratePin() const;
    std::optional<std::string> PlusPin();
    void AddPin();
    void AddIButton(const std::string& plusPin);
    void AddCard(const std::string& plusPin);
    void AddHand(const std::string& plusPin);

    Ui& ui_;
    clsDBConnection& connection_;
    const ImportLayout& layout_;
    std::string delimiter_;
    ImportErrorFile& errors_;
    const DigitSource& digits_;
    PinIndex pins_;
    CredentialValueIndex iButtons_{kCredIButton};
    CredentialValueIndex cards_{kCredCard};
    RecordCredentials credentials_;
    std::map<ImportField, std::size_t> columns_;  // the first column of each field
    const std::string* record_ = nullptr;
    std::vector<std::string> fields_;
};

bool UserImporter::Import(const std::string& record, int number) {
    // record_ must point at the record before any check, because Problem writes the record it
    // points at.
    record_ = &record;
    SplitRecord split = SplitRecordFields(record, delimiter_);
    fields_ = std::move(split.fields);
    // A blank line holds no person; it is reported like any record that cannot be read.
    if (Trim(record).empty()) {
        Problem("Bad Input Record");
        return false;
    }
    // Where the field was meant to end cannot be known.
    if (split.unclosedQuote) {
        Problem("A quoted field is not closed");
        return false;
    }
    // Fewer fields than columns refuses the record, while extra fields are ignored. This also
    // keeps every index in columns_ within fields_.
    if (fields_.size() < layout_.Columns.size()) {
        Problem("Bad Input Record");
        return false;
    }
    // Control characters would reach reports and the locks' files.
    if (const auto field = FieldWithControlCharacter()) {
        errors_.Write(record, Text(0, "Control characters are not allowed in ") + LabelOf(*field));
        return false;
    }
    std::vector<std::string> refusedDates;
    clsPerson person = MakePerson(number, refusedDates);
    // Both dates are read before this, so only the first problem is reported, activation before
    // expiration.
    if (!refusedDates.empty()) {
        errors_.Write(record, refusedDates.front());
        return false;
    }
    // The person window's rules, so the import stores no one the window would refuse.
    MessageCatcher refusal;
    if (!SavePersonEntry(refusal, person)) {
        errors_.Write(record, refusal.text());
        return false;
    }
    const KnownOwner owner(
        connection_, person.ID,
        PersonDisplayName(person.LastName, person.FirstName, person.PersonInitial));
    // Steps from the previous record are dropped before this one's are gathered.
    credentials_.Clear();
    // The +PIN is worked out before AddPin. When the layout uses the PIN as +PIN, no PIN
    // credential is added and the PIN column feeds the +PIN instead. A refused +PIN (nullopt)
    // skips the iButton, card and hand; its refusal is already among the steps.
    const std::optional<std::string> plusPin = PlusPin();
    if (!layout_.PinIsPlusPin) AddPin();
    if (plusPin) {
        AddIButton(*plusPin);
        AddCard(*plusPin);
        AddHand(*plusPin);
    }
    credentials_.Save(person.ID);
    // Steps come back in the order added. Each saved value goes into the indexes, and each refused
    // or failed step writes the record again with its own reason, so one record can appear in the
    // error file more than once.
    for (const RecordCredentials::Step& step : credentials_.Steps()) {
        if (step.saved) {
            Remember(*step.credential);
        } else {
            Problem(step.reason);
        }
    }
    // True even when some credentials failed, since the person was created.
    return true;
}

std::optional<std::size_t> UserImporter::ColumnOf(ImportField field) const {
    const auto column = columns_.find(field);
    if (column == columns_.end()) return std::nullopt;
    return column->second;
}

// The field's value, nullopt when the layout has no such column or the value is empty.
std::optional<std::string> UserImporter::Field(ImportField field) const {
    const auto column = ColumnOf(field);
    // The index is within fields_ because Import checked it holds at least one field per column.
    if (!column || fields_[*column].empty()) return std::nullopt;
    return fields_[*column];
}

// The first field taken from the record that holds a control character; ignored columns are
// not taken.
std::optional<ImportField> UserImporter::FieldWithControlCharacter() const {
    // columns_ is ordered by ImportField, so the field reported is the first in that order, not
    // the leftmost column in the record.
    for (const auto& [field, column] : columns_) {
        if (field != ImportField::Ignore && HasControlCharacter(fields_[column])) return field;
    }
    return std::nullopt;
}

// A date that is not a valid date refuses the record: a person without the expiration meant
// for them would keep access for good.
OleDate UserImporter::DateOf(ImportField field, std::vector<std::string>& refused) const {
    const auto value = Field(field);
    // No column or an empty value means no date, stored as 0.
    if (!value) return 0;
    if (const auto date = ParseImportDate(*value)) return *date;
    refused.push_back(LabelOf(field) + Text(0, " is not a valid date"));
    return 0;
}

clsPerson UserImporter::MakePerson(int number, std::vector<std::string>& refused) const {
    clsPerson person(connection_);
    // Defaults give the person a name when the layout has no name columns. The first name is the
    // field's label and the last name is "Number" plus the record number, such as "Number7" for
    // the seventh record, each cut to its stored length.
    person.FirstName = std::string(
        LeftChars(LabelOf(ImportField::FirstName), PersonFieldLength(&PersonRecord::FirstName)));
    person.LastName = std::string(LeftChars(Text(0, "Number") + std::to_string(number),
                                            PersonFieldLength(&PersonRecord::LastName)));
    for (const TextColumn& column : kTextColumns) {
        // A column that is present replaces the default even when its value is empty.
        if (const auto index = ColumnOf(column.field)) {
            person.*column.member = CleanedValue(fields_[*index], PersonFieldLength(column.member));
        }
    }
    // Both dates are read even when the first is refused, so refused can end with two entries.
    person.Activation = DateOf(ImportField::ActivationDate, refused);
    person.Deactivation = DateOf(ImportField::ExpirationDate, refused);
    return person;
}

// A credential the rules take, saved with the record's others; reason is its problem when the
// save fails.
void UserImporter::Take(std::int32_t type, const std::string& value, const std::string& plusPin,
                        std::string reason, const std::string& other) {
    CredentialRecord credential;
    credential.cType = type;
    // Every credential takes the layout's default function.
    credential.cFunction = layout_.DefaultFunction;
    credential.Value = value;
    credential.PlusPin = plusPin;
    credential.Other = other;
    credential.Name = " ";
    credentials_.Add(std::move(credential), std::move(reason));
}

// A saved value counts against the records that follow.
void UserImporter::Remember(const CredentialRecord& saved) {
    // Only PINs, iButtons and cards are indexed, so a hand template is never checked against
    // earlier ones.
    if (saved.cType == kCredPIN) pins_.Add(saved.Value);
    if (saved.cType == kCredIButton) iButtons_.Add(saved.Value);
    if (saved.cType == kCredCard) cards_.Add(saved.Value);
}

std::optional<std::string> UserImporter::GeneratePin() const {
    for (int attempt = 0; attempt < kPinAttempts; ++attempt) {
        // Each candidate is PinDigits digits drawn through digits_. One that breaks the PIN form
        // or conflicts with a known PIN is drawn again.
        std::string candidate = RandomPinCandidate(layout_.PinDigits, digits_);
        if (IsValidPinForm(candidate) && !pins_.Conflicts(candidate)) return candidate;
    }
    return std::nullopt;
}

// The +PIN of every credential of the record: only when the layout asks for one.
// nullopt when the record's +PIN breaks the PIN rules: its keys and cards are then not taken,
// as they would open without the PIN meant for them.
std::optional<std::string> UserImporter::PlusPin() {
    // An empty +PIN: the record's credentials carry none.
    if (!layout_.PinIsPlusPin) return "";
    if (ColumnOf(ImportField::Pin)) {
        // It reaches the door files' PIN field: the PIN rules hold for it too.
        std::string plusPin(Trim(Field(ImportField::Pin).value_or("")));
        // An empty value gives an empty +PIN; unlike in AddPin, the value is not checked against
        // the known PINs.
        if (plusPin.empty() || IsValidPinForm(plusPin)) return plusPin;
        Refuse("Invalid PIN, check help file for rules concerning PINs");
        return std::nullopt;
    }
    // With no PIN column and no digit count there is no +PIN.
    if (layout_.PinDigits <= 0) return "";
    const auto generated = GeneratePin();
    // A failed generation is refused, yet the keys and cards are still taken with an empty +PIN.
    if (!generated) Refuse("Unable to add PIN for this record");
    return generated.value_or("");
}

void UserImporter::AddPin() {
    // A PIN column, even with an empty value, takes the place of generation; an empty value adds
    // no PIN.
    if (ColumnOf(ImportField::Pin)) {
        const auto value = Field(ImportField::Pin);
        if (!value) return;
        // A longer PIN is refused as the PIN dialog refuses it, never cut to another PIN.
        const std::string pin(Trim(*value));
        if (!IsValidPinForm(pin))
            return Refuse("Invalid PIN, check help file for rules concerning PINs");
        if (pins_.Conflicts(pin)) {
            return Refuse("PIN conflicts with an existing PIN, please change PIN value or cancel.");
        }
        return Take(kCredPIN, pin, "", "Unable to add PIN from this record");
    }
    // Without a PIN column, a PIN is generated only when the layout gives a digit count above
    // zero.
    if (layout_.PinDigits <= 0) return;
    const auto pin = GeneratePin();
    if (!pin) return Refuse("Unable to add PIN for this record");
    Take(kCredPIN, *pin, "", "Unable to add PIN for this record");
}

void UserImporter::AddIButton(const std::string& plusPin) {
    const auto value = Field(ImportField::IButton);
    if (!value) return;
    // The value is checked, indexed and stored trimmed and in upper case, so values differing only
    // in case or surrounding spaces are one key.
    const std::string stored = ToUpperAscii(Trim(*value));
    const char* const reason = "Unable to add iButton from this record";
    // The same reason serves both a refusal here and a failed save later.
    if (!IsValidIButton(stored, false, ui_) || iButtons_.Contains(stored)) return Refuse(reason);
    Take(kCredIButton, stored, plusPin, reason);
}

void UserImporter::AddCard(const std::string& plusPin) {
    const auto value = Field(ImportField::Card);
    if (!value) return;
    const std::string card(Trim(*value));
    // A value of spaces alone adds no card and writes no problem.
    if (card.empty()) return;
    // The card dialog's check, with its message.
    MessageCatcher refusal;
    // The card dialog's message is caught rather than shown and becomes the refusal's reason.
    if (!IsValidCardData(refusal, card)) {
        return Refuse(refusal.text());
    }
    const char* const reason = "Unable to add card from this record";
    if (cards_.Contains(card)) return Refuse(reason);
    Take(kCredCard, card, plusPin, reason);
}

// The hand template, "0;0" for threshold and menu level until the hand is enrolled at a reader.
void UserImporter::AddHand(const std::string& plusPin) {
    const auto value = Field(ImportField::Palmgate);
    if (!value) return;
    const std::string handTemplate = ToUpperAscii(Trim(*value));
    const char* const reason = "Unable to add hand from this record";
    // Exactly 18 hexadecimal characters after trimming and upper-casing; any other length is
    // refused.
    if (!IsFieldValid(handTemplate, kFieldHex, kHandTemplateLength, kHandTemplateLength)) {
        return Refuse(reason);
    }
    Take(kCredHand, handTemplate, plusPin, reason, "0;0");
}

std::string ProblemsMessage(const ImportOutcome& outcome, const std::filesystem::path& errorFile) {
    return std::to_string(outcome.Problems) +
           Text(0,
                " records had problems that prevented some part of them from being imported. They "
                "have been copied to the file ") +
           errorFile.string() +
           Text(0, ".  You can edit this file and try again, or enter these records manually.");
}

std::string CancelledMessage(const ImportOutcome& outcome, const std::filesystem::path& errorFile) {
    std::string text = Text(0, "Before cancellation ") + std::to_string(outcome.Imported);
    // Without problems the message stops at the count imported before the cancel.
    if (outcome.Problems == 0) return text + Text(0, " records were imported.");
    return text + Text(0, " records were imported and ") + std::to_string(outcome.Problems) +
           Text(0,
                " records had problems that prevented some part of them from being imported.  "
                "These records have been copied to the file ") +
           errorFile.string() +
           Text(0, ".  You can edit this file and try again, or enter these records manually.");
}

void ShowFinalMessage(Ui& ui, const ImportOutcome& outcome,
                      const std::filesystem::path& errorFile) {
    // A cancel is reported first, even when records had problems, and then gives both counts.
    if (outcome.Cancelled) {
        ui.Message(CancelledMessage(outcome, errorFile), Text(0, "Import Canceled"),
                   Icon::Information);
    } else if (outcome.Problems > 0) {
        ui.Message(ProblemsMessage(outcome, errorFile), Text(0, "Imported Text File"),
                   Icon::Information);
    } else {
        ui.Message(Text(0, "File Import Complete"), Text(0, "Imported Text File"),
                   Icon::Information);
    }
}

void ShowUnreadable(Ui& ui) {
    ui.Message(Text(0, "The import file specified is invalid or cannot be opened"),
               Text(0, "Invalid Import File Specified"), Icon::Exclamation);
}

// Reads every record, committing every kBatchSize records and at the end; a failing commit
// ends the import with the records committed before it.
void RunRecords(Ui& ui, clsDBConnection& connection, UserImporter& importer, ImportRecords& records,
                ImportOutcome& outcome) {
    int number = 0;
    int imported = 0;
    try {
        // The transaction is held in an optional so that after each commit a new one can be built
        // in its place.
        std::optional<NestedTransaction> batch(std::in_place, connection);
        while (const auto record = records.Next()) {
            // The cancel check comes before the record is counted, and the break still reaches the
            // final commit, so records read before the cancel are kept.
            if (ui.CancelRequested()) {
                outcome.Cancelled = true;
                break;
            }
            // Every record counts, including cut and refused ones, so batches follow record
            // numbers rather than people created.
            ++number;
            ui.Progress(Text(0, "Record ") + std::to_string(number), records.Fraction());
            // A cut record is reported without being split, as its fields past the cut are
            // missing.
            if (records.Cut()) {
                importer.RefuseLong(*record);
            } else if (importer.Import(*record, number)) {
                ++imported;
            }
            if (number % kBatchSize == 0) {
                batch->commit();
                batch.emplace(connection);
                // Imported changes only at commits, so when a later commit throws it holds the
                // count up to the last commit that held. A failure at record 1500 leaves 1000.
                outcome.Imported = imported;
            }
        }
        batch->commit();
        outcome.Imported = imported;
    } catch (const std::exception& error) {
        // Any exception ends the run as a cancel, with its message shown.
        ui.Message(error.what(), Text(0, "Import Cancelled"), Icon::Critical);
        outcome.Cancelled = true;
    }
}

}  // namespace

DigitSource ImportPinDigits() {
    // The generator sits behind a shared pointer, so every copy of the returned function draws
    // from one sequence, seeded once from random_device.
    auto generator = std::make_shared<std::mt19937>(std::random_device{}());
    return [generator](int low, int high) {
        // Both ends are inclusive: (0, 9) can give any digit.
        return std::uniform_int_distribution<int>(low, high)(*generator);
    };
}

ImportOutcome ImportUsers(Ui& ui, clsDBConnection& connection, const std::string& layoutLine,
                          const std::filesystem::path& importFile,
                          const std::filesystem::path& errorFile, const DigitSource& digits) {
    ImportOutcome outcome;
    const auto layout = ParseLayout(layoutLine);
    // A layout that parses but has no label the import knows would import nothing.
    if (!layout || !layout->HasKnownLabel()) {
        ui.Message(Text(0, "Invalid import template found"), Text(0, "Import Cancelled"),
                   Icon::Exclamation);
        return outcome;
    }
    // Each check shows its own message when it fails.
    if (!CheckLayoutPinDigits(ui, *layout) || !CheckLayoutFunction(ui, *layout)) return outcome;
    if (!connection.IsOpen()) {
        ui.Message(ErrorText(errNotOpen), Text(0, "Import Cancelled"), Icon::Critical);
        return outcome;
    }
    const std::string delimiter = DelimiterText(layout->Delimiter);
    std::optional<ImportRecords> records;
    try {
        // Any exception while opening is reported as a file that cannot be read.
        records.emplace(ImportRecords::Open(importFile, delimiter, layout->Columns.size()));
    } catch (const std::exception&) {
        ShowUnreadable(ui);
        return outcome;
    }
    std::optional<ImportErrorFile> opened;
    try {
        opened.emplace(errorFile, delimiter);
    } catch (const std::exception& error) {
        ui.Message(error.what(), Text(0, "Import Cancelled"), Icon::Critical);
        return outcome;
    }
    ImportErrorFile& errors = *opened;
    UserImporter importer(ui, connection, *layout, delimiter, errors, digits);
    if (const Status loaded = importer.LoadIndexes(); loaded != kSuccess) {
        // Finish is called on the error file on this early return too. outcome.Ran stays false on
        // every early return.
        errors.Finish();
        ui.Message(ErrorText(loaded), Text(0, "Import Cancelled"), Icon::Critical);
        return outcome;
    }
    // The layout's leading lines are skipped before the first record is numbered.
    records->SkipLines(layout->LinesToSkip);
    outcome.Ran = true;
    RunRecords(ui, connection, importer, *records, outcome);
    // Problems is the count the error file kept of the records it wrote.
    outcome.Problems = errors.Problems();
    errors.Finish();
    ShowFinalMessage(ui, outcome, errorFile);
    return outcome;
}

}  // namespace tessera
