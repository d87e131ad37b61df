#include "model/PersonRules.h"

#include "base/Errors.h"
#include "base/Texts.h"
#include "model/Person.h"
#include "platform/Ui.h"

namespace tessera {

bool SavePersonEntry(Ui& ui, clsPerson& person) {
    if (person.Lastname.empty() || person.Firstname.empty()) {
        ui.Message(Text(0, "First and Last Name are required"), Text(0, "Invalid Input"),
                   Icon::Exclamation);
        return false;
    }
    if (person.Activation != 0 && person.Deactivation != 0 &&
        person.Deactivation <= person.Activation) {
        ui.Message(Text(0, "Expiration Date must be after Activation Date"),
                   Text(0, "Data Entry Error"), Icon::Exclamation);
        return false;
    }
    const Status status = person.Save();
    if (status == kSuccess) return true;
    ui.Message(ErrorText(status), Text(0, "Data Entry Error"), Icon::Exclamation);
    return false;
}

}  // namespace tessera
