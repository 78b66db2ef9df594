/*
 * Tests format2da and Write2da. Each layout case builds a sheet from rows of cells and compares
 * the formatted bytes with the expected text that follows the fixed signature line. Label-width
 * cases check that column zero widens only when the last row number gains a digit. Sheets with no
 * column besides the labels must be refused. The file fixture works in a temporary folder named
 * after the process. It checks that a successful write replaces the file and renumbers the sheet,
 * and that every failure leaves both the file and the sheet as they were.
 */
#include "Sheet.h"
#include "SheetRows.h"
#include "TwoDaWriter.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

// Every expected output starts with this signature line and one empty line, both ending in CR LF.
const std::string kHead = "2DA V2.0\r\n\r\n";

// In cells, the first row is the corner cell followed by the column names. Each later row is a
// label followed by that row's values.
struct WriteCase {
    const char* name;
    SheetRows cells;
    std::string bytes; // after the signature and the empty line
};

// Lets gtest name a failing case by its name instead of printing its raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class WriteCases : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteCases, GiveTheseBytes)
{
    Sheet sheet = sheetFromRows(GetParam().cells);
    EXPECT_EQ(format2da(sheet), kHead + GetParam().bytes);
    // Only Write2da renumbers the sheet's labels (see WritesTheFileAndRelabelsTheSheet), so
    // format2da must leave the rows as they were built.
    EXPECT_EQ(rowsOf(sheet), GetParam().cells); // formatting alone changes nothing
}

// A column is 3 wider than its widest text: "abcde" gives 8. Quotes and doubled marks eat into
// that padding; a cell that fills its column is followed by one blank. In WorkedExample, "Name"
// gives 7 and "\"b c\"" leaves 2 blanks. Labels are written as 0, 1, 2… whatever they held, so
// long labels leave column zero at 4.
INSTANTIATE_TEST_SUITE_P(
    Layout, WriteCases,
    testing::Values(
        WriteCase{"NewSheet", {{""}}, "   \r\n"},
        WriteCase{"WorkedExample",
                  {{" ", "Label", "Name"}, {"7", "a", "b c"}, {"9", "", "x"}},
                  "    Label   Name   \r\n"
                  "0   a       \"b c\"  \r\n"
                  "1   ****    x      \r\n"},
        WriteCase{"WidestTextOfFiveGivesEight", {{"", "abcde"}, {"0", "x"}}, "    abcde   \r\n0   x       \r\n"},
        WriteCase{"LabelsRenumbered", {{"", "a"}, {"10", "x"}, {"20", "y"}, {"x", "z"}},
                  "    a   \r\n0   x   \r\n1   y   \r\n2   z   \r\n"},
        WriteCase{"LongLabelsWidenColumnZero", {{"corner text", "a"}, {"a very long label", "x"}}, "    a   \r\n0   x   \r\n"},
        WriteCase{"ElevenDataRowsHaveTwoDigitLabels",
                  {{"", "a"}, {"", "x"}, {"", "x"}, {"", "x"}, {"", "x"}, {"", "x"}, {"", "x"}, {"", "x"}, {"", "x"}, {"", "x"}, {"", "x"}, {"", "x"}},
                  "     a   \r\n0    x   \r\n1    x   \r\n2    x   \r\n3    x   \r\n4    x   \r\n"
                  "5    x   \r\n6    x   \r\n7    x   \r\n8    x   \r\n9    x   \r\n10   x   \r\n"},
        WriteCase{"HighBytesUnchanged", {{"", "\xC8\xEC\xFF"}, {"0", "\x80"}}, "    \xC8\xEC\xFF   \r\n0   \x80     \r\n"},
        WriteCase{"PlaceholderAndBlankValues", {{"", "ab"}, {"0", "****"}, {"1", " "}, {"2", ""}},
                  "    ab     \r\n0   ****   \r\n1   \" \"    \r\n2   ****   \r\n"}));

// Texts the reader would read back differently are quoted, empty names get
// the placeholder, and two cells always stay apart.
INSTANTIATE_TEST_SUITE_P(
    SafeTexts, WriteCases,
    testing::Values(
        WriteCase{"NameWithBlankQuoted", {{"", "a b", "c"}, {"0", "x", "y"}}, "    \"a b\" c   \r\n0   x     y   \r\n"},
        WriteCase{"EmptyNameGetsPlaceholder", {{"", "", "c"}, {"0", "x", "y"}}, "    **** c   \r\n0   x   y   \r\n"},
        WriteCase{"TabQuoted", {{"", "a"}, {"0", "x\ty"}}, "    a     \r\n0   \"x\ty\" \r\n"},
        WriteCase{"ControlByteQuoted", {{"", "a"}, {"0", "\x01"}}, "    a   \r\n0   \"\x01\" \r\n"},
        WriteCase{"LeadingMarkQuotedAndDoubled", {{"", "a", "b"}, {"0", "\"ab\"c", "x"}},
                  "    a       b   \r\n0   \"\"\"ab\"\"c\" x   \r\n"},
        WriteCase{"MarkInsideLeftAlone", {{"", "a"}, {"0", "x\"y"}}, "    a     \r\n0   x\"y   \r\n"},
        WriteCase{"BlankAndMarkQuoted", {{"", "a"}, {"0", "\" "}}, "    a    \r\n0   \"\"\" \"\r\n"},
        WriteCase{"PlaceholderInNarrowColumns", {{"", "a", "b"}, {"0", "", ""}}, "    a   b   \r\n0   **** ****\r\n"},
        WriteCase{"EmptyColumnOfWidthThree", {{"", "", ""}, {"0", "", ""}}, "    **** ****\r\n0   **** ****\r\n"}));

