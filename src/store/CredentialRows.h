#pragma once
// Reading Credential rows (and their owner's columns, when the query joins tblUser).

#include <SQLiteCpp/Statement.h>

#include "store/CredentialRecords.h"

namespace tessera {

CredentialRecord ReadCredential(SQLite::Statement& row);
// Needs the owner's LastName, FirstName, PersonInitial, Group and Address1 in the row.
CredentialRecord ReadCredentialWithOwner(SQLite::Statement& row);

}  // namespace tessera
