/*
 * Names, writes and tidies up an import's error file. ImportErrorFileName picks an unused path and
 * the constructor creates it empty. Write appends one problem line and counts it, and Finish
 * closes the file and removes it if nothing was written.
 */
#include "import/ImportErrorFile.h"

#include <cstdio>
#include <system_error>
#include <utility>

#include "platform/Files.h"

namespace tessera {

std::filesystem::path ImportErrorFileName(const std::filesystem::path& root, OleDate now) {
    const CivilDateTime t = FromOleDate(now);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d%02d%04d%02d%02d", t.month, t.day, t.year, t.hour,
                  t.minute);
    std::filesystem::path file = root / (std::string(stamp) + ".txt");
    // The first name already taken gains "-2", then "-3" and so on, until a name is found that
    // does not exist.
    for (int copy = 2; std::filesystem::exists(file); ++copy) {
        file = root / (std::string(stamp) + "-" + std::to_string(copy) + ".txt");
    }
    return file;
}

ImportErrorFile::ImportErrorFile(std::filesystem::path file, std::string delimiter)
    : file_(std::move(file)), delimiter_(std::move(delimiter)) {
    // WriteNewFile empties any earlier content, so opening for append afterwards starts from an
    // empty file.
    WriteNewFile(file_, "");
    out_.open(file_, std::ios::binary | std::ios::app);
    if (!out_) {
        throw std::system_error(errno, std::generic_category(), "cannot open " + file_.string());
    }
}

void ImportErrorFile::Write(const std::string& record, const std::string& reason) {
    // CR LF like every other file written for the programs these files come from.
    out_ << record << delimiter_ << reason << "\r\n";
    ++problems_;
}

void ImportErrorFile::Finish() {
    out_.close();
    if (problems_ == 0) {
        // A failed removal is not reported and leaves the empty file in place.
        std::error_code ignored;
        std::filesystem::remove(file_, ignored);
    }
}

}  // namespace tessera
