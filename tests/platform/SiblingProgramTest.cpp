#include <gtest/gtest.h>

#include "TestRoot.h"
#include "platform/Files.h"
#include "platform/SiblingProgram.h"

namespace tessera {
namespace {

// An installed program finds its sibling in its own folder, one in the build tree finds it in
// the sibling's build folder; when neither is there, the installed place is named in errors.
TEST(SiblingProgram, ComesFromBesideTheProgramElseFromItsBuildFolder) {
    struct Case {
        bool beside;
        bool built;
        const char* expected;
    };
    for (const Case& c :
         {Case{true, true, "bin/tessera-sim"}, Case{true, false, "bin/tessera-sim"},
          Case{false, true, "sim/tessera-sim"}, Case{false, false, "bin/tessera-sim"}}) {
        test::TestRoot root;
        EnsureFolder(root.path() / "bin");
        EnsureFolder(root.path() / "sim");
        if (c.beside) WriteFileAtomic(root.path() / "bin" / "tessera-sim", "");
        if (c.built) WriteFileAtomic(root.path() / "sim" / "tessera-sim", "");
        EXPECT_EQ(SiblingProgramOf(root.path() / "bin", "tessera-sim", "sim"),
                  root.path() / c.expected)
            << c.beside << c.built;
    }
}

}  // namespace
}  // namespace tessera
