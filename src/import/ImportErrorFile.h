#pragma once
// The error file of an import: each problem is one line, the record as read, the delimiter and
// the reason, so the file can be corrected and imported again with the same layout.

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/OleDate.h"

namespace tessera {

// "<root>/MMDDYYYYHHMM.txt" for the moment, each part zero-padded so that names sort and never
// run together; "-2", "-3" ... is added when an earlier import of the same minute left its file.
std::filesystem::path ImportErrorFileName(const std::filesystem::path& root, OleDate now);

class ImportErrorFile {
public:
    // Creates (or empties) the file; throws std::system_error when it cannot.
    ImportErrorFile(std::filesystem::path file, std::string delimiter);

    void Write(const std::string& record, const std::string& reason);
    int Problems() const { return problems_; }
    // Closes the file, and deletes it when nothing was written.
    void Finish();

private:
    std::filesystem::path file_;
    std::string delimiter_;
    std::ofstream out_;
    int problems_ = 0;
};

}  // namespace tessera
