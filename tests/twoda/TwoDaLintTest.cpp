/*
 * Tests the 2DA lint and the notes the reader takes while reading. Bytes are read with
 * read2daFromMemory into a sheet and a TwoDaReadNotes, then linted, and each TwoDaProblem is
 * compared by its code, file line, row and column. The notes' tab lines, unended line, lines left
 * out and line of each row are also checked on their own. Further tests lint a sheet as it is
 * edited, a range of rows, and with kinds ignored. Others check StrRef cells against fake talk
 * tables and turn problem codes into kinds, titles and messages.
 */
#include "CodePage.h"
#include "Sheet.h"
#include "SheetCommands.h"
#include "SheetRows.h"
#include "StrRefCell.h"
#include "StrRefTable.h"
#include "TwoDaLint.h"
#include "TwoDaReadNotes.h"
#include "TwoDaReader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// A talk table of count entries, the ones named blank.
class FakeTable : public StrRefTable {
public:
    // Entries 0 to count - 1 exist; an entry is blank only if its number is in blanks.
    FakeTable(std::uint32_t count, std::set<std::uint32_t> blanks)
        : count_(count), blanks_(std::move(blanks))
    {
    }
    std::uint32_t entryCount() const override { return count_; }
    bool isBlank(std::uint32_t strRef) const override { return blanks_.count(strRef) > 0; }

private:
    std::uint32_t count_;
    std::set<std::uint32_t> blanks_;
};

// Entries 0 to 4, entry 3 blank.
const FakeTable kFiveEntries(5, {3});

// A problem as a test states it: its code and where it stands.
struct Found {
    std::string code;
    // The file line, or 0 for a problem found in a sheet linted without notes; problems of the
    // whole file carry row and column -1.
    std::size_t line;
    int row;
    int col;
    bool operator==(const Found&) const = default;
};

// Lets gtest print a Found in a failed comparison, column before row, as a cell is addressed.
void PrintTo(const Found& f, std::ostream* os) { *os << f.code << " line " << f.line << " (" << f.col << ", " << f.row << ")"; }

// Keeps only the code and the place of each problem, so a comparison ignores the text and value a
// problem may also carry.
std::vector<Found> found(const std::vector<TwoDaProblem>& problems)
{
    std::vector<Found> out;
    for (const TwoDaProblem& p : problems) out.push_back({std::string(twoDaProblemCode(p.kind)), p.line, p.row, p.col});
    return out;
}

struct Linted {
    Sheet sheet;
    TwoDaReadNotes notes;
    std::vector<TwoDaProblem> problems;
};

// Reads the bytes as a file, with no handler for pieces left out, taking notes, then lints with
// what the read noted.
Linted lintBytes(const std::string& bytes, const TwoDaLintOptions& options = {})
{
    Linted out;
    read2daFromMemory(bytes, out.sheet, {}, &out.notes);
    out.problems = lintAsRead(out.sheet, out.notes, options);
    return out;
}

// Marks the given column names as StrRef columns and looks their cells up in kFiveEntries, unless
// another table, or nullptr for none, is given.
TwoDaLintOptions strRefOptions(std::vector<Bytes> columns, const StrRefTable* table = &kFiveEntries)
{
    TwoDaLintOptions options;
    options.strRefColumns = std::move(columns);
    options.talkTable = table;
    return options;
}

// One small file for each problem, and files that have none.
struct LintCase {
    const char* name;
    std::string bytes;
    std::vector<Found> problems;
    // Left empty, no column is a StrRef column, so no StrRef problem can be found.
    TwoDaLintOptions options = {};
};

void PrintTo(const LintCase& c, std::ostream* os) { *os << c.name; }

class LintCases : public testing::TestWithParam<LintCase> {};

TEST_P(LintCases, FindExactlyTheseProblems)
{
    // Line numbers count the signature line as 1.
    Linted linted = lintBytes(GetParam().bytes, GetParam().options);
    // The list must match in order as well: in LinesFollowTheFile the problems come by file line
    // (6, 7, 9 and 10), though two come from the read and two from the sheet.
    EXPECT_EQ(found(linted.problems), GetParam().problems);
}

