/*
 * Checks and saves new credentials, either for a person or into stock. BeginNewCredential builds a
 * draft from the facility's enabled types: a hand template needs an enrolment reader, and keys and
 * cards may be taken from stock. AddCredentialToPerson then checks the value's form, whether
 * others hold it and whether this person already owns it, and saves through the person.
 * AddStockCredential clears the owner and ID, checks the form and that no credential uses the
 * value, and saves the credential itself. Every failing check shows its own message and returns
 * false, and the caller stops there.
 */
#include "model/CredentialRules.h"

#include <algorithm>

#include "base/Facility.h"
#include "base/FieldValidator.h"
#include "base/Texts.h"
#include "catalog/CredentialTypes.h"
#include "catalog/FunctionTypes.h"
#include "catalog/IButton.h"
#include "model/Person.h"
#include "model/PinRules.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"
#include "store/CredentialQueries.h"
#include "store/CredentialRecords.h"
#include "store/CredentialStore.h"
#include "store/DBConnection.h"
#include "store/DoorStore.h"

namespace tessera {
namespace {

// Card data must be exactly 16 decimal characters, because IsValidCardData passes this value as
// both the minimum and the maximum length.
constexpr int kCardDataLength = 16;
constexpr int kMaxValueLength = 108;
constexpr int kMaxPlusPinLength = 16;

std::string DuplicateTitle() { return Text(0, "Duplicate Value Found"); }

// Builds the offered list from the facility's Use flags, so a type whose flag is off is refused
// even if it is a known type.
bool IsOffered(const clsFacility& facility, std::int32_t CredType) {
    const auto offered = OfferedCredentialTypes(facility);
    return std::any_of(offered.begin(), offered.end(),
                       [&](const OfferedCredentialType& t) { return t.CredType == CredType; });
}

// A failed count read is treated as zero devices. Either device kind, counted above zero, is
// enough.
bool HasEnrolmentReader(clsDBConnection& connection) {
    std::int32_t palmgateII = 0;
    std::int32_t palmgateQM = 0;
    DoorStore doors(connection);
    return (doors.GetQtyPalmgateIIDevices(palmgateII) == kSuccess && palmgateII > 0) ||
           (doors.GetQtyPalmgateQMDevices(palmgateQM) == kSuccess && palmgateQM > 0);
}

struct StockKind {
    std::int32_t CredType;
    const char* question;
};

// Only these three types are offered stock. HID cards, PINs, hand templates and any other type
// pass through OfferStock without a question.
const StockKind kStockKinds[] = {
    {kCredIButton, "Would you like to select from the iButtons in stock?"},
    {kCredTarnex, "Would you like to select from the Tarnex keys in stock?"},
    {kCredCard, "Would you like to select from the Cards in stock?"},
};

// Fills the credential from stock when the person wants that; false when nothing was chosen
// after saying yes.
bool OfferStock(Ui& ui, clsDBConnection& connection, clsCredential& credential,
                const StockPicker& pickStock) {
    const auto kind =
        std::find_if(std::begin(kStockKinds), std::end(kStockKinds),
                     [&](const StockKind& k) { return k.CredType == credential.cType; });
    if (kind == std::end(kStockKinds)) return true;
    std::vector<CredentialRecord> stock;
    // A failed stock read, or empty stock, lets the new credential go ahead without asking.
    if (GetStockCredentials(connection, kind->CredType, stock) != kSuccess || stock.empty())
        return true;
    if (ui.MsgBox(Text(0, kind->question), Buttons::YesNo, Icon::Question,
                  Text(0, "Credentials Available")) != Answer::Yes) {
        return true;
    }
    const auto chosen = pickStock(stock);
    // The person agreed but picked nothing, so BeginNewCredential returns nullopt and no draft is
    // made.
    if (!chosen) return false;
    // Only the ID and Value come from the stock row; the draft keeps its owner, type and function.
    credential.ID = chosen->ID;
    credential.Value = chosen->Value;
    return true;
}

// A key's or card's PIN is written into the door files' PIN field, so it follows the PIN rules.
bool CheckPlusPin(Ui& ui, const clsCredential& credential) {
    // PINs and hand templates skip this check, and so does an empty plus PIN.
    if (credential.cType == kCredPIN || credential.cType == kCredHand || credential.PlusPin.empty())
        return true;
    return CheckPinForm(ui, credential.PlusPin);
}

// The check of the type's detail dialog.
bool CheckValue(Ui& ui, clsDBConnection& connection, const clsCredential& credential) {
    if (!CheckPlusPin(ui, credential)) return false;
    switch (credential.cType) {
        case kCredPIN:
            return CheckPinEntry(ui, connection, credential.Value, credential.ID);
        case kCredIButton:
            return IsValidIButton(credential.Value, true, ui);
        case kCredTarnex:
            return IsStandardTarnexKey(ui, credential.Value);
        case kCredCard:
            return IsValidCardData(ui, credential.Value);
        case kCredHand:
            // A hand template's check is on PlusPin, read as the user number with 1 to 16 decimal
            // digits; its Value is not checked here.
            return ValidateField(ui, credential.PlusPin, kFieldDecimal, 1, kMaxPlusPinLength,
                                 "User Number");
        default:
            // Any other type, such as an HID card, needs a text value of 1 to 108 characters.
            return ValidateField(ui, credential.Value, kFieldText, 1, kMaxValueLength, "Value");
    }
}

std::string OwnerList(const std::vector<DuplicateCredentialRow>& rows) {
    std::string names;
    for (const auto& row : rows)
        names += (names.empty() ? "" : "; ") + std::string(Trim(row.OwnerName));
    return names;
}

// Keys and cards: refused when another person holds the value.
bool CheckValueHeldByOthers(Ui& ui, clsDBConnection& connection, const clsCredential& credential) {
    std::vector<DuplicateCredentialRow> rows;
    const Status status = CredentialStore(connection)
                              .GetDuplicateCredentials(credential, rows, false, credential.OwnerId);
    if (status != kSuccess) {
        ui.Message(ErrorText(status), DuplicateTitle(), Icon::Critical);
        return false;
    }
    if (rows.empty()) return true;
    const std::string plusPin(Trim(credential.PlusPin));
    // samePin is true only when the new plus PIN, trimmed, is not empty and equals some row's
    // trimmed PlusPin. It changes only the message text, because the credential is refused either
    // way.
    const bool samePin = !plusPin.empty() && std::any_of(rows.begin(), rows.end(), [&](auto& row) {
        return Trim(row.PlusPin) == plusPin;
    });
    ui.Message(Text(0, "Existing User(s) with this Credential: ") + OwnerList(rows) + "\n" +
                   (samePin ? Text(0, "Credential cannot be reused with the same pin value")
                            : Text(0, "Credential cannot be added")),
               DuplicateTitle(), Icon::Exclamation);
    return false;
}

// Hand templates: refused when another template has the same hand reader user number.
bool CheckHandUserNumber(Ui& ui, clsDBConnection& connection, const clsCredential& credential) {
    std::vector<DuplicateCredentialRow> rows;
    const Status status = CredentialStore(connection)
                              .GetDuplicateCredentials(credential, rows, true, credential.OwnerId);
    // A failed read is refused too, showing the error text with the same exclamation icon as a
    // duplicate.
    if (status == kSuccess && rows.empty()) return true;
    ui.Message(status == kSuccess ? Text(0, "Existing User with this Pin: ") + OwnerList(rows)
                                  : ErrorText(status),
               DuplicateTitle(), Icon::Exclamation);
    return false;
}

bool CheckNotHeldElsewhere(Ui& ui, clsDBConnection& connection, const clsCredential& credential) {
    if (credential.cType == kCredPIN) return true;  // the PIN rules cover PINs
    if (credential.cType == kCredHand) return CheckHandUserNumber(ui, connection, credential);
    return CheckValueHeldByOthers(ui, connection, credential);
}

bool IsOwnedAlready(clsPerson& person, const clsCredential& credential) {
    // When this person's credentials cannot be read, the value counts as not owned and the save
    // goes ahead.
    if (person.GetCredentials() != kSuccess) return false;
    for (int i = 0; i < person.CredentialCount(); ++i) {
        const clsCredential& owned = person.Credential(i);
        // A match needs the same type and the exact, untrimmed PlusPin and Value; the function is
        // ignored, so the same key with another function is still a duplicate.
        if (owned.cType == credential.cType && owned.PlusPin == credential.PlusPin &&
            owned.Value == credential.Value) {
            return true;
        }
    }
    return false;
}

// Whether the value's holder can be read: a stock row or an owned one.
bool HolderReadable(clsDBConnection& connection, const clsCredential& credential,
                    std::int32_t CredUID) {
    // The stock of the credential's type is searched first for the holder's ID, then the holder is
    // read as an owned credential.
    std::vector<CredentialRecord> stock;
    if (GetStockCredentials(connection, credential.cType, stock) == kSuccess &&
        std::any_of(stock.begin(), stock.end(),
                    [&](const CredentialRecord& row) { return row.ID == CredUID; })) {
        return true;
    }
    CredentialRecord owned;
    return CredentialStore(connection).GetCredential(CredUID, owned) == kSuccess;
}

bool CheckValueUnused(Ui& ui, clsDBConnection& connection, const clsCredential& credential) {
    std::vector<std::int32_t> holders;
    bool found = false;
    if (CredentialStore(connection)
                .FindCredentialByValue(credential.Value, holders, found, false) != kSuccess ||
        (found && !HolderReadable(connection, credential, holders.front()))) {
        // A failed search, or a holder that can be read neither from stock nor as owned, gives
        // this error, and the credential is not added.
        ui.Message(Text(0, "Error Finding Existing Credential Owner"), "", Icon::Critical);
        return false;
    }
    if (!found) return true;
    ui.Message(Text(0, "Credential Already In Use"), "", Icon::Exclamation);
    return false;
}

}  // namespace

bool IsValidCardData(Ui& ui, const std::string& value) {
    return ValidateField(ui, value, kFieldDecimal, kCardDataLength, kCardDataLength, "Card");
}

std::vector<OfferedCredentialType> OfferedCredentialTypes(const clsFacility& facility) {
    const clsCredentialTypes types;
    const std::pair<bool, std::int16_t> enabled[] = {{facility.UsePin, kCredPIN},
                                                     {facility.UseiButton, kCredIButton},
                                                     {facility.UseTarnex, kCredTarnex},
                                                     {facility.UseCard, kCredCard},
                                                     {facility.UsePalmgate, kCredHand}};
    std::vector<OfferedCredentialType> offered;
    for (const auto& [use, code] : enabled) {
        // Each entry's text is the local name, then ';', then the code: a type named X with code 3
        // gives "X;3". Entries follow the order of the table above.
        if (use) offered.push_back({types.GetLocalName(code) + ";" + std::to_string(code), code});
    }
    return offered;
}

std::int32_t OfferedFunctions(std::int32_t CredType) {
    // Hand templates offer only the normal and pass-through functions; every other type offers the
    // full mask.
    return CredType == kCredHand ? kFnNormal | kFnPassThru : kAllFunctionsMask;
}

bool IsStandardTarnexKey(Ui& ui, std::string_view key) {
    // A key that fails the check gets this message in addition to whatever IsValidTarnexKey
    // reports itself.
    if (IsValidTarnexKey(key, false, ui)) return true;
    ui.Message(Text(0, "Not a standard Tarnex Key"), Text(0, "Invalid Key"), Icon::Exclamation);
    return false;
}

std::optional<clsCredential> BeginNewCredential(Ui& ui, clsDBConnection& connection,
                                                const clsPerson& person, std::int32_t CredType,
                                                const StockPicker& pickStock) {
    if (!IsOffered(connection.Facility(), CredType)) {
        ui.Message(Text(0, "Use the Settings Menu of the main form to Set Credentials to Use"),
                   Text(0, "Unable to Continue"), Icon::Exclamation);
        return std::nullopt;
    }
    clsCredential credential;
    credential.OwnerId = person.ID;
    credential.cType = CredType;
    credential.cFunction = kFnNormal;  // the detail dialog's first choice
    credential.Name = " ";
    if (CredType == kCredHand) {
        // The reader check comes before the stock offer, so a hand template without a reader never
        // reaches OfferStock.
        if (!HasEnrolmentReader(connection)) {
            ui.Message(
                Text(0, "There must be either an ZEL or PGC device assigned to ") +
                    Text(
                        0,
                        "a Door to act as an enrollment reader before adding Palmgate Credentials"),
                Text(0, "Unable to Complete Operation"), Icon::Exclamation);
            return std::nullopt;
        }
        credential.Other = "0;0";
    }
    // The stock offer comes last; a draft is returned only when every earlier check passed and the
    // stock step did not end without a pick.
    if (!OfferStock(ui, connection, credential, pickStock)) return std::nullopt;
    return credential;
}

bool AddCredentialToPerson(Ui& ui, clsDBConnection& connection, clsPerson& person,
                           clsCredential& credential) {
    // The order matters: the value's form, then other holders, then this person's own credentials,
    // and only then the save. The first failure ends the call with its own message.
    if (!CheckValue(ui, connection, credential)) return false;
    if (!CheckNotHeldElsewhere(ui, connection, credential)) return false;
    const std::string cannotAdd = Text(0, "Credential Cannot Be Added");
    if (IsOwnedAlready(person, credential)) {
        ui.Message(Text(0, "This credential is a duplicate of one already owned by this User"),
                   cannotAdd, Icon::Exclamation);
        return false;
    }
    const Status status = person.SaveCredential(credential);
    if (status == kSuccess) return true;
    ui.Message(ErrorText(status), cannotAdd, Icon::Critical);
    return false;
}

bool AddStockCredential(Ui& ui, clsDBConnection& connection, clsCredential& credential) {
    // ID and OwnerId are zeroed before the checks, so CheckValue and the save both see a
    // credential without an owner or an existing ID.
    credential.ID = 0;
    credential.OwnerId = 0;
    if (!CheckValue(ui, connection, credential) || !CheckValueUnused(ui, connection, credential))
        return false;
    const Status status = credential.Save(connection);
    if (status == kSuccess) return true;
    ui.Message(ErrorText(status), Text(0, "Credential Cannot Be Added"), Icon::Critical);
    return false;
}

bool DeleteStockCredential(Ui& ui, clsDBConnection& connection, const CredentialRecord& stock) {
    if (ui.MsgBox(Text(0, "Are you sure?"), Buttons::YesNoDestroys, Icon::Question,
                  Text(0, "Deletions Cannot Be Undone")) != Answer::Yes) {
        return false;
    }
    // A stock credential is always deleted as kTrashed, without the disposal question that owned
    // credentials get.
    const Status status = clsCredential(stock).Delete(connection, kTrashed);
    if (status == kSuccess) return true;
    ui.Message(ErrorText(status), Text(0, "Unable to Delete"), Icon::Critical);
    return false;
}

}  // namespace tessera