// The label column is as wide as the last label, 0 to the data rows less
// one, plus 3: it widens only when the last label gains a digit.
struct LabelWidthCase {
    // Number of data rows below the header row.
    int dataRows;
    // Expected width of the label column in bytes, including its 3 blanks.
    std::size_t width;
};

void PrintTo(const LabelWidthCase& c, std::ostream* os) { *os << c.dataRows << " data rows"; }

class LabelColumnWidth : public testing::TestWithParam<LabelWidthCase> {};

TEST_P(LabelColumnWidth, FollowsTheDigitsOfTheLastLabel)
{
    // Each built line pads the label to width, then adds a value of one byte, its 3 blanks and CR
    // LF, so a line is width + 6 bytes long.
    const auto [dataRows, width] = GetParam();
    SheetRows cells{{"", "a"}};
    // Row 0 holds the column name "a"; every added row holds the value "x" under an empty label
    // that the writer renumbers.
    cells.resize(static_cast<std::size_t>(dataRows) + 1, {"", "x"});
    auto line = [width = width](const std::string& label, const char* value) {
        return label + std::string(width - label.size(), ' ') + value + "   \r\n";
    };
    // The header line's label cell is empty, so it is width blanks.
    std::string expected = kHead + line("", "a");
    for (int r = 0; r < dataRows; ++r) expected += line(std::to_string(r), "x");
    // With width 4, the prefix compared below is the 12-byte head plus 2 × 10 bytes.
    const std::string bytes = format2da(sheetFromRows(cells));
    // The first two lines show a wrong width briefly; the rest must match too.
    EXPECT_EQ(bytes.substr(0, kHead.size() + 2 * (width + 6)), expected.substr(0, kHead.size() + 2 * (width + 6)));
    // A plain EXPECT_TRUE keeps a failure from printing outputs that run to 10001 lines.
    EXPECT_TRUE(bytes == expected) << "the file differs";
}

// Values sit on each side of a power of ten. With 10 data rows the last label is 9, giving 1 + 3 =
// 4; with 11 it is 10, giving 5; with 1001 it is 1000, giving 7.
INSTANTIATE_TEST_SUITE_P(
    PowersOfTen, LabelColumnWidth,
    testing::Values(LabelWidthCase{1, 4}, LabelWidthCase{9, 4}, LabelWidthCase{10, 4}, LabelWidthCase{11, 5},
                    LabelWidthCase{99, 5}, LabelWidthCase{100, 5}, LabelWidthCase{101, 6}, LabelWidthCase{1000, 6},
                    LabelWidthCase{1001, 7}, LabelWidthCase{10000, 7}, LabelWidthCase{10001, 8}),
    [](const auto& info) { return std::to_string(info.param.dataRows) + "DataRows"; });

// With no column besides the labels the header line would be blanks only,
// which the reader skips: the first data row would come back as the header.
// Such a sheet is refused before a byte is written; the single empty cell of
// a new sheet is not, since it reads back as it was.
TEST(Write2da, RefusesDataRowsWithNoColumnBesidesTheLabels)
{
    // Two rows holding only a label cell each, so no column besides the labels.
    Sheet sheet = sheetFromRows({{"x"}, {"y"}});
    try {
        format2da(sheet);
        ADD_FAILURE() << "no error";
    } catch (const TwoDaWriteError& e) {
        EXPECT_STREQ(e.what(), "The table has no column besides the row labels: written to a file, its first row "
                               "would read back as the column names. Add a column before saving.");
    }
    // A single empty cell is written as the label column's 3 blanks.
    EXPECT_EQ(format2da(sheetFromRows({{"x"}})), kHead + "   \r\n");
}

// Each wide run is 40000 bytes. The widest text in column a is 80001 bytes, so the column is 80004
// wide. The header pads "a" with 80003 blanks and row 0 pads with 40004. The quoted 80003-byte
// value in row 1 leaves one blank before "y".
TEST(Write2da, ColumnWiderThanSixteenBitsStillSeparated)
{
    std::string wide(40000, 'w');
    Sheet sheet = sheetFromRows({{"", "a", "b"}, {"0", wide, "x"}, {"1", wide + " " + wide, "y"}});
    std::string expected = kHead + "    a" + std::string(80003, ' ') + "b   \r\n" +
                           "0   " + wide + std::string(40004, ' ') + "x   \r\n" +
                           "1   \"" + wide + " " + wide + "\" y   \r\n";
    EXPECT_EQ(format2da(sheet), expected);
}

