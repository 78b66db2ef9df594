/*
 * Checks the 2DA reader against fixed byte strings, a file on disk and random text, by comparing
 * the cells it leaves in a Sheet and the lines it reports as left out. readBytes feeds the bytes
 * to read2daFromMemory, turns each TwoDaLeftOut into a line number and message, and converts the
 * sheet to SheetRows for comparison. The parameterized cases must read with no report, while the
 * overflow and NUL tests expect exact reports in order. referenceRead restates the splitting rules
 * one byte at a time, so the random test can hold the reader to them on text that no fixed case
 * covers.
 */
#include "FileError.h"
#include "Sheet.h"
#include "SheetRows.h"
#include "TwoDaReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace std::string_literals;

namespace {

// The message for a data row with more cells than the header has columns; the tests compare it
// byte for byte, so it must match the reader's text exactly.
const std::string kTooMany =
    "Ошибка добавления строки в таблицу. Возможно неформатный 2да файл, строка будет пропущена. "
    "Сообщение системы:\nList index out of bounds (-1)";

struct Reported {
    std::size_t line;
    std::string message;
    bool operator==(const Reported&) const = default;
};

// gtest calls this PrintTo to show a Reported in failure output.
void PrintTo(const Reported& r, std::ostream* os) { *os << r.line << ": " << r.message; }

struct Read {
    SheetRows rows;
    std::vector<Reported> reported;
};

Read readBytes(const std::string& bytes)
{
    Sheet sheet;
    Read result;
    // The callback runs once for each piece left out, in the order the reader reports them, so the
    // vector keeps that order.
    read2daFromMemory(bytes, sheet, [&](const TwoDaLeftOut& leftOut) {
        result.reported.push_back({leftOut.line, leftOut.message()});
    });
    result.rows = rowsOf(sheet);
    return result;
}

struct ReadCase {
    const char* name;
    std::string bytes;
    SheetRows rows;
};

// Prints only the name, so failure labels name the case rather than dumping its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadCases : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadCases, GiveTheseCells)
{
    Read read = readBytes(GetParam().bytes);
    EXPECT_EQ(read.rows, GetParam().rows);
    // Every case here must read cleanly; any report fails it.
    EXPECT_TRUE(read.reported.empty());
}

// What a file with no header line reads as: one row holding one empty cell, the same start that
// referenceRead uses.
const SheetRows kNew{{""}};

// The first line is never looked at: in FirstLineNeverLooked "a b c" is dropped and "x y" becomes
// the header, with a blank corner cell placed in front. In LfCrGivesAnEmptyLine each "\n\r" ends
// one line and starts an empty one, which is then skipped like any blank line.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadCases,
    testing::Values(
        ReadCase{"EmptyFile", "", kNew},
        ReadCase{"SignatureOnly", "2DA V2.0\r\n", kNew},
        ReadCase{"BlankLinesOnly", "2DA V2.0\r\n\r\n \t \x01\x1f\r\n\n\r\r\n", kNew},
        ReadCase{"FirstLineNeverLooked", "a b c\r\nx y\r\n0 1 2\r\n", {{" ", "x", "y"}, {"0", "1", "2"}}},
        ReadCase{"HeaderOnly", "2DA V2.0\r\n\r\n  label name\r\n", {{" ", "label", "name"}}},
        ReadCase{"BlankAndControlLinesSkipped", "2DA\r\n\x01\x02\r\n a b\r\n\t\r\n0 x y\r\n \x1f \r\n1 z\r\n\r\n",
                 {{" ", "a", "b"}, {"0", "x", "y"}, {"1", "z", ""}}},
        ReadCase{"LfOnly", "2DA\n\n a b\n0 x y\n", {{" ", "a", "b"}, {"0", "x", "y"}}},
        ReadCase{"CrOnly", "2DA\r\r a b\r0 x y\r", {{" ", "a", "b"}, {"0", "x", "y"}}},
        ReadCase{"LfCrGivesAnEmptyLine", "2DA\n\r a b\n\r0 x y\n\r", {{" ", "a", "b"}, {"0", "x", "y"}}},
        ReadCase{"NoFinalLineEnd", "2DA\n a b\n0 x y", {{" ", "a", "b"}, {"0", "x", "y"}}}));

