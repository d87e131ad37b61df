/*
 * Drives both person validation and the field length lookup from one table, kPersonRules, which
 * covers the 17 text fields of PersonRecord. CheckPersonFields walks the table in order and
 * returns the first failing rule's code. PersonFieldLength looks up a field's maxLength by member
 * pointer and throws std::invalid_argument for a pointer not in the table.
 */
#include "store/PersonFields.h"

#include <array>
#include <stdexcept>

#include "base/FieldValidator.h"

namespace tessera {
namespace {

// kind is the IsFieldValid class of characters; failure is the code returned when the value breaks
// the rule.
struct FieldRule {
    std::string PersonRecord::*field;
    int maxLength;
    bool checkedWhenEmpty;  // an empty value fails the minimum length
    int kind;
    Status failure;
};

// In the order they are checked; the first failure is the result.
const std::array kPersonRules{
    FieldRule{&PersonRecord::LastName, 16, true, kFieldDeviceText, errLastNameInvalid},
    FieldRule{&PersonRecord::FirstName, 16, true, kFieldDeviceText, errFirstNameInvalid},
    FieldRule{&PersonRecord::Group, 16, false, kFieldDeviceText, errGroupNameInvalid},
    FieldRule{&PersonRecord::PersonInitial, 1, false, kFieldDeviceText, errMiddleInitialInvalid},
    FieldRule{&PersonRecord::HomePhone, 16, false, kFieldPhone, errHomePhoneInvalid},
    FieldRule{&PersonRecord::WorkPhone, 16, false, kFieldPhone, errWorkPhoneInvalid},
    FieldRule{&PersonRecord::CellPhone, 16, false, kFieldPhone, errCellPhoneInvalid},
    FieldRule{&PersonRecord::eMail, 255, false, kFieldEmail, errEmailInvalid},
    FieldRule{&PersonRecord::Address1, 32, false, kFieldText, errAddressInvalid},
    FieldRule{&PersonRecord::Address2, 32, false, kFieldText, errAddressInvalid},
    FieldRule{&PersonRecord::Address3, 32, false, kFieldText, errAddressInvalid},
    FieldRule{&PersonRecord::City, 32, false, kFieldText, errAddressInvalid},
    FieldRule{&PersonRecord::State, 32, false, kFieldText, errAddressInvalid},
    FieldRule{&PersonRecord::Postal, 16, false, kFieldText, errAddressInvalid},
    FieldRule{&PersonRecord::Country, 32, false, kFieldText, errAddressInvalid},
    FieldRule{&PersonRecord::ForeignID, 32, false, kFieldText, errIdInvalid},
    FieldRule{&PersonRecord::Notes, 32, false, kFieldText, errNotesInvalid},
};

}  // namespace

// Empty values skip their rule unless checkedWhenEmpty is set; those rules pass a minimum length
// of 1, so an empty LastName gives errLastNameInvalid while an empty Group passes. A non-empty
// value is checked with no minimum and at most maxLength characters.
Status CheckPersonFields(const PersonRecord& person) {
    for (const auto& rule : kPersonRules) {
        const std::string& value = person.*rule.field;
        if (value.empty() && !rule.checkedWhenEmpty) continue;
        if (!IsFieldValid(value, rule.kind, rule.checkedWhenEmpty ? 1 : kNoLimit, rule.maxLength)) {
            return rule.failure;
        }
    }
    return kSuccess;
}

// A linear search of the 17 rules, comparing member pointers.
std::size_t PersonFieldLength(std::string PersonRecord::*field) {
    for (const auto& rule : kPersonRules) {
        if (rule.field == field) return static_cast<std::size_t>(rule.maxLength);
    }
    throw std::invalid_argument("not a text field of a person");
}

}  // namespace tessera
