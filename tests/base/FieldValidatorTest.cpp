/*
 * Checks ValidateField and IsFieldValid on the same cases. Each kind number allows its own
 * characters, text that is not UTF-8 is refused for every kind, and length limits give singular or
 * plural messages. Check expects the two functions to agree and, on refusal, exactly one Data
 * Entry Error message. IsValidFileName is checked on its own for names that cannot serve as file
 * names.
 */
#include <gtest/gtest.h>

#include "base/FieldValidator.h"
#include "testing/ScriptedUi.h"

namespace tessera {
namespace {

// A bound of -1 leaves that side of the length unchecked, as in every character case.
struct Case {
    const char* text;
    int kind;
    int minLength;
    int maxLength;
    const char* message;  // "" when the text is accepted
};

// A fresh ScriptedUi per case makes the shown list hold only this case's messages.
void Check(const Case& c) {
    ScriptedUi ui;
    const bool ok = ValidateField(ui, c.text, c.kind, c.minLength, c.maxLength, "Code");
    const bool expectOk = std::string(c.message).empty();
    EXPECT_EQ(ok, expectOk) << c.text << " kind " << c.kind;
    EXPECT_EQ(IsFieldValid(c.text, c.kind, c.minLength, c.maxLength), expectOk) << c.text;
    if (expectOk) {
        EXPECT_TRUE(ui.shown().empty());
    } else {
        ASSERT_EQ(ui.shown().size(), 1u) << c.text;
        EXPECT_EQ(ui.shown()[0].title, "Data Entry Error");
        EXPECT_EQ(ui.shown()[0].text, c.message);
    }
}

TEST(ValidateField, CharactersByKind) {
    // Kind 0 takes hex digits and kind 2 decimals, while kinds 1 and 6 add <, >, : and = to
    // decimals and to hex. Kind 3 takes anything but tab and #, kind 4 an e-mail address, where
    // empty passes, and kind 5 a phone number. Kind 7 takes letters and digits of any script and
    // names the refused character. Kind 8 refuses ;, # and control characters, and kind 9 refuses
    // only control characters.
    const Case cases[] = {
        {"1a2B", 0, -1, -1, ""},
        {"12G4", 0, -1, -1, "Illegal characters in Code, must be 0 thru 9 or A thru F"},
        {"<=12:>", 1, -1, -1, ""},
        {"1;2", 1, -1, -1, "Illegal characters in Code, must be decimal <,>,: or ="},
        {"0123", 2, -1, -1, ""},
        {"12a", 2, -1, -1, "Illegal characters in Code,  must be decimal"},
        {"Any text, 'quoted' & more", 3, -1, -1, ""},
        {"a#b", 3, -1, -1, "Illegal characters in Code, tab and pound sign (#) are not allowed."},
        {"a\tb", 3, -1, -1, "Illegal characters in Code, tab and pound sign (#) are not allowed."},
        {"me@example.com", 4, -1, -1, ""},
        {"", 4, -1, -1, ""},
        {"name.example", 4, -1, -1, "eMail address must have an @"},
        {"a#b@c", 4, -1, -1,
         "Illegal characters in Code,  Must be alphanumeric, space or single quote"},
        {"(555)123-45,6", 5, -1, -1, ""},
        {"+44 20 7946 0011", 5, -1, -1, ""},
        {"555.1234", 5, -1, -1,
         "Illegal characters in Code, must be digits, blanks or + ( ) - , such as +44 20 7946 0011"},
        {"A0<=:>f", 6, -1, -1, ""},
        {"AG", 6, -1, -1, "Illegal characters in Code, must be decimal <,>,;,: or ="},
        {"Abc123", 7, -1, -1, ""},
        {"Müller", 7, -1, -1, ""},
        {"ab cd", 7, -1, -1,
         "Illegal characters in Code,  Must be alphanumeric,(space) is not allowed"},
        {"ab_cd", 7, -1, -1,
         "Illegal characters in Code,  Must be alphanumeric,(_) is not allowed"},
        {"a{", 7, -1, -1, "Illegal characters in Code,  Must be alphanumeric,({) is not allowed"},
        {"O'Brien, Jr. - Müller", 8, -1, -1, ""},
        {"a;b", 8, -1, -1,
         "Illegal characters in Code, semicolon (;), pound sign (#) and control characters are not "
         "allowed."},
        {"a\x01b", 8, -1, -1,
         "Illegal characters in Code, semicolon (;), pound sign (#) and control characters are not "
         "allowed."},
        {"a\xC2\x85"
         "b",
         8, -1, -1,
         "Illegal characters in Code, semicolon (;), pound sign (#) and control characters are not "
         "allowed."},
        {"New Year's Day #1; M\xC3\xBCller", 9, -1, -1, ""},
        {"Two\nLines", 9, -1, -1,
         "Illegal characters in Code, line breaks and other control characters are not allowed."},
        {"Tab\there", 9, -1, -1,
         "Illegal characters in Code, line breaks and other control characters are not allowed."},
        {"a\x7F", 9, -1, -1,
         "Illegal characters in Code, line breaks and other control characters are not allowed."},
        {"ab\ncd", 7, -1, -1,
         "Illegal characters in Code,  Must be alphanumeric,(control character) is not allowed"},
    };
    for (const auto& c : cases) Check(c);
}

// Broken bytes would reach the locks' files, reports and the store, whatever the kind.
TEST(ValidateField, TextThatIsNotUtf8IsRefusedForEveryKind) {
    // UTF-8 is checked before the kind's characters, so 12 followed by a broken byte gets the
    // UTF-8 message rather than the decimal one.
    const Case cases[] = {
        {"\xFF\xFE", 8, 1, 16, "Illegal characters in Code, the text is not valid UTF-8."},
        {"M\xFCller", 3, -1, -1, "Illegal characters in Code, the text is not valid UTF-8."},
        {"M\xFCller", 7, -1, -1, "Illegal characters in Code, the text is not valid UTF-8."},
        {"x\xC3", 9, -1, -1, "Illegal characters in Code, the text is not valid UTF-8."},
        {"a@b\xE2\x82", 4, -1, -1, "Illegal characters in Code, the text is not valid UTF-8."},
        {"12\x80", 2, -1, -1, "Illegal characters in Code, the text is not valid UTF-8."},
    };
    for (const auto& c : cases) Check(c);

    ScriptedUi ui;
    // ValidateUtf8 reports under the label it is given and shows one message, only for the refused
    // text.
    EXPECT_TRUE(ValidateUtf8(ui, "Z\xC3\xBCrich", "City"));
    EXPECT_FALSE(ValidateUtf8(ui, "Z\xFCrich", "City"));
    EXPECT_EQ(
        ui.shown(),
        (std::vector<ScriptedUi::Shown>{
            {"Data Entry Error", "Illegal characters in City, the text is not valid UTF-8."}}));
}

TEST(ValidateField, LengthMessagesAreSingularOrPlural) {
    // Equal bounds give "must be N characters long", a count of 1 drops the plural s, and a text
    // that is too long is told the maximum.
    const Case cases[] = {
        {"123", 2, 4, 8, "Code must be at least 4 characters long."},
        {"123", 2, 4, 4, "Code must be 4 characters long."},
        {"12", 2, -1, 1, "Code  can't be more than 1 character long."},
        {"", 3, 1, 10, "Code must be at least 1 character long."},
        {"", 3, 1, 1, "Code must be 1 character long."},
        {"123456789", 2, 1, 8, "Code  can't be more than 8 characters long."},
        {"1234", 2, 4, 4, ""},
        {"ÄÖÜ", 3, 3, 3, ""},  // characters, not bytes
    };
    for (const auto& c : cases) Check(c);
}

TEST(ValidateField, AnEmptyLabelFailsALengthCheckSilently) {
    ScriptedUi ui;
    // 12345 is too long for a maximum of 2, yet with an empty label nothing is shown.
    EXPECT_FALSE(ValidateField(ui, "12345", kFieldDecimal, -1, 2, ""));
    EXPECT_TRUE(ui.shown().empty());
}

TEST(FileNameCheck, RefusesDeviceNamesAndReservedCharacters) {
    // Device names are refused in any letter case, but COM10 passes. Reserved characters, "..", an
    // empty name, control characters and bytes that are not UTF-8 are refused. In each case the
    // message is empty exactly when the name is accepted.
    const std::pair<const char*, bool> cases[] = {
        {"Main Office", true},
        {"LPT3", false},
        {"lpt3", false},
        {"CLOCK$", false},
        {"COM10", true},
        {"a#b", false},
        {"a/b", false},
        {"a\\\\b", false},
        {"x?", false},
        {"..", false},
        {"", false},
        {"Davi Darada", true},
        // A line break in a facility name made a facility that could never be opened.
        {"Two\nLines", false},
        {"Tab\tName", false},
        {"M\xC3\xBCnchen", true},
        {"M\xFCnchen", false},
        {"Site 2", true},
    };
    for (const auto& [name, valid] : cases) {
        std::string message;
        EXPECT_EQ(IsValidFileName(name, message), valid) << name;
        EXPECT_EQ(message.empty(), valid) << name;
    }
}

// The "Invalid Name" message lists ()"/\<>:|*?# and . and leading digits: the check refuses
// each of them.
TEST(FileNameCheck, RefusesWhatTheInvalidNameMessageLists) {
    const std::pair<const char*, const char*> cases[] = {
        {"p\"q", "A file name cannot contain the character \""},
        {"y.z", "A file name cannot contain the character ."},
        {"Site.", "A file name cannot contain the character ."},
        {"(x)", "A file name cannot contain the character ("},
        {"x)", "A file name cannot contain the character )"},
        {"2nd Site", "A file name cannot begin with a digit."},
    };
    // Each message names the refused character, the opening one for (x), or the leading digit.
    for (const auto& [name, expected] : cases) {
        std::string message;
        EXPECT_FALSE(IsValidFileName(name, message)) << name;
        EXPECT_EQ(message, expected) << name;
    }
}

}  // namespace
}  // namespace tessera