// Reads in binary so that CR LF pairs reach the comparison unchanged.
std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class Write2daFile : public testing::Test {
protected:
    // The folder is emptied before each test and removed after it, so counts of its entries see
    // only what that test made.
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("qm_twoda_write_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Counts every entry in the folder, to show that no file besides the target is left behind.
    std::size_t filesInDir() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {})); }

    fs::path dir;
};

TEST_F(Write2daFile, WritesTheFileAndRelabelsTheSheet)
{
    // The first data row's labels are 10, 20 and x, and the corner cell is a blank.
    Sheet sheet = sheetFromRows({{" ", "a"}, {"10", "x"}, {"20", "y"}, {"x", ""}});
    fs::path file = dir / "t.2da";
    // The target already exists, so the write must replace "old".
    std::ofstream(file) << "old";
    Write2da(sheet, file.string());
    // The empty last value becomes "****", which fills its column of 4, so no blanks follow it.
    EXPECT_EQ(slurp(file), kHead + "    a   \r\n0   x   \r\n1   y   \r\n2   ****\r\n");
    // After the write the sheet's labels are renumbered and its corner cell is empty.
    EXPECT_EQ(rowsOf(sheet), (SheetRows{{"", "a"}, {"0", "x"}, {"1", "y"}, {"2", ""}}));
    EXPECT_EQ(filesInDir(), 1u);
}

TEST_F(Write2daFile, AFileThatCannotBeCreatedChangesNothingAndIsNamedWithTheReason)
{
    SheetRows cells{{" ", "a"}, {"10", "x"}};
    Sheet sheet = sheetFromRows(cells);
    // The first path lies under a folder that does not exist; the second is the folder itself.
    const std::pair<fs::path, std::string> targets[] = {{dir / "missing" / "t.2da", "No such file or directory"},
                                                        {dir, "Is a directory"}};
    for (const auto& [target, reason] : targets) {
        try {
            Write2da(sheet, target.string());
            ADD_FAILURE() << "no error for " << target;
        } catch (const TwoDaWriteError& e) {
            const std::string message = e.what();
            // The message must begin with the fixed first line and name the quoted path followed
            // by the system's reason.
            EXPECT_EQ(message.rfind("Ошибка при открытии файла для записи.\n", 0), 0u) << message;
            EXPECT_NE(message.find("\"" + target.string() + "\": " + reason), std::string::npos) << message;
        }
    }
    // No target could be opened, so the sheet keeps its labels of " " and "10", and no file
    // appears in the folder.
    EXPECT_EQ(rowsOf(sheet), cells);
    EXPECT_EQ(filesInDir(), 0u);
}

TEST_F(Write2daFile, ASheetThatWouldNotReadBackLeavesTheOldFile)
{
    fs::path file = dir / "t.2da";
    std::ofstream(file) << "old";
    // A sheet with labels only is refused before anything is written.
    Sheet sheet = sheetFromRows({{"x"}, {"7"}});
    EXPECT_THROW(Write2da(sheet, file.string()), TwoDaWriteError);
    EXPECT_EQ(slurp(file), "old");
    // cell(0, 1) is the first data row's label; it stays "7" instead of being renumbered to "0".
    EXPECT_EQ(sheet.cell(0, 1), "7");
    EXPECT_EQ(filesInDir(), 1u);
}

TEST_F(Write2daFile, AFileThatMayNotBeWrittenIsNotReplaced)
{
    // The superuser could write to the read-only file, so the test has nothing to show.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    fs::path file = dir / "t.2da";
    std::ofstream(file) << "old";
    // Makes the existing file read-only for its owner.
    fs::permissions(file, fs::perms::owner_read);
    Sheet sheet = sheetFromRows({{" ", "a"}, {"10", "x"}});
    EXPECT_THROW(Write2da(sheet, file.string()), TwoDaWriteError);
    EXPECT_EQ(slurp(file), "old");
    EXPECT_EQ(sheet.cell(0, 1), "10");
}

TEST_F(Write2daFile, AWriteThatFailsMidwayLeavesFileAndSheetAsTheyWere)
{
    // A file size limit makes writes fail the way a full disk does.
    Sheet sheet;
    // 20 columns by 20000 rows format to well over the 64 KiB limit set below.
    sheet.setColCount(20);
    sheet.setRowCount(20000);
    // A label that renumbering would change to "0", so any relabelling would show at the end.
    sheet.setCell(0, 1, "label");
    fs::path file = dir / "t.2da";
    std::ofstream(file) << "old";

    // Past the file size limit the system raises SIGXFSZ, which would end the process by default.
    // Ignoring it makes the write fail with an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Lowers only the soft limit and keeps the old one, so the limit can be put back below.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message;
    try {
        Write2da(sheet, file.string());
    } catch (const TwoDaWriteError& e) {
        message = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(message.rfind("Ошибка при открытии файла для записи.\n", 0), 0u) << message;
    EXPECT_NE(message.find("t.2da"), std::string::npos) << message;
    EXPECT_EQ(slurp(file), "old");
    // The failed write must leave the old file, the first label and the folder's single entry as
    // they were.
    EXPECT_EQ(sheet.cell(0, 1), "label");
    EXPECT_EQ(filesInDir(), 1u);
}

} // namespace
