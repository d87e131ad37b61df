/*
 * Extends StoreFixture with builders that write a person, a credential, a door sized from its
 * type's device spec, and an access right through the fixture's stores. They return the IDs the
 * stores leave in the records, so a test can chain them: a person's ID becomes a credential's
 * owner, and door and credential IDs feed Grant. Failed saves are non-fatal expectations tagged
 * with the name or value, and the helper still returns whatever ID the record holds. LogMessages
 * reads the facility's log file back as bare message text for assertions.
 */
#pragma once
// A facility database with helpers for people, credentials, typed doors and the log.

#include <cctype>
#include <fstream>

#include "StoreFixture.h"
#include "catalog/DeviceSpecFactory.h"
#include "catalog/DeviceTypes.h"

namespace tessera::test {

class CredentialFixture : public StoreFixture {
protected:
    std::int32_t AddPerson(const std::string& last, const std::string& first,
                           const std::string& initial = "") {
        PersonRecord person;
        person.LastName = last;
        person.FirstName = first;
        person.PersonInitial = initial;
        // The returned ID is whatever SavePerson left in the record, so callers link credentials
        // to it.
        EXPECT_EQ(peopleStore.SavePerson(person), kSuccess) << last;
        return person.ID;
    }

    CredentialRecord SaveCredential(std::int32_t owner, std::int32_t type, const std::string& value,
                                    std::int32_t function = 1) {
        CredentialRecord credential;
        credential.OwnerId = owner;
        credential.cType = type;
        credential.cFunction = function;
        credential.Value = value;
        EXPECT_EQ(credentialStore.SaveCredential(credential), kSuccess) << value;
        return credential;
    }

    // A door of the type with its default property string, holding `capacity` users.
    std::int32_t AddTypedDoor(const std::string& name, std::int32_t type,
                              std::int32_t credentialSupport, std::int32_t capacity) {
        auto lockSpec = MakeDeviceSpec(type, facility);
        // The capacity is set on the spec before PropertyString is read, so the string comes from
        // a spec already holding the capacity that is also stored in UserCapacity.
        lockSpec->SetUserCapacity(capacity);
        DeviceRecord door;
        door.Name = name;
        door.DevType = type;
        door.CredentialSupport = credentialSupport;
        door.PropertyString = lockSpec->PropertyString();
        door.UserCapacity = capacity;
        EXPECT_EQ(doorStore.SaveDevice(door), kSuccess) << name;
        return door.ID;
    }

    Status Grant(std::int32_t door, std::int32_t credential, const std::string& tz = "10000000") {
        clsAccessRight right;
        right.doorID = door;
        right.CredID = credential;
        right.timeZone = tz;
        // The store's status is returned instead of being expected, so tests can assert on refused
        // grants.
        return rightStore.SaveAccessRight(right);
    }

    // The log's messages, without their date and time.
    std::vector<std::string> LogMessages() const {
        std::ifstream file(facility.LogFileWithPath());
        std::vector<std::string> messages;
        for (std::string line; std::getline(file, line);) {
            // Lines that are blank or don't start with a digit are skipped. For "1 2 Door saved",
            // time is 1 and the second space is at 3, so "Door saved" is kept; with only one
            // space, npos + 1 wraps to 0 and the whole line is kept.
            if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
            const auto time = line.find(' ');
            messages.push_back(line.substr(line.find(' ', time + 1) + 1));
        }
        return messages;
    }
};

}  // namespace tessera::test
