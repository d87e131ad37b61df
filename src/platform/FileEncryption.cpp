/*
 * Encrypts, decrypts, re-keys and hashes files with libsodium. A stored file is a fixed header
 * (magic, then the Argon2id ops and memory limits as little-endian 64-bit numbers, then the salt),
 * then a secretstream header, then records. Each record is a 32-bit little-endian length and one
 * sealed chunk of up to 64 KiB; the last chunk is tagged final and nothing may follow it.
 * DeriveKey turns the passphrase and header into the stream key, Sealer and Seal write records,
 * and Open authenticates them into a sink. Every writer goes through WriteReplacing, and all
 * hashes are the same unkeyed 32-byte BLAKE2b of the plain text, so digests from every function
 * compare.
 */
#include "platform/FileEncryption.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tessera {
namespace fs = std::filesystem;
namespace {

constexpr char kMagic[8] = {'C', 'T', 'S', 'T', 'O', 'R', 'E', '1'};
constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kKeyBytes = crypto_secretstream_xchacha20poly1305_KEYBYTES;
// Limits a file may ask for, so a forged header cannot make key derivation run away.
constexpr std::uint64_t kMaxOpsLimit = 16;
// This is 1 GiB; a header asking for more memory is refused before any derivation starts.
constexpr std::uint64_t kMaxMemLimit = 1024ull * 1024 * 1024;

// Magic, two 64-bit limits and the salt; the secretstream header comes after and is not counted
// here.
constexpr std::size_t kHeaderSize = sizeof kMagic + 8 + 8 + crypto_pwhash_SALTBYTES;

using Key = std::array<unsigned char, kKeyBytes>;
// Takes each plain chunk as it is opened; last is true for the final one.
using Sink = std::function<void(const unsigned char*, std::size_t, bool last)>;

// Closes without checking the result; where the close must succeed, SyncAndClose releases the
// pointer first and checks fclose itself.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File Open(const fs::path& path, const char* mode) {
    File file(std::fopen(path.c_str(), mode));
    if (!file) throw FileEncryptionError("cannot open " + path.string());
    return file;
}

// A size of 0 writes nothing, so an empty final chunk adds only its length and tag.
void Write(std::FILE* file, const void* data, std::size_t size) {
    if (size && std::fwrite(data, 1, size, file) != size) throw FileEncryptionError("cannot write");
}

// A short read from end of file and a read error both give false; callers treat both as a file cut
// short.
bool ReadExact(std::FILE* file, void* data, std::size_t size) {
    return std::fread(data, 1, size, file) == size;
}

void PutU64(std::FILE* file, std::uint64_t value) {
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    Write(file, bytes, sizeof bytes);
}

// Reads little-endian numbers and bytes off the front of a header's bytes.
class HeaderCursor {
public:
    explicit HeaderCursor(std::string_view bytes) : bytes_(bytes) {}
    std::uint64_t U64() {
        if (bytes_.size() < 8) throw FileEncryptionError("file too short");
        std::uint64_t value = 0;
        // Little-endian: bytes 01 02 00 00 00 00 00 00 give 0x0201 = 513.
        for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes_[i]);
        bytes_.remove_prefix(8);
        return value;
    }
    bool Take(void* data, std::size_t size) {
        if (bytes_.size() < size) return false;
        std::memcpy(data, bytes_.data(), size);
        bytes_.remove_prefix(size);
        return true;
    }

private:
    std::string_view bytes_;
};

struct Header {
    // These are defaults for new files; ParseHeader overwrites both with the file's own values.
    std::uint64_t opsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    std::uint64_t memLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    std::array<unsigned char, crypto_pwhash_SALTBYTES> salt{};
};

void InitSodium() {
    // sodium_init returns 1 when already started, so only a negative result is a failure and every
    // entry point can call this.
    if (sodium_init() < 0) throw FileEncryptionError("the crypto library cannot start");
}

