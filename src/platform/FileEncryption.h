#pragma once
// Whole-file encryption of stored facilities: a key derived with Argon2id from a passphrase
// and a random salt, the contents sealed in authenticated chunks. A damaged file or a wrong
// key is detected; the target is written whole (temporary file, sync, rename) or not at all.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessera {

class FileEncryptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws FileEncryptionError unless the bytes start with a stored file's header whose key
// derivation limits are within those a file may ask for.
void CheckStoredFileHeader(std::string_view bytes);
using ContentDigest = std::array<unsigned char, 32>;
// Told the fraction of a file's work done, 0 to 1, as its chunks pass.
using FileProgress = std::function<void(double)>;
// Encrypts source into target and reads the result back to check it before it replaces
// target. When target is known to hold contents of the digest targetHolds and source has the
// same contents, target is left as it is and false returned. Throws FileEncryptionError.
bool EncryptFile(const std::filesystem::path& source, const std::filesystem::path& target,
                 const std::string& passphrase,
                 const std::optional<ContentDigest>& targetHolds = std::nullopt,
                 const FileProgress& progress = {});
// Throws FileEncryptionError for a wrong key, a damaged or foreign file, or an I/O error.
// Returns the digest of the plain contents written to target.
ContentDigest DecryptFile(const std::filesystem::path& source, const std::filesystem::path& target,
                          const std::string& passphrase, const FileProgress& progress = {});
// The digest of what a stored file holds, checked to its end with the passphrase but written
// nowhere. Throws FileEncryptionError as DecryptFile does.
ContentDigest DigestOfStoredFile(const std::filesystem::path& file, const std::string& passphrase);
// Writes source, sealed with oldPassphrase, into target sealed with newPassphrase, checked as
// EncryptFile checks it; the plain contents never reach the disk. Throws FileEncryptionError.
void ReEncryptFile(const std::filesystem::path& source, const std::filesystem::path& target,
                   const std::string& oldPassphrase, const std::string& newPassphrase);
// The digest DecryptFile gives, of a plain file. Throws FileEncryptionError.
ContentDigest DigestOfFile(const std::filesystem::path& file);

}  // namespace tessera
