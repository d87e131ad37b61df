/*
 * Checks a person's entry and saves it, telling the person through ui of the first problem found.
 * SavePersonEntry trims the fields, requires both names, and checks each text field for valid
 * UTF-8 and the two dates for order. It then calls clsPerson::Save and turns a failure status into
 * a message.
 */
#include "model/PersonRules.h"

#include "base/Errors.h"
#include "base/FieldValidator.h"
#include "base/Texts.h"
#include "model/Person.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"

namespace tessera {
namespace {

// Broken bytes would reach the locks' files, reports and the store; the store's own check
// tells only which field, not why.
bool TextFieldsAreUtf8(Ui& ui, const clsPerson& person) {
    const std::pair<const std::string*, const char*> fields[] = {
        {&person.LastName, "Last Name"},
        {&person.FirstName, "First Name"},
        {&person.PersonInitial, "Middle Initial"},
        {&person.Group, "Group"},
        {&person.HomePhone, "Home Phone"},
        {&person.WorkPhone, "Work Phone"},
        {&person.CellPhone, "Cell Phone"},
        {&person.eMail, "eMail"},
        {&person.Address1, "Address 1"},
        {&person.Address2, "Address 2"},
        {&person.Address3, "Address 3"},
        {&person.City, "City"},
        {&person.State, "State"},
        {&person.Postal, "ZIP"},
        {&person.Country, "Country"},
        {&person.ForeignID, "ID"},
        {&person.Notes, "Notes"},
    };
    for (const auto& [value, label] : fields) {
        // The fields are checked in the order listed, and the first invalid one stops the check.
        if (!ValidateUtf8(ui, *value, Text(0, label))) return false;
    }
    return true;
}

// Blanks around a field are never part of it, whichever face typed it; the notes keep theirs.
void TrimNames(clsPerson& person) {
    for (std::string* field :
         {&person.LastName, &person.FirstName, &person.PersonInitial, &person.Group,
          &person.HomePhone, &person.WorkPhone, &person.CellPhone, &person.eMail, &person.Address1,
          &person.Address2, &person.Address3, &person.City, &person.State, &person.Postal,
          &person.Country, &person.ForeignID}) {
        *field = std::string(Trim(*field));
    }
}

}  // namespace

bool SavePersonEntry(Ui& ui, clsPerson& person) {
    // Trimming comes first, so a name of only blanks counts as empty.
    TrimNames(person);
    if (person.LastName.empty() || person.FirstName.empty()) {
        ui.Message(Text(0, "First and Last Name are required"), Text(0, "Invalid Input"),
                   Icon::Exclamation);
        return false;
    }
    if (!TextFieldsAreUtf8(ui, person)) return false;
    // A date of 0 on either side skips the check, and an expiration equal to the activation is
    // refused.
    if (person.Activation != 0 && person.Deactivation != 0 &&
        person.Deactivation <= person.Activation) {
        ui.Message(Text(0, "Expiration Date must be after Activation Date"),
                   Text(0, "Data Entry Error"), Icon::Exclamation);
        return false;
    }
    const Status status = person.Save();
    if (status == kSuccess) return true;
    // The three phone errors get a format hint after the error text; any other failure shows the
    // error text alone.
    const bool phone = status == errHomePhoneInvalid || status == errWorkPhoneInvalid ||
                       status == errCellPhoneInvalid;
    ui.Message(ErrorText(status) +
                   (phone ? Text(0, ": use up to 16 digits and blanks with + ( ) - such as "
                                    "+44 20 7946 0011.")
                          : std::string()),
               Text(0, "Data Entry Error"), Icon::Exclamation);
    return false;
}

}  // namespace tessera
