#pragma once
// The people window's rules for giving a person a credential: the types the facility uses,
// stock offers, the enrolment reader a hand template needs, each type's value checks and the
// duplicate checks.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Credential.h"

namespace tessera {

class Ui;
class clsDBConnection;
class clsFacility;
class clsPerson;

struct OfferedCredentialType {
    std::string Entry;  // the type name, ";" and the code
    std::int32_t CredType = 0;
};

// The card dialog's check of typed card data, with its message.
bool IsValidCardData(Ui& ui, const std::string& value);

// The types enabled in the facility settings, in the order PIN, iButton, Tarnex key, card, hand.
std::vector<OfferedCredentialType> OfferedCredentialTypes(const clsFacility& facility);

// The functions a credential of the type may carry, as a mask: hand templates only Normal and
// Pass Thru.
std::int32_t OfferedFunctions(std::int32_t CredType);

// Chooses one of the credentials in stock; nullopt when none is chosen.
using StockPicker =
    std::function<std::optional<CredentialRecord>(const std::vector<CredentialRecord>& stock)>;

// A new credential of the type for the person, or nullopt after telling the person why not.
// Keys and cards may be taken from stock (asked when any is in stock; pickStock chooses).
std::optional<clsCredential> BeginNewCredential(Ui& ui, clsDBConnection& connection,
                                                const clsPerson& person, std::int32_t CredType,
                                                const StockPicker& pickStock);

// A Tarnex key read or typed must be a standard key; when it is not, the person is told.
bool IsStandardTarnexKey(Ui& ui, std::string_view key);

// The type's value checks, the clash with other people's values, the duplicate of a credential
// the person already holds, then the save. True when saved.
bool AddCredentialToPerson(Ui& ui, clsDBConnection& connection, clsPerson& person,
                           clsCredential& credential);

// The stock key and card form: a valid value that no credential holds yet, saved in stock.
// True when saved.
bool AddStockCredential(Ui& ui, clsDBConnection& connection, clsCredential& credential);

// The stock list's delete, after asking: a stock credential that leaves the list is gone for
// good (trashed). True when deleted.
bool DeleteStockCredential(Ui& ui, clsDBConnection& connection, const CredentialRecord& stock);

}  // namespace tessera