// In UnclosedLosesItsLastByte the quoted cell runs to the end of the line and gathers "abc def";
// its last byte is dropped, giving "abc de". In UnclosedWithOneByte nothing is left of "x", and an
// empty cell reads as a single blank.
INSTANTIATE_TEST_SUITE_P(
    Cells, ReadCases,
    testing::Values(
        ReadCase{"QuotedAndEmptyQuoted", "2DA\n a b c\n0 x \"y z\" \"\"\n", {{" ", "a", "b", "c"}, {"0", "x", "y z", " "}}},
        ReadCase{"FewerCellsLeaveTheRestEmpty", "2DA\n a b c\n0\n1 x\n", {{" ", "a", "b", "c"}, {"0", "", "", ""}, {"1", "x", "", ""}}},
        ReadCase{"ClosingMarkStartsANewCell", "2DA\n a b\n\"abc\"def\n", {{" ", "a", "b"}, {"abc", "def", ""}}},
        ReadCase{"MarkInsidePlainCell", "2DA\n a\nab\"c\n", {{" ", "a"}, {"ab\"c", ""}}},
        ReadCase{"PairOfMarks", "2DA\n a\n\"a\"\"b\"\n", {{" ", "a"}, {"a\"b", ""}}},
        ReadCase{"UnclosedLosesItsLastByte", "2DA\n a b\n0 \"abc def\n", {{" ", "a", "b"}, {"0", "abc de", ""}}},
        ReadCase{"UnclosedLineIsNotTrimmed", "2DA\n a b\n0 \"abc def  \n", {{" ", "a", "b"}, {"0", "abc def ", ""}}},
        ReadCase{"UnclosedWithOneByte", "2DA\n a b\n0 \"x\n", {{" ", "a", "b"}, {"0", " ", ""}}},
        ReadCase{"UnclosedAtLineEnd", "2DA\n a b\n0 \"\n", {{" ", "a", "b"}, {"0", " ", ""}}},
        ReadCase{"UnclosedWithPairs", "2DA\n a b\n0 \"a\"\"b\"\"\n", {{" ", "a", "b"}, {"0", "a\"b", ""}}},
        ReadCase{"TabsAndControlsSeparate", "2DA\n a\tb\n0\x01x\x1fy\n", {{" ", "a", "b"}, {"0", "x", "y"}}},
        ReadCase{"HighBytesAreText", "2DA\n \xC8\xEC\xFF\n0 \x80\xA0\n", {{" ", "\xC8\xEC\xFF"}, {"0", "\x80\xA0"}}},
        ReadCase{"QuotedNamesAndEmptyName", "2DA\n\"a b\" \"\" c\n", {{" ", "a b", " ", "c"}}},
        ReadCase{"PlaceholderIsText", "2DA\n a\n**** ****\n", {{" ", "a"}, {"****", "****"}}},
        ReadCase{"LabelsKeptAsTheyStand", "2DA\n a\n7 x\nlabel y\n", {{" ", "a"}, {"7", "x"}, {"label", "y"}}}));

TEST(Read2da, ReportsEachLineThatDoesNotFitAndGoesOn)
{
    // Line 5 and line 8 have more cells than the sheet has columns; the LF CR
    // after line 5 makes line 6 empty.
    Read read = readBytes("2DA\r\n\r\n a b\r\n0 x y\r\n1 x y z\n\r2 p\r\n3 1 2 3 4\r\n4 q\r\n");
    EXPECT_EQ(read.rows, (SheetRows{{" ", "a", "b"}, {"0", "x", "y"}, {"2", "p", ""}, {"4", "q", ""}}));
    // Each line that does not fit is reported once, in line order, and the read goes on past it.
    EXPECT_EQ(read.reported, (std::vector<Reported>{{5, kTooMany}, {8, kTooMany}}));
}

// A NUL byte ends the text: what came before it is read, what follows it is
// reported once, with the bytes before it and its line.
struct NulCase {
    const char* name;
    std::string bytes;
    SheetRows rows;
    Reported reported;
};

void PrintTo(const NulCase& c, std::ostream* os) { *os << c.name; }

class NulCases : public testing::TestWithParam<NulCase> {};

TEST_P(NulCases, EndTheTextAndAreReported)
{
    Read read = readBytes(GetParam().bytes);
    EXPECT_EQ(read.rows, GetParam().rows);
    EXPECT_EQ(read.reported, std::vector<Reported>{GetParam().reported});
}

INSTANTIATE_TEST_SUITE_P(
    Nul, NulCases,
    testing::Values(
        NulCase{"InsideARow", "2DA\n a b\n0 x y\x00z\n1 p q\n"s, {{" ", "a", "b"}, {"0", "x", "y"}},
                {3, "The text after byte 14 (line 3) was not read: it follows a NUL byte."}},
        NulCase{"AtTheStartOfALine", "2DA\r\n a b\r\n0 x y\r\n\x00" "1 p q\r\n"s,
                {{" ", "a", "b"}, {"0", "x", "y"}}, {4, "The text after byte 18 (line 4) was not read: it follows a NUL byte."}},
        NulCase{"InTheSignatureLine", "2DA\x00\n a b\n"s, kNew,
                {1, "The text after byte 3 (line 1) was not read: it follows a NUL byte."}},
        NulCase{"FirstByte", "\x00\x01\x02"s, kNew, {1, "The text after byte 0 (line 1) was not read: it follows a NUL byte."}},
        NulCase{"AfterTheLastLineEnd", "2DA\n a\n0 x\n\x00"s, {{" ", "a"}, {"0", "x"}},
                {4, "The text after byte 11 (line 4) was not read: it follows a NUL byte."}}));

