// Closing (encrypt, verify) and reopening (decrypt) a facility of about 100 MB, beside the
// work it cannot avoid (sealing and opening the same bytes once in memory with the same
// cipher, and the two key derivations) and beside copying the file twice. Then where the time
// goes: key derivation, encryption with its sync and read-back, decryption, the rest.

#include <SQLiteCpp/Statement.h>
#include <sodium.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "BenchLine.h"
#include "BenchSite.h"
#include "platform/FileEncryption.h"
#include "platform/Files.h"
#include "testing/ScriptedUi.h"

using namespace tessera;
using bench::Seconds;
namespace fs = std::filesystem;

namespace {

// Adds 100,000 rows per statement and checks the file size after each statement, so it can pass
// the target by up to one batch. The default 100 MB is 104,857,600 bytes. Dates step one minute
// per row, since a day has 1,440 minutes, and names carry up to eight random digits.
void FillAudits(SQLite::Database& db, std::int64_t targetBytes) {
    while (fs::file_size(db.getFilename()) < static_cast<std::uintmax_t>(targetBytes)) {
        db.exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "INSERT INTO Audits (AuDoorNumber, AuFunction, AuName, AuDate) "
            "SELECT i % 50, 'N', printf('Person %08d of the benchmark site', abs(random()) % 100000000), 40000 + i / 1440.0 FROM n");
    }
}

// Runs one Argon2id derivation at libsodium's interactive limits and discards the key; a failure
// aborts. Only its time is used, counted twice in the floor because encryption and decryption each
// derive a key.
void DeriveOnce() {
    unsigned char key[crypto_secretstream_xchacha20poly1305_KEYBYTES];
    unsigned char salt[crypto_pwhash_SALTBYTES] = {};
    if (crypto_pwhash(key, sizeof key, "bench", 5, salt, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                      crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        std::abort();
}

// Seals the bytes in 64 KB chunks and opens them again, all in memory.
void SealAndOpenInMemory(const std::string& plain) {
    constexpr std::size_t kChunk = 64 * 1024;
    constexpr std::size_t kTag = crypto_secretstream_xchacha20poly1305_ABYTES;
    unsigned char key[crypto_secretstream_xchacha20poly1305_KEYBYTES];
    crypto_secretstream_xchacha20poly1305_keygen(key);
    unsigned char header[crypto_secretstream_xchacha20poly1305_HEADERBYTES];
    crypto_secretstream_xchacha20poly1305_state push, pull;
    crypto_secretstream_xchacha20poly1305_init_push(&push, header, key);
    // Leaves room for every byte plus one tag per chunk and one spare tag. A 100 MB input of 1,600
    // full chunks reserves 1,601 tags.
    std::vector<unsigned char> sealed(plain.size() + (plain.size() / kChunk + 1) * kTag);
    std::size_t at = 0;
    for (std::size_t from = 0; from < plain.size(); from += kChunk) {
        const std::size_t n = std::min(kChunk, plain.size() - from);
        unsigned long long length = 0;
        // Every chunk is pushed with tag 0 and no additional data. Each output is n plus kTag
        // bytes.
        crypto_secretstream_xchacha20poly1305_push(
            &push, sealed.data() + at, &length,
            reinterpret_cast<const unsigned char*>(plain.data()) + from, n, nullptr, 0, 0);
        at += length;
    }
    crypto_secretstream_xchacha20poly1305_init_pull(&pull, header, key);
    std::vector<unsigned char> opened(kChunk);
    // Every sealed chunk but the last is exactly kChunk + kTag long, so stepping by that width
    // lands on chunk boundaries; the last step takes what remains. Failed authentication aborts,
    // and the opened bytes are discarded.
    for (std::size_t from = 0; from < at; from += kChunk + kTag) {
        unsigned long long length = 0;
        unsigned char tag = 0;
        if (crypto_secretstream_xchacha20poly1305_pull(&pull, opened.data(), &length, &tag,
                                                       sealed.data() + from,
                                                       std::min(kChunk + kTag, at - from),
                                                       nullptr, 0) != 0)
            std::abort();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path root =
        argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "tessera-bench";
    // Size in megabytes. A non-numeric argument reads as 0 and adds no rows.
    const std::int64_t megabytes = argc > 2 ? std::atoll(argv[2]) : 100;
    fs::remove_all(root);
    SystemClock clock;
    ScriptedUi ui;
    bench::BenchSite site(root, clock, ui, "Bench");
    clsFacility& facility = site.facility;
    clsDBConnection& connection = site.connection;
    FacilityFiles& files = site.files;
    FillAudits(connection.Database(), megabytes * 1024 * 1024);
    const auto working = facility.WorkingFacilityNameAndPath();
    const auto size = fs::file_size(working);

    // The copy baseline is two full writes, the second read back from the first copy.
    const double copyTwice = Seconds([&] {
        fs::copy_file(working, root / "copy1", fs::copy_options::overwrite_existing);
        fs::copy_file(root / "copy1", root / "copy2", fs::copy_options::overwrite_existing);
    });
    // libsodium must be initialised before the key generation and derivation below.
    if (sodium_init() < 0) return 1;
    // The whole file is held in memory, so the floor times only the cipher and not the disk.
    const std::string plain = ReadWholeFile(working);
    const double derive = Seconds(DeriveOnce);
    const double unavoidable = 2 * derive + Seconds([&] { SealAndOpenInMemory(plain); });
    // Standalone runs of the same file routines, used for the breakdown. Decryption reads the
    // sealed file this line writes, so the order matters.
    const double encrypt = Seconds([&] { EncryptFile(working, root / "sealed", "bench"); });
    const double decrypt = Seconds([&] { DecryptFile(root / "sealed", root / "opened", "bench"); });

    // Opening needs the facility closed first; each step is timed on its own.
    const double close = Seconds([&] { files.CloseFacility(true); });
    const double open = Seconds([&] { files.Open("Bench"); });
    std::printf("facility file: %.1f MB\n", size / 1048576.0);
    std::printf("close (encrypt + verify): %.2f s\n", close);
    std::printf("open (decrypt + checks):  %.2f s\n", open);
    std::printf("  one key derivation:            %.2f s\n", derive);
    std::printf("  encrypt file (derive, seal, sync, read back): %.2f s\n", encrypt);
    std::printf("  decrypt file (derive, open, sync):            %.2f s\n", decrypt);
    // What close and open spend beyond the standalone encryption and decryption.
    std::printf("  the rest (SQLite, checks, removal):           %.2f s\n",
                close + open - encrypt - decrypt);
    std::printf("unavoidable (seal + open in memory, 2 derivations): %.2f s\n", unavoidable);
    std::printf("copy the file twice:      %.2f s\n", copyTwice);
    // Ratio against the in-memory floor; PrintBenchLine reports the same pair.
    std::printf("close+open / unavoidable: %.1fx (target 2x)\n", (close + open) / unavoidable);
    std::printf("close+open / copy twice:  %.1fx\n", (close + open) / copyTwice);
    bench::PrintBenchLine("facility-files", close + open, unavoidable);
    // The facility was reopened above, so it is closed again before the root is removed.
    files.CloseFacility(true);
    fs::remove_all(root);
    return 0;
}
