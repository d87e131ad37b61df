/*
 * Checks that ErrorText turns a status into a message. Table numbers take their own text, and
 * other numbers fall back to system, registered or caller text. Any text, the number prefix
 * included, can be replaced through the language table.
 */
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "base/Texts.h"

namespace tessera {
namespace {

TEST(ErrorText, TableNumbersGiveTheirTexts) {
    struct Case {
        Status number;
        const char* text;
    };
    const Case cases[] = {
        {errNotOpen, "Connection to database is closed.  Operation failed"},
        {errNotFound, "Unable to retrieve record(s) from database"},
        {errFileNotFound, "File not found or not accessable"},
        {errNoDataFound, "No Data Found"},
        // Reader interface numbers lie outside the application range and get the prefix.
        {errInterfaceAlreadyConnected, "Error Number: 600 Interface already connected"},
        {errNoReplyFromController, "Error Number: 621 No reply from controller"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorText(c.number), c.text) << c.number;
    // errNotOpen keeps the fixed status value 0x80040034.
    EXPECT_EQ(errNotOpen, static_cast<Status>(0x80040034u));
}

TEST(ErrorText, OtherNumbersFallBackToSystemRegisteredOrCallerText) {
    std::string description;
    EXPECT_EQ(ErrorText(53, description), "Error Number: 53 File not found");
    // AppError(150) has no text of its own, so an empty description gives Unknown error and a
    // given one is returned alone. AppError(300) also gets the number prefix.
    EXPECT_EQ(ErrorText(AppError(150), description), "Unknown error");

    description = "disk on fire";
    EXPECT_EQ(ErrorText(AppError(150), description), "disk on fire");
    EXPECT_EQ(ErrorText(AppError(300), description), "Error Number: -2147221204 disk on fire");

    // Registered text wins over the caller's and is written back into the description. The
    // collection is process-wide, so it is cleared at the end.
    ProcessErrorCollection().AddErrorMessage(AppError(120), "registered text");
    description = "caller text";
    EXPECT_EQ(ErrorText(AppError(120), description), "registered text");
    EXPECT_EQ(description, "registered text");
    ProcessErrorCollection().Clear();
}

TEST(ErrorText, UserNameChangedClearsTheDescription) {
    std::string description = "stale";
    // errUserNameChanged gives its own text and empties the description passed in.
    EXPECT_EQ(ErrorText(errUserNameChanged, description), "User name has changed");
    EXPECT_EQ(description, "");
}

TEST(ErrorText, TextsAreTranslated) {
    ProcessLanguageTable().Add(100506, "Verbindung geschlossen");
    // Key 153 replaces the "Error Number: " prefix in front of the system text below.
    ProcessLanguageTable().Add(153, "Fehler Nr.: ");
    EXPECT_EQ(ErrorText(errNotOpen), "Verbindung geschlossen");
    EXPECT_EQ(ErrorText(53), "Fehler Nr.: 53 File not found");
    // Cleared so the translations do not reach tests that run later in the process.
    ProcessLanguageTable().Clear();
}

}  // namespace
}  // namespace tessera
