#include <gtest/gtest.h>

#include "base/Windows1252.h"

namespace tessera {
namespace {

TEST(ToWindows1252, ABrokenSequenceIsOneQuestionMarkPerByteAndTakesNothingAfterIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"M\xC3\xBCller \xE2\x82\xAC\xE2\x80\x9C", "M\xFCller \x80\x93"},
        {"\xE6\x97\xA5 \xF0\x9D\x84\x9E", "? ?"},  // no such character: one "?" each
        {"\xC2\x85", "?"},                         // a C1 control
        // A lead byte used to take the separator and a PIN digit with it.
        {"Bad, \xFF\xFE;105968?;;1", "Bad, ??;105968?;;1"},
        {"\xE2\x82;x", "??;x"},
        {"\xF0\x9D;", "??;"},
        {"end\xC3", "end?"},
    };
    for (const auto& [utf8, bytes] : cases) EXPECT_EQ(ToWindows1252(utf8), bytes) << utf8;
}

}  // namespace
}  // namespace tessera