const std::string kHead = "2DA V2.0\r\n\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, LintCases,
    testing::Values(
        LintCase{"Clean", kHead + "    A    B\r\n0   x    \"y z\"\r\n1   ****  2\r\n", {}},
        LintCase{"CleanWithQuotedTabsAndLfLineEnds", "2DA\n\n A B\n0 \"a\tb\" \"\"\n1 c d\n", {}},
        LintCase{"Empty", "", {}},
        LintCase{"SignatureOnly", "2DA V2.0\r\n", {}},
        LintCase{"LineLeftOut", kHead + " A\r\n0 x\r\n1 x y\r\n", {{"2DA001", 5, -1, -1}}},
        LintCase{"TextAfterNul", kHead + " A\r\n0 x\r\n\0junk"s, {{"2DA002", 5, -1, -1}}},
        LintCase{"DuplicateColumnName", kHead + " Name Cost name\r\n0 a 1 b\r\n", {{"2DA003", 3, 0, 3}}},
        LintCase{"EmptyColumnNames", kHead + " A \"\" ****\r\n0 a b c\r\n", {{"2DA004", 3, 0, 2}, {"2DA004", 3, 0, 3}}},
        LintCase{"LabelNotRowNumber", kHead + " A\r\n0 a\r\n5 b\r\n02 c\r\n", {{"2DA005", 5, 2, 0}, {"2DA005", 6, 3, 0}}},
        LintCase{"MissingCells", kHead + " A B C\r\n0 a b c\r\n1 a\r\n", {{"2DA006", 5, 2, 2}}},
        LintCase{"UnendedLastLine", kHead + " A\r\n0 a", {{"2DA007", 4, -1, -1}}},
        LintCase{"TabSeparators", kHead + " A B\r\n0\ta b\r\n1 a\t\"b\"\r\n", {{"2DA008", 4, -1, -1}}},
        LintCase{"StrRefPastEnd", kHead + " Name StrRef\r\n0 a 4\r\n1 b 5\r\n", {{"2DA101", 5, 2, 2}},
                 strRefOptions({"StrRef"})},
        LintCase{"StrRefBlankEntry", kHead + " Name StrRef\r\n0 a 3\r\n1 b 2\r\n", {{"2DA102", 4, 1, 2}},
                 strRefOptions({"StrRef"})},
        LintCase{"StrRefNotNumber", kHead + " Name StrRef\r\n0 a -1\r\n1 b ****\r\n", {{"2DA103", 4, 1, 2}},
                 strRefOptions({"StrRef"})},
        // Without a talk table only the form of the cells is checked.
        LintCase{"StrRefWithoutTable", kHead + " StrRef\r\n0 99\r\n1 x\r\n", {{"2DA103", 5, 2, 1}},
                 strRefOptions({"STRREF"}, nullptr)},
        // Blank lines and a line left out: each problem on its own line.
        LintCase{"LinesFollowTheFile",
                 "2DA V2.0\r\n\r\n\r\n A B\r\n\r\n0 a\r\n1 a b c\r\n\r\n7 a b\r\n\0"s,
                 {{"2DA006", 6, 1, 2}, {"2DA001", 7, -1, -1}, {"2DA005", 9, 2, 0}, {"2DA002", 10, -1, -1}}}));

// The read notes what only the bytes show and changes nothing it reads.
struct NotesCase {
    const char* name;
    std::string bytes;
    // Lines holding a tab outside quotes; a tab in the signature line or a blank line is not
    // counted.
    std::size_t tabLines;
    // 0 when no line holds such a tab.
    std::size_t firstTabLine;
    // The line number of a last line with no line end, blank or not, or 0 when the bytes end in CR
    // or LF or a NUL stops the read first.
    std::size_t unendedLine;
    // Lines of the pieces the read left out, a row with too many cells or the text from a NUL byte
    // on, in file order.
    std::vector<std::size_t> leftOutLines;
};

void PrintTo(const NotesCase& c, std::ostream* os) { *os << c.name; }

class NotesCases : public testing::TestWithParam<NotesCase> {};

