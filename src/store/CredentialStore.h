#pragma once
// The credentials and their append-only history.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "store/CredentialRecords.h"
#include "store/DBConnection.h"

namespace tessera {

class CredentialStore {
public:
    explicit CredentialStore(clsDBConnection& connection) : connection_(connection) {}

    // Inserts or updates, taking over a stock row of the same value (which keeps its CredUID),
    // and writes a history row; a failed history write undoes the save.
    [[nodiscard]] Status SaveCredential(CredentialRecord& credential);
    // A new credential (ID 0) whose value no stock row holds, inserted with its history row
    // without a savepoint of its own: for a caller whose savepoint undoes both when this throws
    // an engine error.
    void InsertNewCredential(CredentialRecord& credential);
    // Removes the credential's rights (marking their doors modified), then returns it to stock
    // or deletes it as lost or trashed, with a history row: all or nothing. 0 when the
    // credential is unknown.
    [[nodiscard]] Status DeleteCredential(std::int32_t ID, std::int32_t DeletionType);
    // The credential with its owner; errNotFound for an unknown or stock credential.
    [[nodiscard]] Status GetCredential(std::int32_t ID, CredentialRecord& credential);
    [[nodiscard]] Status GetPersonsCredentials(std::int32_t OwnerUserNumber,
                                               std::vector<CredentialRecord>& credentials);
    // Owned credentials with their owners; CredType 0 and an empty group do not filter.
    [[nodiscard]] Status GetCredentials(std::vector<CredentialRecord>& credentials,
                                        const std::string& GroupFilter = "",
                                        std::int32_t CredType = 0);
    // Every CredUID, stock included, holding the value (or, searchByPin, the PIN).
    [[nodiscard]] Status FindCredentialByValue(const std::string& value,
                                               std::vector<std::int32_t>& CredUIDs, bool& found,
                                               bool searchByPin);
    // Other people's credentials with the same value or, handNumber, hand templates with the
    // same hand reader user number (CredPlusPin).
    [[nodiscard]] Status GetDuplicateCredentials(const CredentialRecord& credential,
                                                 std::vector<DuplicateCredentialRow>& rows,
                                                 bool handNumber, std::int32_t OwnerUserNumber);
    // The owner name of the credential's first history row; " " when closed or none.
    std::string GetEHUserNameByCredUID(std::int32_t Cred_UID);
    // The credential's last history row written at or before the moment; nullopt when none.
    std::optional<CredentialHistoryRecord> GetCredentialHistoryAt(std::int32_t Cred_UID,
                                                                  OleDate when);
    [[nodiscard]] Status GetTarnexCredentialHistory(std::vector<TarnexHistoryRow>& rows);
    [[nodiscard]] Status GetPalmgateCredentialHistory(std::vector<CredentialHistoryRecord>& rows);
    // History rows of the credential types whose bits are set (all rows for mask 0), ordered by
    // value then date.
    [[nodiscard]] Status BuildCredentialHistories(std::vector<CredentialHistoryRecord>& rows,
                                                  std::int32_t CredTypeMask);

    [[nodiscard]] Status GetAllCredQty(std::int32_t& TotalQtyAllCreds);
    // The credentials held by someone, stock aside.
    [[nodiscard]] Status GetOwnedCredQty(std::int32_t& Qty);
    [[nodiscard]] Status GetQtyPINs(std::int32_t& Qty) { return CountCredentials(1, false, Qty); }
    [[nodiscard]] Status GetQtyiButtons(std::int32_t& Qty) {
        return CountCredentials(2, false, Qty);
    }
    [[nodiscard]] Status GetQtyTarnexKeys(std::int32_t& Qty) {
        return CountCredentials(4, false, Qty);
    }
    [[nodiscard]] Status GetQtyCards(std::int32_t& Qty) { return CountCredentials(8, false, Qty); }
    [[nodiscard]] Status GetQtyZELPalmgates(std::int32_t& Qty) {
        return CountCredentials(32, false, Qty);
    }
    [[nodiscard]] Status GetQtyStockiButtons(std::int32_t& Qty) {
        return CountCredentials(2, true, Qty);
    }
    [[nodiscard]] Status GetQtyStockTarnexKeys(std::int32_t& Qty) {
        return CountCredentials(4, true, Qty);
    }
    [[nodiscard]] Status GetQtyStockCards(std::int32_t& Qty) {
        return CountCredentials(8, true, Qty);
    }

private:
    // The doors where the credential has rights; throws on errors.
    void MarkDoorsOfCredentialModified(std::int32_t CredUID);
    [[nodiscard]] Status CountCredentials(std::int32_t CredType, bool stockOnly, std::int32_t& qty);
    // Sets the new row's ID; throws on engine errors.
    void InsertCredentialRow(CredentialRecord& credential);
    // Throws on engine errors, so that the caller's transaction is rolled back.
    void AddCredentialHistory(const CredentialRecord& credential);

    clsDBConnection& connection_;
};

}  // namespace tessera