Key DeriveKey(const std::string& passphrase, const Header& header) {
    Key key;
    // The same passphrase, salt and limits always give the same key, which is why the header
    // stores them; a derivation failure, such as too little memory for memLimit, throws.
    if (crypto_pwhash(key.data(), key.size(), passphrase.data(), passphrase.size(),
                      header.salt.data(), header.opsLimit, header.memLimit,
                      crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw FileEncryptionError("key derivation failed");
    }
    return key;
}

void WriteHeader(std::FILE* out, const Header& header) {
    Write(out, kMagic, sizeof kMagic);
    PutU64(out, header.opsLimit);
    PutU64(out, header.memLimit);
    Write(out, header.salt.data(), header.salt.size());
}

Header ParseHeader(std::string_view bytes) {
    HeaderCursor cursor(bytes);
    char magic[sizeof kMagic];
    if (!cursor.Take(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
        throw FileEncryptionError("not a stored facility file");
    }
    Header header;
    header.opsLimit = cursor.U64();
    header.memLimit = cursor.U64();
    // Both limits are bounded before derivation, so a changed header cannot demand unbounded work;
    // the lower bounds are libsodium's own minimums.
    if (header.opsLimit < crypto_pwhash_OPSLIMIT_MIN || header.opsLimit > kMaxOpsLimit ||
        header.memLimit < crypto_pwhash_MEMLIMIT_MIN || header.memLimit > kMaxMemLimit ||
        !cursor.Take(header.salt.data(), header.salt.size())) {
        throw FileEncryptionError("damaged file header");
    }
    return header;
}

Header ReadHeader(std::FILE* in) {
    char bytes[kHeaderSize];
    // A short file passes a short view, and ParseHeader then throws for the missing magic, limit
    // or salt.
    return ParseHeader(std::string_view(bytes, std::fread(bytes, 1, sizeof bytes, in)));
}

void PutLength(std::FILE* out, std::uint32_t length) {
    unsigned char bytes[4] = {
        static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8),
        static_cast<unsigned char>(length >> 16), static_cast<unsigned char>(length >> 24)};
    Write(out, bytes, sizeof bytes);
}

bool GetLength(std::FILE* in, std::uint32_t& length) {
    unsigned char bytes[4];
    if (!ReadExact(in, bytes, sizeof bytes)) return false;
    // bytes[3] is cast before the 24-bit shift so its high bit does not land in int's sign bit.
    length = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
             (static_cast<std::uint32_t>(bytes[3]) << 24);
    return true;
}

// Seals plain chunks into the stream as they are pushed and keeps the hash of the plain text.
class Sealer {
public:
    // The stream header written here must reach init_pull before any record can be opened; the
    // hash covers plain text only.
    Sealer(std::FILE* out, const Key& key) : out_(out) {
        unsigned char streamHeader[crypto_secretstream_xchacha20poly1305_HEADERBYTES];
        crypto_secretstream_xchacha20poly1305_init_push(&state_, streamHeader, key.data());
        Write(out, streamHeader, sizeof streamHeader);
        crypto_generichash_init(&hash_, nullptr, 0, 32);
    }
    // size must not exceed kChunk, because sealed_ holds exactly one chunk plus the tag bytes.
    void Push(const unsigned char* plain, std::size_t size, bool last) {
        crypto_generichash_update(&hash_, plain, size);
        unsigned long long sealedLength = 0;
        crypto_secretstream_xchacha20poly1305_push(
            &state_, sealed_.data(), &sealedLength, plain, size, nullptr, 0,
            last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : 0);
        // sealedLength is size plus ABYTES, at most kChunk plus ABYTES, which fits the 32-bit
        // length.
        PutLength(out_, static_cast<std::uint32_t>(sealedLength));
        Write(out_, sealed_.data(), sealedLength);
    }
    // Finalising consumes the hash state, so call this once, after the last Push.
    ContentDigest Digest() {
        ContentDigest digest;
        crypto_generichash_final(&hash_, digest.data(), digest.size());
        return digest;
    }

private:
    std::FILE* out_;
    crypto_secretstream_xchacha20poly1305_state state_;
    crypto_generichash_state hash_;
    std::vector<unsigned char> sealed_ =
        std::vector<unsigned char>(kChunk + crypto_secretstream_xchacha20poly1305_ABYTES);
};

// Seals the plain stream chunk by chunk, telling passed() each chunk's plain size; returns the
// hash of the plain text.
ContentDigest Seal(std::FILE* in, std::FILE* out, const Key& key,
                   const std::function<void(std::size_t)>& passed) {
    Sealer sealer(out, key);
    std::vector<unsigned char> plain(kChunk);
    for (;;) {
        const std::size_t read = std::fread(plain.data(), 1, plain.size(), in);
        if (std::ferror(in)) throw FileEncryptionError("cannot read the facility file");
        // feof is set only once a read comes up short. A source whose size is an exact multiple of
        // 64 KiB therefore ends with an extra empty final chunk, and an empty source gives a
        // single empty final chunk.
        const bool last = std::feof(in);
        sealer.Push(plain.data(), read, last);
        passed(read);
        if (last) break;
    }
    return sealer.Digest();
}

// Opens the sealed stream after the header and hands every plain chunk to the sink.
void Open(std::FILE* in, const Key& key, const Sink& sink) {
    unsigned char streamHeader[crypto_secretstream_xchacha20poly1305_HEADERBYTES];
    crypto_secretstream_xchacha20poly1305_state state;
    if (!ReadExact(in, streamHeader, sizeof streamHeader) ||
        crypto_secretstream_xchacha20poly1305_init_pull(&state, streamHeader, key.data()) != 0) {
        throw FileEncryptionError("damaged file header");
    }
    std::vector<unsigned char> sealed(kChunk + crypto_secretstream_xchacha20poly1305_ABYTES);
    std::vector<unsigned char> plain(kChunk);
    for (;;) {
        std::uint32_t length = 0;
        // Refusing a length above the buffer keeps a damaged length from overrunning sealed; a
        // missing length means the stream ended before its final tag.
        if (!GetLength(in, length) || length > sealed.size() ||
            !ReadExact(in, sealed.data(), length)) {
            throw FileEncryptionError("the file is damaged or cut short");
        }
        unsigned long long plainLength = 0;
        unsigned char tag = 0;
        // Authentication fails for a wrong key, a changed byte or records out of order, because
        // the stream state chains each chunk to the ones before it.
        if (crypto_secretstream_xchacha20poly1305_pull(&state, plain.data(), &plainLength, &tag,
                                                       sealed.data(), length, nullptr, 0) != 0) {
            throw FileEncryptionError("wrong key or damaged file");
        }
        const bool last = tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL;
        sink(plain.data(), plainLength, last);
        if (last) break;
    }
    // Bytes after the final record are refused, so data appended to a stored file is noticed.
    if (std::fgetc(in) != EOF)
        throw FileEncryptionError("unexpected data after the end of the file");
}

void SyncAndClose(File& file, const fs::path& path) {
    // The data must be on disk before the rename in WriteReplacing makes it the target.
    if (std::fflush(file.get()) != 0 || ::fsync(::fileno(file.get())) != 0) {
        throw FileEncryptionError("cannot write " + path.string());
    }
    // release hands the FILE to fclose, so FileCloser does not close it a second time.
    if (std::fclose(file.release()) != 0)
        throw FileEncryptionError("cannot write " + path.string());
}

File CreatePrivate(const fs::path& path) {
    // Mode 0600 keeps the temporary file private to its owner; O_TRUNC discards a .partial file
    // left by an earlier run.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw FileEncryptionError("cannot create " + path.string());
    File file(::fdopen(fd, "wb"));
    if (!file) {
        ::close(fd);
        throw FileEncryptionError("cannot create " + path.string());
    }
    return file;
}

// For example, /data/site.db is written first as /data/site.db.partial in the same directory.
fs::path TempBeside(const fs::path& target) { return target.string() + ".partial"; }

// Writes through a temporary file that replaces the target only when write() succeeded and
// returned true; false when it did not replace it.
bool WriteReplacing(const fs::path& target,
                    const std::function<bool(File&, const fs::path&)>& write) {
    const fs::path temp = TempBeside(target);
    try {
        File out = CreatePrivate(temp);
        const bool replace = write(out, temp);
        // write may already have closed out through SyncAndClose, which leaves out empty.
        if (out) SyncAndClose(out, temp);
        // rename replaces target in one step, so the target is either the old file or the whole
        // new one.
        if (replace)
            fs::rename(temp, target);
        else
            fs::remove(temp);
        return replace;
    } catch (...) {
        // Cleanup errors are ignored, so the original exception is the one that reaches the
        // caller.
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw;
    }
}

// Turns the plain bytes passed on one of the file's passes into the fraction of the whole work.
class PassProgress {
public:
    PassProgress(const FileProgress& progress, std::uintmax_t total, int pass, int passes)
        : progress_(progress),
          total_(std::max<std::uintmax_t>(total, 1)),
          pass_(pass),
          passes_(passes) {}
    void operator()(std::size_t bytes) {
        if (!progress_) return;
        done_ += bytes;
        // Capped at 1, so bytes beyond the size taken at the start never push past this pass's
        // share.
        const double inPass =
            std::min(1.0, static_cast<double>(done_) / static_cast<double>(total_));
        // Pass 0 of 2 with half of a 1 MiB file done gives (0 + 0.5) / 2 = 0.25; pass 1 starts at
        // 0.5.
        progress_((pass_ + inPass) / passes_);
    }

private:
    // Held by reference, so the FileProgress passed in must outlive this object.
    const FileProgress& progress_;
    std::uintmax_t total_;
    int pass_;
    int passes_;
    std::uintmax_t done_ = 0;
};

std::uintmax_t SizeOf(const fs::path& file) {
    std::error_code ignored;
    const auto size = fs::file_size(file, ignored);
    // Any error, such as a missing file, gives 0.
    return ignored ? 0 : size;
}

// The hash of what the sealed stream after the header holds, telling passed() each chunk.
ContentDigest DigestOfSealed(std::FILE* in, const Key& key,
                             const std::function<void(std::size_t)>& passed) {
    crypto_generichash_state hash;
    crypto_generichash_init(&hash, nullptr, 0, 32);
    // Open authenticates every chunk, so the digest comes only from a stream that checked through
    // to its final tag.
    Open(in, key, [&](const unsigned char* data, std::size_t bytes, bool) {
        crypto_generichash_update(&hash, data, bytes);
        passed(bytes);
    });
    ContentDigest digest;
    crypto_generichash_final(&hash, digest.data(), digest.size());
    return digest;
}

void CheckReadsBack(const fs::path& file, const Key& key, const ContentDigest& written,
                    PassProgress passed) {
    File check = Open(file, "rb");
    // Only skips past the header; the caller's key is used rather than a key derived again.
    ReadHeader(check.get());
    // The digest from sealing is compared with one taken from the bytes read back, so a chunk
    // altered on its way to disk fails here.
    if (DigestOfSealed(check.get(), key, passed) != written)
        throw FileEncryptionError("the stored file does not read back");
}

}  // namespace