TEST_P(NotesCases, AreTakenWhileReading)
{
    const NotesCase& c = GetParam();
    Sheet withNotes;
    TwoDaReadNotes notes;
    notes.tabLines = 99; // a read replaces whatever the notes held
    std::vector<TwoDaLeftOut> told;
    // Each piece left out is told to the callback as it is found and also kept in the notes, in
    // the same order.
    read2daFromMemory(c.bytes, withNotes, [&](const TwoDaLeftOut& piece) { told.push_back(piece); }, &notes);
    EXPECT_EQ(notes.tabLines, c.tabLines);
    EXPECT_EQ(notes.firstTabLine, c.firstTabLine);
    EXPECT_EQ(notes.unendedLine, c.unendedLine);
    std::vector<std::size_t> lines;
    for (const TwoDaLeftOut& piece : notes.leftOut) lines.push_back(piece.line);
    EXPECT_EQ(lines, c.leftOutLines);
    ASSERT_EQ(told.size(), notes.leftOut.size());
    for (std::size_t i = 0; i < told.size(); ++i) EXPECT_EQ(told[i].description(), notes.leftOut[i].description());

    // Taking notes must not change the rows read.
    Sheet without;
    read2daFromMemory(c.bytes, without);
    EXPECT_EQ(rowsOf(withNotes), rowsOf(without));
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, NotesCases,
    testing::Values(NotesCase{"None", "2DA\r\n\r\n A\r\n0 x\r\n", 0, 0, 0, {}},
                    NotesCase{"TabInHeaderAndRows", "2DA\n\tA\tB\n0 x y\n1\tx y\n", 2, 2, 0, {}},
                    NotesCase{"TrailingTab", "2DA\n A\n0 x\t\n", 1, 3, 0, {}},
                    NotesCase{"TabOnlyInsideQuotes", "2DA\n A B\n0 \"x\ty\" \"\t\"\n", 0, 0, 0, {}},
                    NotesCase{"TabAfterClosingMark", "2DA\n A B\n0 \"x\"\ty\n", 1, 3, 0, {}},
                    NotesCase{"TabInSignatureLineOrBlankLine", "2DA\tV2.0\n\t\n A\n0 x\n", 0, 0, 0, {}},
                    NotesCase{"TabInLineLeftOut", "2DA\n A\n0\tx\ty\n", 1, 3, 0, {3}},
                    NotesCase{"UnendedLastLine", "2DA\n A\n0 x", 0, 0, 3, {}},
                    NotesCase{"UnendedBlankLastLine", "2DA\n A\n0 x\n  ", 0, 0, 4, {}},
                    NotesCase{"UnendedCrOnly", "2DA\r A\r0 x\r", 0, 0, 0, {}},
                    NotesCase{"UnendedSignatureOnly", "2DA", 0, 0, 1, {}},
                    NotesCase{"NulHidesTheEnd", "2DA\n A\n0 x\0y"s, 0, 0, 0, {3}},
                    NotesCase{"LeftOutAndNul", "2DA\n A\n0 x y\n1 z\n\0"s, 0, 0, 0, {3, 5}}));

TEST(TwoDaReadNotes, GiveEachRowTheLineItCameFrom)
{
    Sheet sheet;
    TwoDaReadNotes notes;
    read2daFromMemory("2DA\n\n A\n\n0 x\n0 x y\n1 y\n2 z\r\n\r\n3 w\n", sheet, {}, &notes);
    ASSERT_EQ(sheet.rowCount(), 5);
    std::vector<std::size_t> lines;
    for (int r = 0; r < sheet.rowCount(); ++r) lines.push_back(notes.lineOfRow(r));
    EXPECT_EQ(lines, (std::vector<std::size_t>{3, 5, 7, 8, 10}));

    Sheet noHeader;
    TwoDaReadNotes none;
    read2daFromMemory("2DA\n\n", noHeader, {}, &none);
    // With no header line there is no row 0 to find, and its line reads 0.
    EXPECT_EQ(none.lineOfRow(0), 0u);
}

