#include <gtest/gtest.h>

#include "base/FieldValidator.h"
#include "platform/ScriptedUi.h"

namespace tessera {
namespace {

struct Case {
    const char* text;
    int kind;
    int minLength;
    int maxLength;
    const char* message;  // "" when the text is accepted
};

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
        {"555 1234", 5, -1, -1, "Illegal characters in Code, must be decimal (,) or -"},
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
    };
    for (const auto& c : cases) Check(c);
}

TEST(ValidateField, LengthMessagesAreSingularOrPlural) {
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
    EXPECT_FALSE(ValidateField(ui, "12345", kFieldDecimal, -1, 2, ""));
    EXPECT_TRUE(ui.shown().empty());
}

TEST(FileNameCheck, RefusesDeviceNamesAndReservedCharacters) {
    const std::pair<const char*, bool> cases[] = {
        {"Main Office", true}, {"LPT3", false}, {"lpt3", false}, {"CLOCK$", false},
        {"COM10", true},       {"a#b", false},  {"a/b", false},  {"a\\\\b", false},
        {"x?", false},         {"..", false},   {"", false},     {"Davi Darada", true},
        // A line break in a facility name made a facility that could never be opened.
        {"Two\nLines", false}, {"Tab\tName", false},
    };
    for (const auto& [name, valid] : cases) {
        std::string message;
        EXPECT_EQ(IsValidFileName(name, message), valid) << name;
        EXPECT_EQ(message.empty(), valid) << name;
    }
}

}  // namespace
}  // namespace tessera