TEST(Read2da, ReportsLinesLeftOutBeforeTheNulByte)
{
    Read read = readBytes("2DA\n a\n0 x y\n1 z\x00\n2 w\n"s);
    EXPECT_EQ(read.rows, (SheetRows{{" ", "a"}, {"1", "z"}}));
    EXPECT_EQ(read.reported, (std::vector<Reported>{
                                 {3, kTooMany}, {4, "The text after byte 16 (line 4) was not read: it follows a NUL byte."}}));
}

TEST(Read2da, ReadsAFileAndRefusesOneThatCannotBeOpened)
{
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "qm_twoda_read_test";
    // Clears anything left in the fixed directory by an earlier run before the file is written.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path file = dir / "t.2da";
    // The temporary ofstream closes at the end of the statement, so the file is complete before
    // Read2da opens it.
    std::ofstream(file, std::ios::binary) << "2DA V2.0\r\n\r\n    Label\r\n0   \"a b\"\r\n";
    Sheet sheet;
    Read2da(file.string(), sheet);
    EXPECT_EQ(rowsOf(sheet), (SheetRows{{" ", "Label"}, {"0", "a b"}}));

    Sheet untouched = sheetFromRows({{"keep"}});
    // Both a path that does not exist and a directory are refused with FileError.
    EXPECT_THROW(Read2da((dir / "missing.2da").string(), untouched), FileError);
    EXPECT_THROW(Read2da(dir.string(), untouched), FileError);
    // A failed open leaves the target sheet as it was.
    EXPECT_EQ(rowsOf(untouched), (SheetRows{{"keep"}}));
    fs::remove_all(dir);
}

// The splitting rules written out plainly, one byte at a time, as a second
// opinion on the reader's in-place splitting.
SheetRows referenceRead(std::string text)
{
    // Everything from the first NUL on is cut off, as the reader does; the NUL report itself is
    // not modelled here.
    if (auto zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
    std::vector<std::string> lines;
    std::size_t p = 0;
    while (p < text.size()) {
        std::size_t e = p;
        while (e < text.size() && text[e] != '\r' && text[e] != '\n') ++e;
        lines.push_back(text.substr(p, e - p));
        p = e;
        // CR LF is one line end, and so are a lone CR and a lone LF; LF CR is two, because a CR is
        // only taken before an LF.
        if (p < text.size() && text[p] == '\r') ++p;
        if (p < text.size() && text[p] == '\n') ++p;
    }
    // Every byte up to 0x20 separates cells; the cast makes bytes from 0x80 up compare high, so
    // they count as text.
    auto sep = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    SheetRows rows{{""}};
    bool header = false;
    // Starting at index 1 skips the first line whatever it holds.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::vector<std::string> cells;
        std::size_t k = 0;
        auto skip = [&] { while (k < line.size() && sep(line[k])) ++k; };
        skip();
        // A line of separators only leaves no row and does not count as the header.
        if (k == line.size()) continue;
        while (k < line.size()) {
            std::string cell;
            if (line[k] == '"') {
                ++k;
                bool closed = false;
                while (k < line.size()) {
                    if (line[k] == '"') {
                        // Inside a quoted cell a doubled mark gives one mark and the cell goes on.
                        if (k + 1 < line.size() && line[k + 1] == '"') {
                            cell += '"';
                            k += 2;
                            continue;
                        }
                        // The closing mark ends the cell without a separator, so "abc"def gives
                        // the two cells abc and def.
                        ++k;
                        closed = true;
                        break;
                    }
                    cell += line[k++];
                }
                // An unclosed cell loses its last byte; if nothing was gathered, nothing is
                // dropped.
                if (!closed && !cell.empty()) cell.pop_back();
            } else {
                while (k < line.size() && !sep(line[k])) cell += line[k++];
            }
            // An empty cell, from "" or from an unclosed cell left with nothing, is stored as a
            // single blank.
            cells.push_back(cell.empty() ? " " : cell);
            skip();
        }
        if (!header) {
            cells.insert(cells.begin(), " ");
            rows[0] = cells;
            header = true;
        } else if (cells.size() <= rows[0].size()) {
            cells.resize(rows[0].size());
            rows.push_back(cells);
        }
    }
    return rows;
}

TEST(Read2da, AgreesWithThePlainRulesOnRandomText)
{
    // The quote mark appears twice, so marks come up more often; the s suffix keeps the embedded
    // NUL in the string.
    const std::string alphabet = "ab\" \"\t\r\n\x01\x00\xFF"s;
    // A fixed seed makes every run draw the same texts, so a failure can be repeated.
    std::mt19937 random(2024);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        std::size_t length = random() % 40;
        for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        // ASSERT stops at the first mismatch and prints the text that caused it.
        ASSERT_EQ(readBytes(text).rows, referenceRead(text)) << testing::PrintToString(text);
    }
}

} // namespace