void CheckStoredFileHeader(std::string_view bytes) { ParseHeader(bytes); }

bool EncryptFile(const fs::path& source, const fs::path& target, const std::string& passphrase,
                 const std::optional<ContentDigest>& targetHolds, const FileProgress& progress) {
    InitSodium();
    Header header;
    // A fresh salt on every call gives a new key, so the stored bytes differ each time even for
    // the same contents.
    randombytes_buf(header.salt.data(), header.salt.size());
    const Key key = DeriveKey(passphrase, header);
    return WriteReplacing(target, [&](File& out, const fs::path& temp) {
        File in = Open(source, "rb");
        WriteHeader(out.get(), header);
        // The size is used only for progress; Seal reads until end of file whatever the source
        // holds.
        const std::uintmax_t size = SizeOf(source);
        const auto written = Seal(in.get(), out.get(), key, PassProgress(progress, size, 0, 2));
        SyncAndClose(out, temp);
        // A targetHolds of nullopt never equals a digest, so without it the target is always
        // replaced; on a match the temporary file is removed.
        if (written == targetHolds) return false;

        // Read back what reached the disk before it may stand in for the working copy.
        CheckReadsBack(temp, key, written, PassProgress(progress, size, 1, 2));
        return true;
    });
}

ContentDigest DecryptFile(const fs::path& source, const fs::path& target,
                          const std::string& passphrase, const FileProgress& progress) {
    InitSodium();
    File in = Open(source, "rb");
    // The header is read and its limits checked before any key derivation.
    const Header header = ReadHeader(in.get());
    const Key key = DeriveKey(passphrase, header);
    crypto_generichash_state hash;
    crypto_generichash_init(&hash, nullptr, 0, 32);
    PassProgress passed(progress, SizeOf(source), 0, 1);
    WriteReplacing(target, [&](File& out, const fs::path&) {
        // Plain bytes are written as each chunk authenticates; a later failure throws, and
        // WriteReplacing removes the partial file, so the target is replaced only when the whole
        // stream checked.
        Open(in.get(), key, [&](const unsigned char* data, std::size_t size, bool) {
            crypto_generichash_update(&hash, data, size);
            Write(out.get(), data, size);
            passed(size);
        });
        return true;
    });
    if (progress) progress(1.0);  // the sealed file is a little larger than what it holds
    ContentDigest digest;
    crypto_generichash_final(&hash, digest.data(), digest.size());
    return digest;
}