// The sheet checks follow the sheet as it is edited.
TEST(TwoDaLint, FollowsTheSheetAsEdited)
{
    Linted linted = lintBytes(kHead + " A B\r\n0 a\r\n1 b c\r\n");
    EXPECT_EQ(found(lintTwoDa(linted.sheet, nullptr, {})), (std::vector<Found>{{"2DA006", 0, 1, 2}}));

    linted.sheet.setCell(2, 1, "filled");
    EXPECT_EQ(found(lintTwoDa(linted.sheet, nullptr, {})), std::vector<Found>{});

    // A row put in by hand keeps its label; the rows below are off by one
    // until a command renumbers them.
    std::vector<BytesView> row{"9", "x", "y"};
    // The new row 1 is labelled 9 where 0 belongs, and the rows labelled 0 and 1 now stand at rows
    // 2 and 3, where 1 and 2 belong.
    linted.sheet.insertRow(1, row);
    EXPECT_EQ(found(lintTwoDa(linted.sheet, nullptr, {})),
              (std::vector<Found>{{"2DA005", 0, 1, 0}, {"2DA005", 0, 2, 0}, {"2DA005", 0, 3, 0}}));
    runSheetCommand(linted.sheet, SheetCommand::DeleteRow, 1, 1);
    EXPECT_EQ(found(lintTwoDa(linted.sheet, nullptr, {})), std::vector<Found>{});

    // The new column 3 has an empty name until set; named a, it matches A in column 1 without
    // regard to case.
    runSheetCommand(linted.sheet, SheetCommand::AppendColumn, 1, 1);
    EXPECT_EQ(found(lintTwoDa(linted.sheet, nullptr, {})), (std::vector<Found>{{"2DA004", 0, 0, 3}}));
    linted.sheet.setCell(3, 0, "a");
    EXPECT_EQ(found(lintTwoDa(linted.sheet, nullptr, {})), (std::vector<Found>{{"2DA003", 0, 0, 3}}));
}

TEST(TwoDaLint, ReadProblemsStayWithTheNotes)
{
    Linted linted = lintBytes("2DA\n A\n0 x y\n0\tx");
    linted.sheet.setCell(1, 1, "z");
    EXPECT_EQ(found(lintTwoDa(linted.sheet, &linted.notes, {})),
              (std::vector<Found>{{"2DA001", 3, -1, -1}, {"2DA008", 4, -1, -1}, {"2DA007", 4, -1, -1}}));
}

TEST(TwoDaLint, RowsAreCheckedInTheRangeAsked)
{
    // Labels x, y and z on rows 1 to 3 are wrong, and 3 on row 4 is right.
    const Sheet sheet = sheetFromRows({{"", "A"}, {"x", "a"}, {"y", "b"}, {"z", "c"}, {"3", "d"}});
    // The range runs from first up to end, end not included, clipped to the sheet's rows; row 0
    // never gives a label problem.
    auto rowsOfRange = [&](int first, int end) {
        std::vector<TwoDaProblem> out;
        lintRows(sheet, first, end, {}, out);
        std::vector<int> rows;
        for (const TwoDaProblem& p : out) rows.push_back(p.row);
        return rows;
    };
    EXPECT_EQ(rowsOfRange(2, 4), (std::vector<int>{2, 3}));
    EXPECT_EQ(rowsOfRange(0, 2), (std::vector<int>{1}));
    EXPECT_EQ(rowsOfRange(-5, 100), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rowsOfRange(4, 5), (std::vector<int>{}));
    EXPECT_EQ(rowsOfRange(3, 2), (std::vector<int>{}));
}

// A file with a problem of every kind; each kind ignored drops exactly its own.
const std::string kEveryProblem = kHead + " A a \"\" Ref\r\n0 x y z 9\r\n5 x\ty z 3\r\n2 x y z a\r\n3 x y z w v\r\n4 x\0"s;

TEST(TwoDaLint, FindsEveryKindInOneFile)
{
    std::set<std::string> codes;
    for (const TwoDaProblem& p : lintBytes(kEveryProblem, strRefOptions({"ref"})).problems)
        codes.insert(std::string(twoDaProblemCode(p.kind)));
    EXPECT_EQ(codes.size(), kTwoDaProblemKindCount - 1); // no file ends unended and cut by a NUL byte
    // The unended line is found in a file of its own.
    Linted unended = lintBytes(kHead + " A\r\n0 x");
    EXPECT_EQ(found(unended.problems), (std::vector<Found>{{"2DA007", 4, -1, -1}}));
}

class IgnoredKinds : public testing::TestWithParam<std::size_t> {};

