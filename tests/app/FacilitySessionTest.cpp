/*
 * Checks how a FacilitySession ends when its work throws, when a question goes unanswered, or when
 * its stored file cannot be written. The fixture installs the program, reads the settings, and
 * creates and stores the facility "Site", so each test starts with no working copy or lock. Count
 * opens its own session, so each count also proves the facility reopens.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "TestRoot.h"
#include "app/FacilitySession.h"
#include "app/Installation.h"
#include "base/Settings.h"
#include "testing/FixedClock.h"
#include "testing/ScriptedUi.h"

namespace tessera {
namespace {

class FacilitySessionTest : public ::testing::Test {
protected:
    FacilitySessionTest() {
        Install(facility);
        EXPECT_TRUE(ReadSettings(facility, ui));
        FacilitySession session(facility, ui);
        EXPECT_TRUE(session.Files().CreateFacility("Site"));
        EXPECT_TRUE(session.Close(true));
    }

    // These paths are the working copy, the stored file and the lock in the test root; each test
    // checks which of them a session leaves behind.
    std::filesystem::path Working() const { return root.path() / "Site.mdb"; }
    std::filesystem::path Stored() const { return root.path() / "Facilities" / "Site.lld"; }
    std::filesystem::path LockFile() const { return root.path() / "Site.mdb.lock"; }

    static void Exec(FacilitySession& session, const std::string& sql) {
        session.Connection().Database().exec(sql);
    }
    std::int64_t Count(const std::string& table) {
        FacilitySession session(facility, ui);
        EXPECT_TRUE(session.Files().Open("Site"));
        return session.Connection()
            .Database()
            .execAndGet("SELECT COUNT(*) FROM " + table)
            .getInt64();
    }

    test::TestRoot root;
    FixedClock clock{46000.0};
    clsFacility facility{root.Paths(), clock};
    ScriptedUi ui;
};

TEST_F(FacilitySessionTest, WorkThatThrowsLeavesTheFacilityStoredWithWhatItCommitted) {
    EXPECT_THROW(
        {
            FacilitySession session(facility, ui);
            ASSERT_TRUE(session.Files().Open("Site"));
            Exec(session, "INSERT INTO tblUser (LastName, FirstName) VALUES ('Lovelace', 'Ada')");
            throw std::runtime_error("engine error");
        },
        std::runtime_error);
    // The session was destroyed while the exception unwound, and it still stored the facility and
    // removed both the working copy and the lock.
    EXPECT_FALSE(std::filesystem::exists(Working()));
    EXPECT_FALSE(std::filesystem::exists(LockFile()));
    // Opened again without a recovery question.
    EXPECT_EQ(Count("tblUser"), 1);
    // A left-over working copy would have made Count's open show a recovery question, so an empty
    // list shows that none was left.
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(FacilitySessionTest, AnUnansweredQuestionWhileOpeningStoresTheFacility) {
    {
        FacilitySession session(facility, ui);
        ASSERT_TRUE(session.Files().Open("Site"));
        Exec(session, "INSERT INTO Audits (AuDoorNumber, AuName, AuDate) VALUES (1, 'a', 1)");
    }
    // A limit of zero makes opening ask about purging, and ScriptedUi has no queued answer, so the
    // open throws logic_error.
    facility.AuditQtyMax = 0;  // the open asks to purge, and nobody answers
    EXPECT_THROW(
        {
            FacilitySession session(facility, ui);
            session.Files().Open("Site");
        },
        std::logic_error);
    EXPECT_FALSE(std::filesystem::exists(Working()));
    facility.AuditQtyMax = 100;
    // With the limit restored, Count opens without the question; a count of 1 shows the earlier
    // insert was stored.
    EXPECT_EQ(Count("Audits"), 1);
}

TEST_F(FacilitySessionTest, AnUnansweredRecoveryQuestionKeepsTheLeftOverCopy) {
    {
        FacilitySession session(facility, ui);
        ASSERT_TRUE(session.Files().Open("Site"));
        Exec(session, "INSERT INTO tblUser (LastName, FirstName) VALUES ('Crash', 'Left')");
        // The connection is closed while the copy is made, then reopened, so this session can
        // still close normally.
        session.Connection().CloseConnection();
        std::filesystem::copy_file(Working(), root.path() / "left.mdb");
        session.Connection().OpenConnection(Working());
    }
    // The copy is put back as a working copy, so the next open finds it and asks whether to
    // recover.
    std::filesystem::rename(root.path() / "left.mdb", Working());
    EXPECT_THROW(
        {
            FacilitySession session(facility, ui);
            session.Files().Open("Site");
        },
        std::logic_error);
    // When the question goes unanswered, the copy stays on disk.
    EXPECT_TRUE(std::filesystem::exists(Working()));
    EXPECT_FALSE(std::filesystem::exists(LockFile()));
}

TEST_F(FacilitySessionTest, AStoredFileThatCannotBeWrittenNamesTheWorkingCopy) {
    FacilitySession session(facility, ui);
    ASSERT_TRUE(session.Files().Open("Site"));
    std::filesystem::remove(Stored());
    // A directory at the stored path means the close cannot write the stored file.
    std::filesystem::create_directories(Stored() / "in the way");
    EXPECT_FALSE(session.Close(true));
    EXPECT_TRUE(std::filesystem::exists(Working()));
    ASSERT_FALSE(ui.shown().empty());
    // The message names the working copy and says why the stored file was not written.
    EXPECT_EQ(ui.shown().front().title, "File Encryption Failed");
    const std::string told = ui.shown().front().text;
    const std::string where = "Site could not be encrypted, An unencrypted copy of " +
                              Working().string() + " has been left in the application folder (";
    // rfind with position 0 only matches at the start, so this checks that the message begins with
    // the expected text.
    EXPECT_EQ(told.rfind(where, 0), 0u) << told;
    EXPECT_NE(told.find(Stored().string()), std::string::npos) << told;
    EXPECT_FALSE(std::filesystem::exists(LockFile()));
}

}  // namespace
}  // namespace tessera
