/*
 * Tests that hand enrolment refuses an ID shorter than the minimum length a reader reports in its
 * information record. The reader is a scripted HandReaderLink that answers only the calls
 * enrolment makes. It opens channel 1 on any TCP/IP init, refuses direct serial channels and
 * returns a fixed information record whose last field is the minimum. It also counts enrolment
 * calls. Each case can then check whether the reader was asked to enrol, what the person was told
 * and that the channel was closed afterwards.
 */
#include <optional>

#include "platform/Clock.h"
#include "readers/HandEnrolment.h"
#include "store/StoreFixture.h"

namespace tessera::readers {
namespace {

// One reader on TCP/IP whose information record tells a minimum ID length, or nothing at all.
class ReaderTellingItsMinimum final : public HandReaderLink {
public:
    // Copied into the information record; nullopt makes zelGetReaderInfo refuse, so enrolment must
    // cope with a reader that tells no minimum.
    std::optional<std::uint8_t> minimum;
    int enrolments = 0;

    int zelStartupWsock() override { return kZelOk; }
    // Any socket init opens handle 1, and both close calls reset it to 0, which is what
    // OpenChannel reports after each attempt.
    ZelHandle zelInitWsock(const std::string&, int) override { return channel_ = 1; }
    int zelCloseWsock(ZelHandle) override { return Close(); }
    int zelCleanupWsock() override { return kZelOk; }
    // Serial channels cannot be opened here, so only the TCP/IP path can reach the reader.
    ZelHandle zelInstallChannel(int) override { return 0; }
    int zelOpenDirectChannel(ZelHandle, int) override { return kZelRefused; }
    int zelCloseChannel(ZelHandle) override { return Close(); }
    ZelHandle OpenChannel() const override { return channel_; }

    // A call on channel 0 fails with kZelNoChannel, so any use after closing would show up as a
    // failure.
    int zelSetHandReader(ZelHandle channel, int, ZelReaderInfo&) override {
        return channel == 0 ? kZelNoChannel : kZelOk;
    }
    // Refuses without a channel, refuses when no minimum is set, and otherwise fills a fixed
    // record that carries the minimum.
    int zelGetReaderInfo(ZelHandle channel, ZelReaderInfo& info) override {
        if (channel == 0) return kZelNoChannel;
        if (!minimum) return kZelRefused;
        info = {1, 2, 0, 2, 400, *minimum};
        return kZelOk;
    }
    // Counted before the channel check, so a count of 0 proves enrolment never reached the reader
    // at all.
    int zelEnrollUser(ZelHandle channel, const ZelIdRecord&, ZelUserRecord&) override {
        ++enrolments;
        return channel == 0 ? kZelNoChannel : kZelOk;
    }
    // Every command enrolment should not need is refused, so an unexpected call would make the
    // case fail.
    int zelHereIsTime(ZelHandle, const ZelTimeRecord&) override { return kZelRefused; }
    int zelGetSetupData(ZelHandle, ZelSetupRecord&) override { return kZelRefused; }
    int zelHereIsSetupData(ZelHandle, const ZelSetupRecord&) override { return kZelRefused; }
    int zelSetTimeZoneTable(ZelHandle, const ZelTimeZoneTable&) override { return kZelRefused; }
    int zelClearUserDataBase(ZelHandle) override { return kZelRefused; }
    int zelEnterIdleMode(ZelHandle) override { return kZelRefused; }
    int zelSetDataBank(ZelHandle, int, const ZelBank&) override { return kZelRefused; }
    int zelGetDataBank(ZelHandle, int, ZelBank&) override { return kZelRefused; }
    int zelResume(ZelHandle) override { return kZelRefused; }
    int zelGetUserRecord(ZelHandle, const ZelIdRecord&, ZelUserRecord&) override {
        return kZelRefused;
    }
    int zelDeleteUser(ZelHandle, const ZelIdRecord&) override { return kZelRefused; }
    int GetEvent(ZelHandle, ZelEvent&, bool&) override { return kZelRefused; }

private:
    int Close() {
        channel_ = 0;
        return kZelOk;
    }
    ZelHandle channel_ = 0;
};

class HandEnrolmentMinimumIdTest : public test::StoreFixture {
protected:
    ReaderTellingItsMinimum link;
    HandReaderProgrammer programmer{link, connection, ui, clock};
    HandEnrolment enrolment{programmer, link, ui, {0, "127.0.0.1", 3, 0}};
};

TEST_F(HandEnrolmentMinimumIdTest, AnIdShorterThanTheReadersMinimumIsNotEnrolled) {
    const std::string tooShort = "Card or PIN must be at least 4 character(s) long.";
    struct Case {
        std::optional<std::uint8_t> minimum;  // nullopt: the reader does not tell it
        std::string ID;
        std::string refusal;  // empty: enrolled
    };
    // Minimum 4 refuses "123" (three characters) and accepts "1234"; minimum 0 and a reader that
    // refuses the information request both accept a one-character ID.
    const Case cases[] = {
        {4, "123", tooShort},
        {4, "1234", ""},
        {0, "1", ""},
        {std::nullopt, "1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ID + " with minimum " + (c.minimum ? std::to_string(*c.minimum) : "-"));
        link.minimum = c.minimum;
        link.enrolments = 0;
        // The shown list grows across cases, so only messages added during this case are compared.
        const std::size_t toldBefore = ui.shown().size();

        EXPECT_EQ(enrolment.EnrollUser(c.ID).has_value(), c.refusal.empty());

        EXPECT_EQ(link.enrolments, c.refusal.empty() ? 1 : 0);
        // The channel is closed after both refusals and enrolments.
        EXPECT_EQ(link.OpenChannel(), 0);
        const std::vector<ScriptedUi::Shown> told(ui.shown().begin() + toldBefore,
                                                  ui.shown().end());
        if (c.refusal.empty()) {
            EXPECT_TRUE(told.empty());
        } else {
            EXPECT_EQ(told, (std::vector<ScriptedUi::Shown>{{"Data Entry Error", c.refusal}}));
        }
    }
}

// The reader's minimum also guards reading and deleting: with 6, the five-digit ID is refused by
// each call with the same message.
TEST_F(HandEnrolmentMinimumIdTest, ReadingAndDeletingKeepTheReadersMinimum) {
    link.minimum = 6;

    EXPECT_FALSE(enrolment.GetUser("12345"));
    EXPECT_FALSE(enrolment.DeleteUser("12345"));

    const ScriptedUi::Shown tooShort{"Data Entry Error",
                                     "Card or PIN must be at least 6 character(s) long."};
    EXPECT_EQ(ui.shown(), (std::vector<ScriptedUi::Shown>{tooShort, tooShort}));
}

}  // namespace
}  // namespace tessera::readers
