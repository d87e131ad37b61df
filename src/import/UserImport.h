#pragma once
// The user import: every record of a delimited text file becomes a person with up to one PIN,
// iButton, card and hand credential. What cannot be taken goes, with the reason, to the error
// file. Records are committed in batches, so a cancelled or failing import keeps every record
// counted as imported.

#include <filesystem>
#include <string>

#include "model/PinRules.h"

namespace tessera {

class Ui;
class clsDBConnection;

struct ImportOutcome {
    bool Ran = false;  // false when the layout or the files stopped it before the first record
    bool Cancelled = false;
    int Imported = 0;
    int Problems = 0;
};

// One random generator seeded once, for the many PINs an import may generate.
DigitSource ImportPinDigits();

// Runs the import with the layout line and shows the final message through ui.
ImportOutcome ImportUsers(Ui& ui, clsDBConnection& connection, const std::string& layoutLine,
                          const std::filesystem::path& importFile,
                          const std::filesystem::path& errorFile,
                          const DigitSource& digits = ImportPinDigits());

}  // namespace tessera
