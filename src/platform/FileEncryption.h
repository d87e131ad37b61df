#pragma once
// Whole-file encryption of stored facilities: a key derived with Argon2id from a passphrase
// and a random salt, the contents sealed in authenticated chunks. A damaged file or a wrong
// key is detected; the target is written whole (temporary file, sync, rename) or not at all.

#include <filesystem>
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
// Encrypts source into target and reads the result back to check it before it replaces
// target. Throws FileEncryptionError.
void EncryptFile(const std::filesystem::path& source, const std::filesystem::path& target,
                 const std::string& passphrase);
// Throws FileEncryptionError for a wrong key, a damaged or foreign file, or an I/O error.
void DecryptFile(const std::filesystem::path& source, const std::filesystem::path& target,
                 const std::string& passphrase);

}  // namespace tessera
