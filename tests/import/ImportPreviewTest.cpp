/*
 * Tests the preview that reads the start of an import file and splits it into the records and
 * fields the import would produce for a layout. ReadImportFileStart returns the decoded text, or
 * nothing when the file cannot be read. PreviewRecords then skips the layout's lines, cuts
 * records, splits each one by the delimiter and stops at the given record count.
 */
#include <gtest/gtest.h>

#include "TestPaths.h"
#include "TestRoot.h"
#include "import/ImportLayout.h"
#include "import/ImportPreview.h"

namespace tessera {
namespace {

using Rows = std::vector<std::vector<std::string>>;

const std::filesystem::path kData = std::filesystem::path(test::kTestDataFolder) / "import";

// Sets only the skip count and the columns; every other layout field keeps its default.
ImportLayout Layout(int skip, std::vector<std::string> columns) {
    ImportLayout layout;
    layout.LinesToSkip = skip;
    layout.Columns = std::move(columns);
    return layout;
}

TEST(ImportPreviewTest, SplitsTheRecordsTheImportWouldRead) {
    const auto header = ReadImportFileStart(kData / "header.txt");
    ASSERT_TRUE(header);
    EXPECT_EQ(PreviewRecords(*header, Layout(1, {"First Name", "Last Name", "PIN"}), 10),
              (Rows{{"Jane", "Doe", "4321"}, {"John", "Smith", "5678"}}));
    // With no lines skipped, the header row is the first record, and a limit of one stops after
    // it. All three of its fields appear even though the layout has one column.
    EXPECT_EQ(PreviewRecords(*header, Layout(0, {"First Name"}), 1),
              (Rows{{"First", "Last", "PIN"}}));

    // Without line breaks the layout's column count ends each record and nothing is skipped.
    const auto unbroken = ReadImportFileStart(kData / "nobreaks.txt");
    ASSERT_TRUE(unbroken);
    EXPECT_EQ(PreviewRecords(*unbroken, Layout(1, {"First Name", "Last Name"}), 10),
              (Rows{{"Jane", "Doe"}, {"John", "Smith"}, {"Ann", "Lee"}}));
}

TEST(ImportPreviewTest, ShowsTheTextAsTheImportDecodesIt) {
    test::TestRoot root;
    // At 20 KiB the note makes the first line longer than the start the preview reads.
    const std::string longNote(20 * 1024, 'n');
    const auto start = ReadImportFileStart(
        root.Write("people.txt", "M\xFCller\xA6" + longNote + "\nLee\xA6Zo\xEB\n"));
    ASSERT_TRUE(start);
    // The file's bytes are not valid UTF-8, so the start comes back as UTF-8 text decoded from the
    // single-byte form.
    EXPECT_TRUE(start->starts_with("M\u00FCller\u00A6nnn"));
    // The first line, longer than the start shown, is still a whole record.
    ImportLayout layout = Layout(0, {"Last Name", "Notes"});
    // The delimiter code 166 is matched as its decoded character, the one the file uses between
    // fields.
    layout.Delimiter = 166;
    EXPECT_EQ(PreviewRecords(*start, layout, 5), (Rows{{"M\u00FCller", longNote}}));
}

TEST(ImportPreviewTest, AFileThatCannotBeReadHasNoStart) {
    EXPECT_FALSE(ReadImportFileStart(kData / "missing.txt"));
    // A folder also has no start.
    EXPECT_FALSE(ReadImportFileStart(kData));
}

}  // namespace
}  // namespace tessera
