#pragma once
// The offline enrolment list "enroll.txt" in the facility's export folder: the users a Palmgate
// QM controller is to enrol itself. Windows-1252, one line per user, ended by CR LF:
//   <reader ID>#<last name>;<first name>##000000000000000000;<reject threshold>;<menu level>
// The template field is always zeros: the controller measures the hand. A user's entry is the
// text before "##", compared without regard to case; "#" and ";" inside names become blanks.

#include <filesystem>
#include <string>
#include <string_view>

#include "model/HandCredential.h"

namespace tessera {

class Ui;
class clsFacility;
class clsPerson;

std::filesystem::path OfflineEnrolListFile(const clsFacility& facility);

std::string OfflineEnrolLine(const clsPerson& person, const HandCredentialEntry& entry);

bool IsOnOfflineEnrolList(const clsFacility& facility, const clsPerson& person,
                          std::string_view ReaderID);

// Checks the reader ID, then appends the user's line unless the user's entry already stands in
// the list. True when the user stands in the list afterwards; failures are told through ui.
bool AddToOfflineEnrolList(Ui& ui, const clsFacility& facility, const clsPerson& person,
                           const HandCredentialEntry& entry);

}  // namespace tessera
