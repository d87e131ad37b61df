/*
 * Exercises the stored-file encryption functions on files in a temporary TestRoot, which the
 * fixture's Path helper joins names onto. One test round-trips a mixed file and an empty file, one
 * checks the progress fractions each direction reports, and one checks that the ciphertext never
 * shows the plain text. The rest feed wrong keys, flipped bits, cut files, foreign files, appended
 * bytes and a missing source. After each refused input the test checks that the target file keeps
 * its old contents and that no extra files are left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "TestRoot.h"
#include "platform/FileEncryption.h"

namespace tessera {
namespace {

class FileEncryptionTest : public ::testing::Test {
protected:
    std::filesystem::path Path(const char* name) const { return root.path() / name; }
    test::TestRoot root;
};

TEST_F(FileEncryptionTest, RoundTripsAndHidesTheContents) {
    std::string contents = "Facility Main Office, door Lobby\n";
    // Casting i * 7 to char runs through many byte values, zero included, so the round trip covers
    // more than text.
    for (int i = 0; i < 20000; ++i) contents += static_cast<char>(i * 7);  // spans several chunks
    root.Write("plain", contents);
    EncryptFile(Path("plain"), Path("stored"), "QJX");
    const std::string stored = root.Read("stored");
    // The plain text must not appear anywhere in the stored bytes.
    EXPECT_EQ(stored.find("Main Office"), std::string::npos);
    DecryptFile(Path("stored"), Path("back"), "QJX");
    EXPECT_EQ(root.Read("back"), contents);

    // A zero-length source must also survive the round trip and come back empty.
    root.Write("empty", "");
    EncryptFile(Path("empty"), Path("empty.lld"), "QJX");
    DecryptFile(Path("empty.lld"), Path("empty.back"), "QJX");
    EXPECT_EQ(root.Read("empty.back"), "");
}

TEST_F(FileEncryptionTest, ProgressRisesChunkByChunkToTheEnd) {
    root.Write("plain", std::string(200 * 1024, 'x'));  // four chunks
    // Accepts only non-empty sequences that never go down and end at exactly 1.0.
    const auto rising = [](const std::vector<double>& told) {
        return std::is_sorted(told.begin(), told.end()) && !told.empty() && told.back() == 1.0;
    };
    std::vector<double> sealing;
    // std::nullopt fills the optional argument that comes before the progress callback.
    EncryptFile(Path("plain"), Path("stored"), "QJX", std::nullopt,
                [&](double fraction) { sealing.push_back(fraction); });
    EXPECT_TRUE(rising(sealing));
    // Sealing and reading back are the two halves.
    EXPECT_EQ(sealing.size(), 8u);
    EXPECT_EQ(sealing[3], 0.5);
    std::vector<double> opening;
    DecryptFile(Path("stored"), Path("back"), "QJX",
                [&](double fraction) { opening.push_back(fraction); });
    // Opening the same four-chunk file gives five reports, and they must still rise to 1.0.
    EXPECT_EQ(opening.size(), 5u);
    EXPECT_TRUE(rising(opening));
}

TEST_F(FileEncryptionTest, AWrongKeyOrDamageIsDetectedAndLeavesTheTargetAlone) {
    root.Write("plain", "secret facility");
    EncryptFile(Path("plain"), Path("stored"), "QJX");
    root.Write("target", "existing working copy");
    // The check is made before the target is written, so the working copy survives a failed
    // decrypt.
    EXPECT_THROW(DecryptFile(Path("stored"), Path("target"), "wrong"), FileEncryptionError);
    EXPECT_EQ(root.Read("target"), "existing working copy");

    std::string damaged = root.Read("stored");
    // Flips one bit in the fifth byte from the end, which is inside the sealed data.
    damaged[damaged.size() - 5] ^= 0x40;
    root.Write("damaged", damaged);
    EXPECT_THROW(DecryptFile(Path("damaged"), Path("target"), "QJX"), FileEncryptionError);
    // Only the first 60 bytes remain, so the file stops partway through.
    root.Write("cut", root.Read("stored").substr(0, 60));
    EXPECT_THROW(DecryptFile(Path("cut"), Path("target"), "QJX"), FileEncryptionError);
    root.Write("foreign", "SQLite format 3\0 not ours");
    EXPECT_THROW(DecryptFile(Path("foreign"), Path("target"), "QJX"), FileEncryptionError);
    EXPECT_EQ(root.Read("target"), "existing working copy");
    // The six entries are plain, stored, target, damaged, cut and foreign; a temporary file left
    // by any failed decrypt would raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.path()), {}),
              6);  // no leftovers
}

// Whatever follows the final chunk was not sealed with the file: a stored file carrying it is
// refused by every reader, and the working copy stays as it was.
TEST_F(FileEncryptionTest, BytesAfterTheFinalChunkAreRefused) {
    root.Write("plain", std::string(70 * 1024, 'f'));  // two chunks
    EncryptFile(Path("plain"), Path("stored"), "QJX");
    const std::string stored = root.Read("stored");
    // One case appends a single zero byte and the other appends a whole second valid copy, so
    // neither short nor well-formed trailing data gets through.
    const std::pair<const char*, std::string> appended[] = {
        {"one byte", std::string(1, '\0')},
        {"a second copy", stored},
    };
    for (const auto& [what, bytes] : appended) {
        SCOPED_TRACE(what);
        root.Write("longer", stored + bytes);
        root.Write("target", "existing working copy");
        // Decrypt, digest and re-encrypt must each refuse the file with the same message.
        const std::vector<std::pair<const char*, std::function<void()>>> readers{
            {"decrypt", [&] { DecryptFile(Path("longer"), Path("target"), "QJX"); }},
            {"digest", [&] { DigestOfStoredFile(Path("longer"), "QJX"); }},
            {"re-encrypt", [&] { ReEncryptFile(Path("longer"), Path("target"), "QJX", "New"); }},
        };
        for (const auto& [reader, read] : readers) {
            try {
                read();
                // Reached only when read() returned without throwing.
                ADD_FAILURE() << reader << " accepted the file";
            } catch (const FileEncryptionError& error) {
                EXPECT_STREQ(error.what(), "unexpected data after the end of the file") << reader;
            }
        }
        EXPECT_EQ(root.Read("target"), "existing working copy");
    }
    // The unmodified stored file still decrypts, so each refusal came from the appended bytes
    // alone.
    DecryptFile(Path("stored"), Path("target"), "QJX");
    EXPECT_EQ(root.Read("target"), std::string(70 * 1024, 'f'));
}

TEST_F(FileEncryptionTest, AMissingSourceFailsWithoutTouchingTheTarget) {
    root.Write("stored", "old stored file");
    // Encrypting a source that does not exist throws before the existing stored file is replaced.
    EXPECT_THROW(EncryptFile(Path("missing"), Path("stored"), "QJX"), FileEncryptionError);
    EXPECT_EQ(root.Read("stored"), "old stored file");
}

}  // namespace
}  // namespace tessera
