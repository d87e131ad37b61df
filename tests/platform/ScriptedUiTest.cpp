/*
 * Tests ScriptedUi. It records every message box as a title and text pair, and it answers
 * questions from a queue, in the order the answers were added. A question with no answer queued
 * throws std::logic_error.
 */
#include <gtest/gtest.h>

#include "testing/ScriptedUi.h"

namespace tessera {
namespace {

TEST(ScriptedUi, RecordsEveryMessageAndReplaysAnswersInOrder) {
    ScriptedUi ui;
    ui.QueueAnswer(Answer::No);
    ui.QueueAnswer(Answer::Yes);
    ui.Message("note", "T1");
    EXPECT_EQ(ui.MsgBox("q1", Buttons::YesNo, Icon::Question, "T2"), Answer::No);
    EXPECT_EQ(ui.MsgBox("q2", Buttons::YesNoCancel, Icon::Question, "T3"), Answer::Yes);
    // Each Shown entry lists the title first, then the text.
    EXPECT_EQ(ui.shown(),
              (std::vector<ScriptedUi::Shown>{{"T1", "note"}, {"T2", "q1"}, {"T3", "q2"}}));
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST(ScriptedUi, AnUnscriptedQuestionIsATestError) {
    ScriptedUi ui;
    EXPECT_THROW(ui.MsgBox("q", Buttons::OKCancel, Icon::None, "T"), std::logic_error);
    EXPECT_THROW(ui.InputBox("p", "T", ""), std::logic_error);
}

}  // namespace
}  // namespace tessera