TEST_P(IgnoredKinds, AreNotLookedFor)
{
    const auto kind = static_cast<TwoDaProblemKind>(GetParam());
    // kEveryProblem ends in a NUL and so has no unended line. The short file has one, plus a
    // duplicate name and a wrong label, so something is left after it is dropped.
    const std::string bytes = kind == TwoDaProblemKind::UnendedLastLine ? kHead + " A a\r\n1 x" : kEveryProblem;
    TwoDaLintOptions options = strRefOptions({"ref"});
    std::vector<TwoDaProblem> all = lintBytes(bytes, options).problems;
    // ignored is indexed by the kind's number.
    options.ignored.set(GetParam());
    std::vector<TwoDaProblem> rest = lintBytes(bytes, options).problems;
    std::erase_if(all, [&](const TwoDaProblem& p) { return p.kind == kind; });
    EXPECT_EQ(rest, all);
    // Each kind appears at least once in its file, so ignoring it must shrink the list.
    EXPECT_NE(rest.size(), lintBytes(bytes, strRefOptions({"ref"})).problems.size());
}

INSTANTIATE_TEST_SUITE_P(EachKind, IgnoredKinds, testing::Range(std::size_t(0), kTwoDaProblemKindCount));

// StrRef cells at the edges, against a talk table of 16,777,216 entries (the
// most a talk table holds) whose last is blank, and one of five entries.
struct StrRefCase {
    const char* name;
    std::string cell;
    StrRefCell::Kind inFull;
    StrRefCell::Kind inFive;
    // The number read, compared only for number kinds; a cell too large for 64 bits reads as
    // UINT64_MAX.
    std::uint64_t strRef;
};

void PrintTo(const StrRefCase& c, std::ostream* os) { *os << c.name; }

class StrRefCells : public testing::TestWithParam<StrRefCase> {};

TEST_P(StrRefCells, AreLookedUp)
{
    using K = StrRefCell::Kind;
    // The largest table, with its last entry, 16777215, blank.
    const FakeTable full(16777216, {16777215});
    const StrRefCase& c = GetParam();
    StrRefCell inFull = lookUpStrRef(c.cell, &full);
    StrRefCell inFive = lookUpStrRef(c.cell, &kFiveEntries);
    // With no table, the kind only tells a number from a placeholder or a non-number.
    StrRefCell alone = lookUpStrRef(c.cell);
    EXPECT_EQ(inFull.kind, c.inFull);
    EXPECT_EQ(inFive.kind, c.inFive);
    const bool number = c.inFull != K::None && c.inFull != K::NotNumber;
    EXPECT_EQ(alone.kind, number ? K::Number : c.inFull);
    if (number) {
        EXPECT_EQ(inFull.strRef, c.strRef);
        EXPECT_EQ(inFive.strRef, c.strRef);
        EXPECT_EQ(alone.strRef, c.strRef);
    }
}

using K = StrRefCell::Kind;
// Only bare decimal digits are numbers, leading zeros allowed; a sign, blank, point or letter
// makes NotNumber, **** and the empty cell are None, and *** is not a placeholder.
INSTANTIATE_TEST_SUITE_P(
    Edges, StrRefCells,
    testing::Values(StrRefCase{"Zero", "0", K::Entry, K::Entry, 0},
                    StrRefCase{"LastOfFive", "4", K::Entry, K::Entry, 4},
                    StrRefCase{"OnePastFive", "5", K::Entry, K::PastEnd, 5},
                    StrRefCase{"BlankOfFive", "3", K::Entry, K::Blank, 3},
                    StrRefCase{"LastEntryBlank", "16777215", K::Blank, K::PastEnd, 16777215},
                    StrRefCase{"OnePastTheLargest", "16777216", K::PastEnd, K::PastEnd, 16777216},
                    StrRefCase{"PastFourBillion", "4294967296", K::PastEnd, K::PastEnd, 4294967296},
                    StrRefCase{"PastSixtyFourBits", "99999999999999999999999", K::PastEnd, K::PastEnd,
                               UINT64_MAX},
                    StrRefCase{"LeadingZeros", "0004", K::Entry, K::Entry, 4},
                    StrRefCase{"LeadingZerosPastEnd", "00016777216", K::PastEnd, K::PastEnd, 16777216},
                    StrRefCase{"AllZeros", "000", K::Entry, K::Entry, 0},
                    StrRefCase{"Placeholder", "****", K::None, K::None, 0},
                    StrRefCase{"Empty", "", K::None, K::None, 0},
                    StrRefCase{"Negative", "-1", K::NotNumber, K::NotNumber, 0},
                    StrRefCase{"NegativeZero", "-0", K::NotNumber, K::NotNumber, 0},
                    StrRefCase{"Plus", "+1", K::NotNumber, K::NotNumber, 0},
                    StrRefCase{"Blank", " ", K::NotNumber, K::NotNumber, 0},
                    StrRefCase{"BlankAround", " 1", K::NotNumber, K::NotNumber, 0},
                    StrRefCase{"Fraction", "1.0", K::NotNumber, K::NotNumber, 0},
                    StrRefCase{"Hexadecimal", "0x10", K::NotNumber, K::NotNumber, 0},
                    StrRefCase{"Word", "abc", K::NotNumber, K::NotNumber, 0},
                    StrRefCase{"ThreeStars", "***", K::NotNumber, K::NotNumber, 0},
                    StrRefCase{"DigitsThenText", "12a", K::NotNumber, K::NotNumber, 0}));