// Uses the same unkeyed 32-byte hash as Sealer, so the result compares with the digests that Seal
// and DecryptFile give.
ContentDigest DigestOfFile(const fs::path& file) {
    InitSodium();
    File in = Open(file, "rb");
    crypto_generichash_state hash;
    crypto_generichash_init(&hash, nullptr, 0, 32);
    std::vector<unsigned char> chunk(kChunk);
    std::size_t read = 0;
    // A zero-length read ends the loop for both end of file and error; ferror below tells the two
    // apart.
    while ((read = std::fread(chunk.data(), 1, chunk.size(), in.get())) > 0)
        crypto_generichash_update(&hash, chunk.data(), read);
    if (std::ferror(in.get())) throw FileEncryptionError("cannot read " + file.string());
    ContentDigest digest;
    crypto_generichash_final(&hash, digest.data(), digest.size());
    return digest;
}

ContentDigest DigestOfStoredFile(const fs::path& file, const std::string& passphrase) {
    InitSodium();
    File in = Open(file, "rb");
    const Header header = ReadHeader(in.get());
    // The empty callback drops progress, while Open still reads and authenticates the whole stream
    // to its end.
    return DigestOfSealed(in.get(), DeriveKey(passphrase, header), [](std::size_t) {});
}

void ReEncryptFile(const fs::path& source, const fs::path& target, const std::string& oldPassphrase,
                   const std::string& newPassphrase) {
    InitSodium();
    File in = Open(source, "rb");
    // The old header's salt and limits serve only this key; the new file gets default limits and a
    // fresh salt.
    const Key oldKey = DeriveKey(oldPassphrase, ReadHeader(in.get()));
    Header header;
    randombytes_buf(header.salt.data(), header.salt.size());
    const Key key = DeriveKey(newPassphrase, header);
    WriteReplacing(target, [&](File& out, const fs::path& temp) {
        WriteHeader(out.get(), header);
        Sealer sealer(out.get(), key);
        // Chunks pass from the old stream to the new one as they authenticate, keeping the old
        // chunk sizes and final tag.
        Open(in.get(), oldKey, [&](const unsigned char* data, std::size_t size, bool last) {
            sealer.Push(data, size, last);
        });
        const ContentDigest written = sealer.Digest();
        SyncAndClose(out, temp);
        const FileProgress none;
        // With no progress callback, PassProgress returns at once and its total of 1 is never
        // used.
        CheckReadsBack(temp, key, written, PassProgress(none, 1, 0, 1));
        return true;
    });
}

}  // namespace tessera
