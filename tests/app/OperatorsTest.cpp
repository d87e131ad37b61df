/*
 * Tests operator accounts against a freshly installed facility root, driving sign-in, entry
 * checks, manager deletion, command rights, installation and first-run set-up. Each test reads the
 * outcome back from three places: an AccountStore opened on system.mdw, the files under the
 * temporary root, and the messages ScriptedUi recorded. ScriptedUi answers questions from a queue,
 * so a test must fill that queue before the call that asks. Last() reads the newest shown message,
 * so each check of it has to follow the call whose message it expects.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestRoot.h"
#include "app/Installation.h"
#include "app/Login.h"
#include "app/Operators.h"
#include "testing/FixedClock.h"
#include "testing/ScriptedUi.h"

namespace tessera {
namespace {

class OperatorsTest : public ::testing::Test {
protected:
    // Installing in the constructor gives every test a root that already holds system.mdw and a
    // manager account, "manager" with "583920", that must change its password on first sign-in.
    OperatorsTest() { Install(facility); }

    // Each call builds a new AccountStore on the root's system.mdw, so a test's own store is never
    // the object Entry used.
    AccountStore Store() { return AccountStore(root.path() / "system.mdw"); }
    // Returns whether ConfirmOperatorEntry accepted the entry, with "583920" as its last argument.
    // When the entry is refused, the reason is the message Last() then reads. The entry cases show
    // that "583920" itself is refused as a new password.
    bool Entry(OperatorEntryMode mode, const std::string& name, const std::string& password,
               const std::string& retyped) {
        AccountStore store = Store();
        return ConfirmOperatorEntry(store, ui, mode, {name, password, retyped}, "583920");
    }
    // back() on an empty vector is undefined, so this is only called after a step that shows a
    // message.
    ScriptedUi::Shown Last() const { return ui.shown().back(); }

    test::TestRoot root;
    // A fixed clock gives the facility the same time on every run.
    FixedClock clock{ToOleDate(2026, 12, 12)};
    // Members are built in declaration order, so root and clock exist before facility takes its
    // paths and clock from them.
    clsFacility facility{root.Paths(), clock};
    ScriptedUi ui;
};

TEST_F(OperatorsTest, TheInstalledManagerMustChangeTheDefaultPassword) {
    // The typed name has blanks and a capital and still matches "manager". MustChangePassword
    // shows nothing, which the empty shown list confirms.
    SignIn signIn = SignInOperator(facility, "  Manager ", "583920", ui);
    EXPECT_EQ(signIn.result, SignInResult::MustChangePassword);
    EXPECT_TRUE(signIn.signedIn.IsManager());
    EXPECT_TRUE(ui.shown().empty());

    EXPECT_TRUE(Entry(OperatorEntryMode::ChangePassword, "manager", "n3w", "n3w"));
    EXPECT_EQ(Last(), (ScriptedUi::Shown{"Change Password Confirmation",
                                         "Password has been changed successfully."}));
    // After the change, only the new password signs in; the old one is refused with the general
    // "Login Error" message.
    EXPECT_EQ(SignInOperator(facility, "manager", "n3w", ui).result, SignInResult::SignedIn);
    EXPECT_EQ(SignInOperator(facility, "manager", "583920", ui).result, SignInResult::Refused);
    EXPECT_EQ(
        Last(),
        (ScriptedUi::Shown{
            "Login Error",
            "Login Failed! Either the Operator does not exist in the system, or the password is wrong."}));
    // The password is never kept in clear.
    const std::string store = root.Read("system.mdw");
    // Searching the raw store for both passwords shows that neither is written as plain text.
    EXPECT_EQ(store.find("583920"), std::string::npos);
    EXPECT_EQ(store.find("n3w"), std::string::npos);
}

TEST_F(OperatorsTest, EntryRulesAndTheirMessages) {
    // One refused entry, paired with the title and text it must show.
    struct Case {
        OperatorEntryMode mode;
        const char* name;
        const char* password;
        const char* retyped;
        ScriptedUi::Shown message;
    };
    // "Bob" is three characters and is refused by the four-character rule, while "Bobb" at the end
    // passes. AddManager refuses "qz7plm" with the same Illegal Name message as "admin".
    const Case cases[] = {
        {OperatorEntryMode::AddOperator,
         "Clerk",
         "",
         "",
         {"No Password", "Enter and retype a password"}},
        {OperatorEntryMode::AddOperator,
         "Clerk",
         "583920",
         "583920",
         {"Invalid Password",
          "Your entered password 583920 is not allowed. Please use a different password."}},
        {OperatorEntryMode::AddOperator,
         "Clerk",
         "abc",
         "abd",
         {"Re-enter Passwords", "Passwords don't match. Enter passwords again."}},
        {OperatorEntryMode::AddOperator,
         "admin",
         "abc",
         "abc",
         {"Illegal Name", "Admin is a special name and cannot be used"}},
        {OperatorEntryMode::AddManager,
         "qz7plm",
         "abc",
         "abc",
         {"Illegal Name", "Admin is a special name and cannot be used"}},
        {OperatorEntryMode::AddOperator,
         "Bob",
         "abc",
         "abc",
         {"Re-enter Name", "Name must be at least 4 characters long."}},
    };
    for (const auto& c : cases) {
        // Streaming the name tells which case failed, since every case runs in one loop.
        EXPECT_FALSE(Entry(c.mode, c.name, c.password, c.retyped)) << c.name;
        EXPECT_EQ(Last(), c.message) << c.name;
    }
    // Both entries pass once name length, password match and name rules are met.
    EXPECT_TRUE(Entry(OperatorEntryMode::AddOperator, "Bobb", "abc", "abc"));
    EXPECT_TRUE(Entry(OperatorEntryMode::AddManager, "Boss", "xyz", "xyz"));
    AccountStore store = Store();
    // "bobb" and "Bobb" both find the account, so membership lookups ignore case.
    EXPECT_TRUE(store.IsMember("bobb", kOperatorsGroup));
    EXPECT_TRUE(store.IsMember("Bobb", kUsersGroup));
    EXPECT_FALSE(store.IsMember("Bobb", kManagersGroup));
    // An entry made with AddManager lands in kAdminsGroup.
    EXPECT_TRUE(store.IsMember("Boss", kAdminsGroup));
    // An operator added with AddOperator signs in with RightsLevel 0, the level the clerk in the
    // rights test has.
    EXPECT_EQ(SignInOperator(facility, "Bobb", "abc", ui).signedIn.RightsLevel, 0);
}

// Passwords are hashed, so any length up to the cap is kept whole; what is longer is refused.
TEST_F(OperatorsTest, PasswordsOfOneTo128CharactersAreKeptWhole) {
    // 128 two-byte characters make 256 bytes, so passing this shows the cap counts characters, not
    // bytes.
    const std::string accented = [] {
        std::string text;
        for (int i = 0; i < 128; ++i) text += "\xC3\xA9";  // 128 characters, 256 bytes
        return text;
    }();
    // The four passwords are 1, 12 and 128 ASCII characters, then 128 accented ones. Each replaces
    // the last, and the sign-in that follows proves it was kept whole.
    for (const std::string& password :
         {std::string("H"), std::string("Harbour2026!"), std::string(128, 'p'), accented}) {
        EXPECT_TRUE(Entry(OperatorEntryMode::ChangePassword, "manager", password, password));
        EXPECT_EQ(SignInOperator(facility, "manager", password, ui).result, SignInResult::SignedIn)
            << password.size();
    }
}

TEST_F(OperatorsTest, APasswordOver128CharactersIsRefusedWithTheRule) {
    // 129 characters is one past the cap.
    const std::string tooLong(129, 'p');
    const ScriptedUi::Shown entryRefusal{"Re-enter Passwords",
                                         "A password is 1 to 128 characters long."};
    // All three modes give the same refusal, even AddOperator for the existing name "manager".
    for (OperatorEntryMode mode : {OperatorEntryMode::AddOperator, OperatorEntryMode::AddManager,
                                   OperatorEntryMode::ChangePassword}) {
        EXPECT_FALSE(Entry(mode, "manager", tooLong, tooLong));
        EXPECT_EQ(Last(), entryRefusal);
    }
    // Sign-in refuses the same length with its own title but the same rule text.
    EXPECT_EQ(SignInOperator(facility, "manager", tooLong, ui).result, SignInResult::Refused);
    EXPECT_EQ(Last(),
              (ScriptedUi::Shown{"Login failed", "A password is 1 to 128 characters long."}));
    // The manager still has the installed password, so none of the refused entries changed it.
    EXPECT_EQ(SignInOperator(facility, "manager", "583920", ui).result,
              SignInResult::MustChangePassword);
}

// Sign-in trims what is typed, so an account never keeps blanks it could not be signed in by.
TEST_F(OperatorsTest, EntriesLoseTheBlanksAroundThemAsTheSignInDoes) {
    // "  ab " trims to two characters and is refused; untrimmed it would be five and pass.
    EXPECT_FALSE(Entry(OperatorEntryMode::AddOperator, "  ab ", "pw1", "pw1"));
    EXPECT_EQ(Last(),
              (ScriptedUi::Shown{"Re-enter Name", "Name must be at least 4 characters long."}));
    // " pw1" and "pw1 " match only once both are trimmed, and the name is stored as "Clerk".
    EXPECT_TRUE(Entry(OperatorEntryMode::AddOperator, "  Clerk ", " pw1", "pw1 "));
    EXPECT_TRUE(Store().Exists("Clerk"));
    EXPECT_EQ(SignInOperator(facility, "Clerk", "pw1", ui).result, SignInResult::SignedIn);
    // Sign-in trims the password too, so " pw1 " signs in.
    EXPECT_EQ(SignInOperator(facility, "Clerk", " pw1 ", ui).result, SignInResult::SignedIn);
}

TEST_F(OperatorsTest, ManagersCannotRemoveThemselvesOrTheLastManager) {
    AccountStore store = Store();
    // A Yes is queued in case the deletion asks to confirm; here the refusal comes from "manager"
    // being the only manager.
    ui.QueueAnswer(Answer::Yes);
    EXPECT_FALSE(DeleteManager(store, ui, std::string("manager"), "someone"));
    EXPECT_EQ(Last(),
              (ScriptedUi::Shown{"One Manager Minimum", "You can't delete the last manager"}));

    // The last argument true makes "Boss" a second manager, so the one-manager rule no longer
    // applies.
    store.AddAccount("Boss", "x", true);
    ui.QueueAnswer(Answer::Yes);
    // The signed-in name "MANAGER" matches the selected "manager" despite case.
    EXPECT_FALSE(DeleteManager(store, ui, std::string("manager"), "MANAGER"));
    EXPECT_EQ(Last(), (ScriptedUi::Shown{"Manager is Currently Logged In",
                                         "You can't delete the manager that is currently in use"}));

    // std::nullopt stands for no selection and is refused with a message without asking, so no
    // answer is queued.
    EXPECT_FALSE(DeleteManager(store, ui, std::nullopt, "Boss"));
    EXPECT_EQ(Last(), (ScriptedUi::Shown{"No Selection", "No manager selected"}));
    // Answering No cancels the deletion, and both managers remain.
    ui.QueueAnswer(Answer::No);
    EXPECT_FALSE(DeleteManager(store, ui, std::string("manager"), "Boss"));
    ui.QueueAnswer(Answer::Yes);
    // With Yes, "manager" leaves the managers group and kUsersGroup too, so only "Boss" is left.
    EXPECT_TRUE(DeleteManager(store, ui, std::string("manager"), "Boss"));
    EXPECT_EQ(store.Members(kManagersGroup), std::vector<std::string>{"Boss"});
    EXPECT_FALSE(store.IsMember("manager", kUsersGroup));
}

TEST_F(OperatorsTest, SignInRefusalsAndTheMissingStore) {
    AccountStore store = Store();
    store.AddAccount("Clerk", "pw", false);
    // A name of blanks trims to empty and gets "Enter Username".
    EXPECT_EQ(SignInOperator(facility, "  ", "pw", ui).result, SignInResult::Refused);
    EXPECT_EQ(Last(), (ScriptedUi::Shown{"Login failed", "Enter Username"}));
    EXPECT_EQ(SignInOperator(facility, "Nobody", "pw", ui).result, SignInResult::Refused);

    // With MastFac.mdf gone, the next sign-in creates it and sets firstRun, even though the
    // password is wrong.
    std::filesystem::remove(root.path() / "MastFac.mdf");
    // The attempt that made the master facility file says so even when it is refused, so the
    // start-up window still follows a mistyped first password.
    EXPECT_TRUE(SignInOperator(facility, "clerk", "wrong", ui).firstRun);
    // It is removed again so that a successful sign-in can also be seen recreating it.
    std::filesystem::remove(root.path() / "MastFac.mdf");
    const SignIn clerk = SignInOperator(facility, "clerk", "pw", ui);
    EXPECT_EQ(clerk.result, SignInResult::SignedIn);
    EXPECT_TRUE(clerk.firstRun);
    EXPECT_TRUE(std::filesystem::exists(root.path() / "MastFac.mdf"));

    // Without system.mdw, sign-in gives EndProgram rather than Refused.
    std::filesystem::remove(root.path() / "system.mdw");
    EXPECT_EQ(SignInOperator(facility, "clerk", "pw", ui).result, SignInResult::EndProgram);
    EXPECT_EQ(Last(),
              (ScriptedUi::Shown{"Required File Missing",
                                 "System Database is missing. Application cannot continue"}));
}

TEST_F(OperatorsTest, OperatorsMayOnlyProgramAuditReportAndOpen) {
    // Rights level 0 is an operator and 1 a manager.
    const SignedInOperator clerk{"Clerk", 0};
    const SignedInOperator boss{"Boss", 1};
    // These five commands are the only ones checked as allowed at level 0.
    for (Command allowed : {Command::GenerateProgramFiles, Command::TransferTool, Command::Audits,
                            Command::Reports, Command::OpenFacility}) {
        EXPECT_TRUE(IsAllowed(clerk, allowed));
    }
    // Each of these thirteen is refused at level 0 and allowed at level 1.
    for (Command refused :
         {Command::People, Command::Doors, Command::AccessRights, Command::Almanac,
          Command::NewFacility, Command::RenameFacility, Command::RestoreFacility,
          Command::DeleteFacility, Command::ImportUsers, Command::Settings, Command::StockLists,
          Command::Monitoring, Command::Operators}) {
        EXPECT_FALSE(IsAllowed(clerk, refused));
        EXPECT_TRUE(IsAllowed(boss, refused));
    }
    // One shown message proves that CheckAllowed shows the refusal and that IsAllowed shows
    // nothing.
    EXPECT_FALSE(CheckAllowed(clerk, Command::Doors, ui));
    EXPECT_EQ(ui.shown().size(), 1u);
}

TEST_F(OperatorsTest, InstallingAgainChangesNothing) {
    // Snapshots taken before installing again, to compare byte for byte after it.
    const std::string settings = root.Read("Tesdat.ini");
    const std::string accounts = root.Read("system.mdw");
    // Install returns the paths it created, so an empty list means nothing new was made.
    EXPECT_TRUE(Install(facility).empty());
    EXPECT_EQ(root.Read("Tesdat.ini"), settings);
    EXPECT_EQ(root.Read("system.mdw"), accounts);
    for (const char* folder : {"Export", "Facilities", "Language", "LogFiles", "Reports"}) {
        EXPECT_TRUE(std::filesystem::is_directory(root.path() / folder)) << folder;
    }
}

TEST_F(OperatorsTest, TheShippedDemoFacilityIsInstalledOnceAndNeverReplaced) {
    // Only the shipped root holds the demo file; fresh starts without it.
    test::TestRoot shipped;
    shipped.Write("Davi Darada.lld", "sealed demo");
    test::TestRoot fresh;
    const clsFacility newcomer{fresh.Paths(), clock};
    // Installing from the shipped folder copies the demo and lists its full path among the created
    // paths.
    const auto created = Install(newcomer, shipped.path());
    EXPECT_NE(
        std::find(created.begin(), created.end(), (fresh.path() / "Davi Darada.lld").string()),
        created.end());
    EXPECT_EQ(fresh.Read("Davi Darada.lld"), "sealed demo");
    // A second install over the site's own copy creates nothing and leaves its content alone.
    fresh.Write("Davi Darada.lld", "the site's own demo run");
    EXPECT_TRUE(Install(newcomer, shipped.path()).empty());
    EXPECT_EQ(fresh.Read("Davi Darada.lld"), "the site's own demo run");
}

TEST_F(OperatorsTest, OnlyANewRootIsOfferedTheFirstRunSetUp) {
    test::TestRoot fresh;
    clsFacility newcomer{fresh.Paths(), clock};
    // Declining the offer gives CannotContinue and creates no account store.
    ui.QueueAnswer(Answer::No);
    EXPECT_EQ(SetUpNewRoot(newcomer, ui), RootReadiness::CannotContinue);
    EXPECT_FALSE(std::filesystem::exists(fresh.path() / "system.mdw"));
    ui.QueueAnswer(Answer::Yes);
    // Accepting sets up the root, shows "First Run", and leaves the manager that must change its
    // password.
    EXPECT_EQ(SetUpNewRoot(newcomer, ui), RootReadiness::NewlySetUp);
    EXPECT_EQ(Last().title, "First Run");
    EXPECT_EQ(SignInOperator(newcomer, "manager", "583920", ui).result,
              SignInResult::MustChangePassword);
    // A root that is already set up is Ready, and no question is asked.
    EXPECT_EQ(SetUpNewRoot(newcomer, ui), RootReadiness::Ready);

    // An installation that lost its account store is damaged, not new: no offer.
    std::filesystem::remove(root.path() / "system.mdw");
    EXPECT_EQ(SetUpNewRoot(facility, ui), RootReadiness::CannotContinue);
    EXPECT_EQ(Last().title, "Required File Missing");
    EXPECT_TRUE(ui.AllAnswersUsed());
}

}  // namespace
}  // namespace tessera