TEST(TwoDaLint, StrRefColumnsAreFoundByNameWithoutCase)
{
    // Column 0 is the label column; columns 1 and 3 match strref in any case, column 4 strref2
    // does not, and each x cell is NotNumber.
    const Sheet sheet = sheetFromRows({{"", "StrRef", "Name", "STRREF", "strref2"}, {"0", "x", "x", "x", "x"}});
    std::vector<int> cols;
    for (const TwoDaProblem& p : lintTwoDa(sheet, nullptr, strRefOptions({"strref"})))
        if (p.kind == TwoDaProblemKind::StrRefNotNumber) cols.push_back(p.col);
    // A second name for the same column changes nothing; the label column is
    // never a StrRef column.
    EXPECT_EQ(cols, (std::vector<int>{1, 3}));
    cols.clear();
    // A blank name matches no column.
    for (const TwoDaProblem& p : lintTwoDa(sheet, nullptr, strRefOptions({"strref", "StrRef", " "})))
        if (p.kind == TwoDaProblemKind::StrRefNotNumber) cols.push_back(p.col);
    EXPECT_EQ(cols, (std::vector<int>{1, 3}));
}

TEST(TwoDaProblem, CodesNameTheirKinds)
{
    // Every code maps back to its kind, whether written in capitals or small letters.
    for (std::size_t k = 0; k < kTwoDaProblemKindCount; ++k) {
        const auto kind = static_cast<TwoDaProblemKind>(k);
        std::string code(twoDaProblemCode(kind));
        EXPECT_EQ(twoDaProblemKindOf(code), kind);
        for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(twoDaProblemKindOf(code), kind);
    }
    EXPECT_EQ(twoDaProblemKindOf("2DA003"), TwoDaProblemKind::DuplicateColumnName);
    EXPECT_EQ(twoDaProblemTitle(TwoDaProblemKind::DuplicateColumnName), "duplicate column name");
    // Codes outside the known set, cut short, with a digit more or with a leading blank find no
    // kind.
    for (const char* unknown : {"", "2DA", "2DA0031", "2DA009", "2DA100", " 2DA001"})
        EXPECT_EQ(twoDaProblemKindOf(unknown), std::nullopt) << unknown;
}

TEST(TwoDaProblem, MessagesShowTextsThroughTheCodePage)
{
    // Capitals and small letters are alike in ASCII only: a column name is a
    // word of the program that reads the table.
    Linted linted = lintBytes("2DA\n \xC8\xEC\xFF \xE8\xEC\xFF \xC8\xEC\xFF %row\n0 a b c d\n");
    // The first and third names have the same bytes and are duplicates; the second differs only in
    // its first byte, 0xC8 against 0xE8, 0x20 apart but above 0x7F, so it is not.
    ASSERT_EQ(linted.problems.size(), 1u);
    // The name's bytes are shown through the code page given, and the message names the earlier
    // column.
    EXPECT_EQ(twoDaProblemMessage(linted.problems[0], CodePage::cp1251()),
              "column 3 is named \"\xD0\x98\xD0\xBC\xD1\x8F\", as column 1 is");

    TwoDaProblem label;
    label.kind = TwoDaProblemKind::LabelNotRowNumber;
    label.row = 3;
    label.col = 0;
    // The % reaches the message as written.
    label.text = "%5";
    // The label a save gives row 3, one less than the row.
    label.value = 2;
    EXPECT_EQ(twoDaProblemMessage(label, CodePage::cp1252()), "row 3 is labelled \"%5\"; saving labels it 2");
}

} // namespace
