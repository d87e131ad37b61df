// The tessera commands run in the test's process: what they print and their exit status.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "TestRoot.h"
#include "base/Version.h"
#include "cli/RunTessera.h"

namespace tessera::cli {
namespace {

// The exit status and the captured standard output and error text of one in-process command.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class CliInProcessTest : public ::testing::Test {
protected:
    // An installation with the manager's own password and the facility "North Gate".
    void SetUp() override {
        // Signs in with the initial password and sets the new one. The operator password command
        // uses TESSERA_NEW_PASSWORD to change it, and TESSERA_PASSWORD is then switched so that
        // later commands can sign in.
        setenv("TESSERA_OPERATOR", "manager", 1);
        setenv("TESSERA_PASSWORD", "583920", 1);
        setenv("TESSERA_NEW_PASSWORD", "Site2026", 1);
        ASSERT_EQ(Run({"install"}).status, 0);
        ASSERT_EQ(Run({"operator", "password"}).status, 0);
        setenv("TESSERA_PASSWORD", "Site2026", 1);
        ASSERT_EQ(Run({"facility", "create", "North Gate"}).status, 0);
    }
    // The variables are process-wide, so they are cleared to keep them from reaching other tests
    // in the same process.
    void TearDown() override {
        for (const char* variable :
             {"TESSERA_OPERATOR", "TESSERA_PASSWORD", "TESSERA_NEW_PASSWORD"})
            unsetenv(variable);
    }

    // Prepends --root so every command acts on this test's own temporary root. The commands write
    // to string streams instead of the console.
    Outcome Run(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--root", root.path().string()});
        std::ostringstream out, err;
        const int status = RunTessera(args, out, err);
        return {status, out.str(), err.str()};
    }

    test::TestRoot root;
};

// Help is checked only up to its first blank line and for a person command entry, so wording
// further down can change without breaking this test.
TEST_F(CliInProcessTest, VersionAndHelpAreAnswers) {
    const Outcome version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("Corvane Tessera ") + kProgramVersion + "\n");
    EXPECT_EQ(version.err, "");

    const Outcome help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.substr(0, help.out.find("\n\n")),
              "Corvane Tessera: access control for one site\n"
              "Usage: tessera [OPTIONS] SUBCOMMAND");
    EXPECT_NE(help.out.find("\n  person "), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
}

TEST_F(CliInProcessTest, ListsWhatWasAdded) {
    // An empty list prints "none". Adding a person prints the new number, which is 1 for the first
    // person.
    EXPECT_EQ(Run({"person", "list"}).out, "none\n");
    const Outcome added = Run({"person", "add", "--last", "Hopper", "--first", "Grace"});
    ASSERT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(added.out, "1\n");

    const Outcome list = Run({"person", "list"});
    EXPECT_EQ(list.status, 0);
    // The plain list is tab-separated with a header row. An empty group leaves a trailing tab.
    EXPECT_EQ(list.out, "Number\tName\tGroup\n1\tHopper, Grace\t\n");
    EXPECT_EQ(list.err, "");
    EXPECT_EQ(Run({"person", "list", "--json"}).out,
              "[{\"Number\": \"1\", \"Name\": \"Hopper, Grace\", \"Group\": \"\"}]\n");
}

// Status 1 is used for a failed sign-in, an unknown door and a malformed --find. Status 2 is used
// for an unknown report or subcommand, and the subcommand case also suggests the closest name. In
// every case nothing goes to standard output.
TEST_F(CliInProcessTest, RefusalsSayWhyWithTheirExitStatus) {
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        // Said by the sign-in's message box.
        {{"--operator", "nobody", "person", "list"},
         1,
         "Login Error: Login Failed! Either the Operator does not exist in the system, or the "
         "password is wrong.\n"},
        {{"door", "show", "9"}, 1, "No door number 9\n"},
        {{"person", "list", "--find", "Hopper"}, 1, "tessera: --find takes FIELD=TEXT\n"},
        {{"report", "99"}, 2, "No report 99 (see: tessera report list)\n"},
        {{"person", "lst"},
         2,
         "tessera person: unknown command \"lst\"; did you mean \"list\"?\n"
         "Commands: add edit list show delete\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const Outcome outcome = Run(c.args);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.out, "");
    }
}

}  // namespace
}  // namespace tessera::cli
