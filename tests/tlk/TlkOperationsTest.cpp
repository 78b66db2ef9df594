/*
 * Exercises the talk-table editing operations: adding, editing and clearing records, checking
 * duration text, normalising and splitting text, jumping to a StrRef, searching a column and
 * appending another table file. Most tests build a TlkTable from records with docOf, or from raw
 * bytes through rawTlk and parseTlk, run one operation and compare the entries read back with
 * recordsOf. Refusals are checked three ways: by exception type, by message text through
 * errorText, and by a table left unchanged. Search tests drive TlkSearch through run, step and
 * next with callbacks. Append tests log the progress callbacks in a ProgressLog to check their
 * order and counts.
 */
#include "TlkBytes.h"
#include "TlkTestTable.h"
#include "TlkOperations.h"
#include "TlkWriter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Records that differ from each other and from blank ones.
std::vector<TlkRecord> numberedRecords(std::uint32_t count)
{
    std::vector<TlkRecord> out;
    // Entry i holds text "old<i>", sound "s" and duration text "1", so an entry that is shifted or
    // overwritten shows up in an equality check; a count of 0 gives an empty vector.
    for (std::uint32_t i = 0; i < count; ++i) out.push_back({"old" + std::to_string(i), "s", "1"});
    return out;
}

std::vector<TlkRecord> recordsOf(const TlkTable& doc)
{
    std::vector<TlkRecord> out;
    // Reads each entry back with '.' as the decimal separator, so durations compare as text such
    // as "1.5".
    for (std::uint32_t i = 0; i < doc.count(); ++i) out.push_back(doc.record(i, '.'));
    return out;
}

// Cyrillic text as the code page's bytes.
Bytes cp1251(std::string_view utf8) { return *CodePage::cp1251().encodeUtf8(utf8); }

// The what() of the exception that f throws, checking its type.
template <typename Error, typename F>
std::string errorText(F f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.what();
    }
    // Reached only when f returns normally; an exception of another type passes out of errorText
    // to the test.
    ADD_FAILURE() << "no exception";
    return {};
}

} // namespace

// ---- Add Row, Edit Row, Clear Row ----

struct AddCase {
    // Entries in the table before the add.
    std::uint32_t count;
    // The StrRef asked for; it is at least count, so entries count to strRef - 1 should come out
    // blank.
    std::int64_t strRef;
};

class AddRecordTest : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddRecordTest, AppendsBlanksThenTheRecordAndKeepsEveryExistingEntry)
{
    const AddCase c = GetParam();
    const std::vector<TlkRecord> before = numberedRecords(c.count);
    TlkTable doc = docOf(before);
    TlkRecord added{"new\ntext", "vo_new", " 2,5 "};

    // The object addRecord returns must report, through where(), the StrRef the record went to.
    EXPECT_EQ(addRecord(doc, c.strRef, added)->where(), c.strRef);

    // The table grows to strRef + 1 entries: count 3 with strRef 6 gives 7 entries, with 3 to 5
    // blank and 6 holding the new record.
    ASSERT_EQ(doc.count(), c.strRef + 1);
    std::vector<TlkRecord> after = recordsOf(doc);
    for (std::uint32_t i = 0; i < c.count; ++i) EXPECT_EQ(after[i], before[i]) << i;
    for (std::int64_t i = c.count; i < c.strRef; ++i) EXPECT_EQ(after[i], TlkRecord{}) << i;
    EXPECT_EQ(after.back(), added);
}

INSTANTIATE_TEST_SUITE_P(StrRefs, AddRecordTest,
                         ::testing::Values(AddCase{1, 1},     // the fresh table's offer
                                           AddCase{3, 3},     // N
                                           AddCase{3, 6},     // N+3: three blank entries first
                                           AddCase{0, 0}));   // a table read from an empty file

TEST(AddRecord, RefusesStrRefsOutsideItsRangeAndChangesNothing)
{
    TlkTable doc = docOf({{"a", "", ""}, {"b", "", ""}});
    // Values below the current count of 2, a negative one, and 16777216 (one past the largest
    // StrRef) must each throw out_of_range naming the value and the lower bound 2.
    for (std::int64_t v : {std::int64_t(-1), std::int64_t(0), std::int64_t(1), std::int64_t(16777216)}) {
        std::string what = errorText<std::out_of_range>([&] { addRecord(doc, v, {"x", "", ""}); });
        EXPECT_NE(what.find("StrRef " + std::to_string(v)), std::string::npos) << what;
        EXPECT_NE(what.find("from 2 "), std::string::npos) << what;
    }
    // No refused call may leave a partial change behind.
    EXPECT_EQ(recordsOf(doc), (std::vector<TlkRecord>{{"a", "", ""}, {"b", "", ""}}));
}

TEST(AddRecord, TakesTheLargestStrRefAndThenNoMore)
{
    TlkTable doc;
    // The largest StrRef is accepted and brings the count to kMaxEntries.
    EXPECT_EQ(addRecord(doc, tlk::kMaxStrRef, {"last", "", ""})->where(), 16777215);
    EXPECT_EQ(doc.count(), tlk::kMaxEntries);
    EXPECT_EQ(doc.text(tlk::kMaxStrRef), "last");

    // With every StrRef taken, a further add throws length_error rather than out_of_range, and the
    // last entry keeps its text.
    std::string what = errorText<std::length_error>([&] { addRecord(doc, tlk::kMaxStrRef, {}); });
    EXPECT_NE(what.find("No StrRef is left after the last entry"), std::string::npos) << what;
    EXPECT_EQ(doc.count(), tlk::kMaxEntries);
    EXPECT_EQ(doc.text(tlk::kMaxStrRef), "last");
}

TEST(EditRecord, RewritesThatEntryOnly)
{
    TlkTable doc;
    // Two entries over the string pool "onetwo": entry 0 takes offset 0 and length 3 ("one"),
    // entry 1 offset 3 and length 3 ("two"), with durations 1.5 and 2.0.
    doc.assign(parseTlk(rawTlk({{7, "snd0", 0, 0, 0, 3, 1.5f}, {7, "snd1", 0, 0, 3, 3, 2.0f}}, "onetwo")));
    // editRecord reports success with true and replaces all three fields of entry 1, while entry 0
    // keeps the values read from the file.
    EXPECT_TRUE(editRecord(doc, 1, {"zwei", "s2", "3"}));
    EXPECT_EQ(recordsOf(doc), (std::vector<TlkRecord>{{"one", "snd0", "1.5"}, {"zwei", "s2", "3"}}));
}

TEST(ClearRecord, EmptiesTheLastEntryAndKeepsTheRowCount)
{
    TlkTable doc;
    doc.assign(parseTlk(rawTlk({{7, "snd0", 0, 0, 0, 3, 1.5f}, {7, "snd1", 0, 0, 3, 3, 2.0f}}, "onetwo")));
    EXPECT_TRUE(clearRecord(doc, 1));
    EXPECT_EQ(doc.count(), 2u);
    // The count stays 2: clearing blanks the entry instead of removing it, so later StrRefs do not
    // move.
    EXPECT_EQ(recordsOf(doc), (std::vector<TlkRecord>{{"one", "snd0", "1.5"}, {}}));
    // Written back, the cleared entry has no flags and no text.
    EXPECT_EQ(writeTlkBytes(doc, '.'), rawTlk({{7, "snd0", 0, 0, 0, 3, 1.5f}, {0, "", 0, 0, 3, 0, 0}}, "one"));
}

TEST(EditRecord, NeverTouchesAnEntryThatIsNotThere)
{
    TlkTable doc = docOf({{"a", "b", "1"}});
    // Index 1 is one past the only entry, and uint32_t(-1) wraps to the largest index; both must
    // throw and leave the entry as it was.
    EXPECT_THROW(editRecord(doc, 1, {"x", "", ""}), std::out_of_range);
    EXPECT_THROW(clearRecord(doc, 1), std::out_of_range);
    EXPECT_THROW(clearRecord(doc, std::uint32_t(-1)), std::out_of_range);
    EXPECT_EQ(recordsOf(doc), (std::vector<TlkRecord>{{"a", "b", "1"}}));

    TlkTable empty = docOf({});
    // With no entries even index 0 is out of range.
    EXPECT_THROW(editRecord(empty, 0, {"x", "", ""}), std::out_of_range);
    EXPECT_THROW(clearRecord(empty, 0), std::out_of_range);
    EXPECT_EQ(empty.count(), 0u);
}

// ---- Duration check ----

struct DurationCase {
    const char* text;
    // The decimal separator the text is parsed with; a number written with the other one is
    // refused.
    char separator;
    // Whether checkDuration should return no message.
    bool accepted;
};

class CheckDurationTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(CheckDurationTest, AcceptsOrGivesTheFailureMessage)
{
    const DurationCase c = GetParam();
    // An empty optional means accepted; otherwise it holds the message shown to the user.
    std::optional<std::string> failure = checkDuration(c.text, c.separator);
    if (c.accepted) {
        // The streamed *failure is evaluated only if the expectation fails, that is when failure
        // holds a value.
        EXPECT_FALSE(failure) << *failure;
    } else {
        ASSERT_TRUE(failure);
        // The message is fixed text with the input echoed untrimmed in quotes, so " " appears as '
        // '.
        EXPECT_EQ(*failure, std::string("Ошибка преобразования строки в дробное число.\nSysem message:\n'") + c.text +
                                "' is not a valid floating point value");
    }
}

// Empty text passes under both separators, and spaces around a number are allowed, but a lone
// space, a trailing unit or the other separator is refused.
INSTANTIATE_TEST_SUITE_P(Separators, CheckDurationTest,
                         ::testing::Values(DurationCase{"", ',', true}, DurationCase{"1,5", ',', true},
                                           DurationCase{" 1,5 ", ',', true}, DurationCase{"-2,5E3", ',', true},
                                           DurationCase{"1.5", ',', false}, DurationCase{"abc", ',', false},
                                           DurationCase{"", '.', true}, DurationCase{"1.5", '.', true},
                                           DurationCase{"1,5", '.', false}, DurationCase{" ", '.', false},
                                           DurationCase{"1.5s", '.', false}));

// Single precision ends just above 3.4028234E38: beyond, a number would be
// stored as infinity. The infinities the grid shows for stored ones stay.
INSTANTIATE_TEST_SUITE_P(SinglePrecision, CheckDurationTest,
                         ::testing::Values(DurationCase{"1e40", '.', false}, DurationCase{"-1e40", '.', false},
                                           DurationCase{" 3,5E38 ", ',', false}, DurationCase{"1e4000", '.', false},
                                           DurationCase{"3.4028234E38", '.', true},
                                           DurationCase{"-3.4028234E38", '.', true},
                                           DurationCase{"1e-50", '.', true}, DurationCase{"INF", '.', true},
                                           DurationCase{" -INF ", ',', true}, DurationCase{"NAN", '.', true}));

// ---- Text normalisation and the lines of Edit Row ----

TEST(NormaliseText, RemovesEveryCarriageReturnAndKeepsLineFeeds)
{
    EXPECT_EQ(normaliseText("first\r\nsecond\r\n"), "first\nsecond\n");
    // Lone and doubled carriage returns are removed too, so no \r is left to act as a break of its
    // own.
    EXPECT_EQ(normaliseText("a\rb\r\r\nc"), "ab\nc");
    EXPECT_EQ(normaliseText(""), "");
}

struct LinesCase {
    const char* text;
    // The expected pieces in order, without the break bytes.
    std::vector<Bytes> lines;
};

class SplitLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(SplitLinesTest, EachKindOfBreakEndsOneLine)
{
    EXPECT_EQ(splitLines(GetParam().text), GetParam().lines);
}

// \r\n counts as one break but \n\r as two; a final break yields an empty last line, and empty
// input still yields one empty line.
INSTANTIATE_TEST_SUITE_P(
    Breaks, SplitLinesTest,
    ::testing::Values(LinesCase{"", {""}}, LinesCase{"one", {"one"}}, LinesCase{"a\nb", {"a", "b"}},
                      LinesCase{"a\rb", {"a", "b"}}, LinesCase{"a\r\nb", {"a", "b"}},
                      LinesCase{"a\n\rb", {"a", "", "b"}}, LinesCase{"a\r\r\nb\n", {"a", "", "b", ""}}));

// ---- Goto StrRef ----

struct GotoCase {
    const char* text;
    TlkGotoResult::Kind kind;
    // Expected grid row, which is StrRef + 1; read only for Found.
    int row;
};

class GotoTest : public ::testing::TestWithParam<GotoCase> {};

TEST_P(GotoTest, GivesTheRowOrTheMessage)
{
    const GotoCase c = GetParam();
    // Every case searches a table of 20 entries, so StrRefs 0 to 19 exist.
    TlkGotoResult result = gotoStrRef(c.text, 20);
    EXPECT_EQ(result.kind, c.kind);
    switch (c.kind) {
    case TlkGotoResult::Found:
        // Row 0 of the grid is the header, so StrRef s is shown in row s + 1.
        EXPECT_EQ(int(result.strRef) + 1, c.row);
        EXPECT_EQ(result.message, "");
        break;
    case TlkGotoResult::ConversionFailure:
        EXPECT_EQ(result.message, std::string("Ошибка преобразования строки в целое число.\nSysem message:\n'") +
                                      c.text + "' is not a valid integer value");
        break;
    case TlkGotoResult::MissingStrRef:
        EXPECT_EQ(result.message, "Скорее всего строки с таким StrRef'ом тут нету.  Гы-гы 8-).\nSysem message:\n"
                                  "Grid index out of range");
        break;
    }
}

// Parsing takes a leading space, a plus sign, and 0x and $ hex prefixes ("0x10" is 16, row 17;
// "$a" is 10, row 11), but not a trailing space or empty text; 2147483648 does not fit a 32-bit
// int and fails to convert, while 2147483647, -1 and 20 convert but name no entry.
INSTANTIATE_TEST_SUITE_P(
    TwentyEntries, GotoTest,
    ::testing::Values(GotoCase{"0", TlkGotoResult::Found, 1}, GotoCase{"19", TlkGotoResult::Found, 20},
                      GotoCase{"0x10", TlkGotoResult::Found, 17}, GotoCase{"$a", TlkGotoResult::Found, 11},
                      GotoCase{" 5", TlkGotoResult::Found, 6}, GotoCase{"+5", TlkGotoResult::Found, 6},
                      GotoCase{"5 ", TlkGotoResult::ConversionFailure, 0},
                      GotoCase{"", TlkGotoResult::ConversionFailure, 0},
                      GotoCase{"abc", TlkGotoResult::ConversionFailure, 0},
                      GotoCase{"2147483648", TlkGotoResult::ConversionFailure, 0},
                      GotoCase{"-1", TlkGotoResult::MissingStrRef, 0},
                      GotoCase{"20", TlkGotoResult::MissingStrRef, 0},
                      GotoCase{"2147483647", TlkGotoResult::MissingStrRef, 0}));

TEST(Goto, FindsNoRowInATableWithoutEntries)
{
    // With no entries, even StrRef 0 is missing.
    EXPECT_EQ(gotoStrRef("0", 0).kind, TlkGotoResult::MissingStrRef);
}

// ---- Find string ----

class FindTest : public ::testing::Test {
protected:
    // Rows 1..7; row r holds StrRef r-1.
    TlkTable doc = docOf({
        {"Hello world", "vo_hello", "1"},           // row 1
        {"nothing here", "hello_sound", ""},        // row 2: "hello" only in the sound
        {"say HELLO again", "", ""},                // row 3
        {cp1251("Привет, мир"), "", ""},            // row 4
        {"", "", ""},                               // row 5
        {cp1251("ПРИВЕТ снова"), "VO_BYE", ""},     // row 6
        {"hello at the end", "", ""},               // row 7
    });

    // Rows as the grid shows them: the entry of row r is r - 1.
    int find(BytesView text, int currentRow, TlkSearchColumn column = TlkSearchColumn::Text)
    {
        // TlkSearch counts entries from 0, so the selected grid row becomes entry currentRow - 1,
        // and the search begins after it.
        TlkSearch search(doc, column, currentRow - 1, text, CodePage::cp1251());
        // A miss comes back as -1; a found entry is turned back into its grid row.
        return search.run() == TlkSearch::State::Found ? int(search.found()) + 1 : -1;
    }
};

TEST_F(FindTest, RepeatedFindVisitsMatchesDownwardThenNotFound)
{
    std::vector<int> visited;
    int row = 1; // the selected row is itself never searched
    // Each call starts from the row last found, so the rows found must strictly increase and the
    // loop ends at the first -1; row 2 holds "hello" only in its sound and is passed over by the
    // Text column.
    for (int found; (found = find("hello", row)) != -1; row = found) visited.push_back(found);
    EXPECT_EQ(visited, (std::vector<int>{3, 7}));
    EXPECT_EQ(row, 7);
}

TEST_F(FindTest, HeaderIsNoCandidateButTheFirstEntryIs)
{
    // Row 0, and any row below it, maps to entry -1 or lower, and the search still begins at entry
    // 0.
    EXPECT_EQ(find("hello", 0), 1);
    EXPECT_EQ(find("hello", -5), 1);
}

TEST_F(FindTest, NeverWrapsToTheTop)
{
    EXPECT_EQ(find("world", 1), -1); // only row 1 holds it
    EXPECT_EQ(find("hello", 7), -1); // the last row is selected
    // Row 8 lies past the last entry, so nothing is left to search.
    EXPECT_EQ(find("hello", 8), -1);
}

TEST_F(FindTest, EmptySearchTextMatchesNothing)
{
    // An empty pattern is already NotFound once the search is built, before run is called.
    TlkSearch search(doc, TlkSearchColumn::Text, -1, "", CodePage::cp1251());
    EXPECT_EQ(search.state(), TlkSearch::State::NotFound);
    EXPECT_EQ(search.run(), TlkSearch::State::NotFound);
}

struct CaseFoldCase {
    const char* utf8;
    // Row the search starts after.
    int from;
    // Expected row, or -1 for no match.
    int row;
};

class FindCaseTest : public FindTest, public ::testing::WithParamInterface<CaseFoldCase> {};

TEST_P(FindCaseTest, IgnoresCaseOfLatinAndCyrillicLetters)
{
    // The pattern is passed as cp1251 bytes, the same encoding as the table's Cyrillic texts.
    EXPECT_EQ(find(cp1251(GetParam().utf8), GetParam().from), GetParam().row);
}

// "HELLO WORLD" meets "Hello world" in row 1; "привет" starting after row 4 skips it and meets
// "ПРИВЕТ снова" in row 6; "hello world!" is longer than any text that holds "hello world" and
// gives -1.
INSTANTIATE_TEST_SUITE_P(Letters, FindCaseTest,
                         ::testing::Values(CaseFoldCase{"HELLO WORLD", 0, 1}, CaseFoldCase{"hello again", 0, 3},
                                           CaseFoldCase{"ПРИВЕТ", 0, 4}, CaseFoldCase{"привет", 4, 6},
                                           CaseFoldCase{"Мир", 0, 4}, CaseFoldCase{"ё", 0, -1},
                                           CaseFoldCase{"d", 0, 1}, CaseFoldCase{"hello world!", 0, -1}));

TEST_F(FindTest, SoundRefSearchesOnlySoundReferences)
{
    // The Sound column matches "vo_hello" and "hello_sound" whatever their case, but never a text,
    // so nothing is left after row 2; "nothing" occurs only in a text.
    EXPECT_EQ(find("HELLO", 0, TlkSearchColumn::Sound), 1);
    EXPECT_EQ(find("HELLO", 1, TlkSearchColumn::Sound), 2);
    EXPECT_EQ(find("HELLO", 2, TlkSearchColumn::Sound), -1);
    EXPECT_EQ(find("bye", 0, TlkSearchColumn::Sound), 6);
    EXPECT_EQ(find("nothing", 0, TlkSearchColumn::Sound), -1);
}

TEST_F(FindTest, ComparesTheTableAsItWasAtTheStart)
{
    TlkSearch search(doc, TlkSearchColumn::Text, -1, "needle", CodePage::cp1251());
    // These changes come after the search was built; the expectation below shows it reads the
    // entries as they were at its start, so it meets neither the changed row 5 nor the new row 8.
    doc.setRecord(4, {"a needle", "", ""});   // row 5, changed after the start
    doc.appendBlank(1);
    doc.setRecord(7, {"needle", "", ""});     // row 8, added after the start
    EXPECT_EQ(search.run(), TlkSearch::State::NotFound);

    TlkSearch later(doc, TlkSearchColumn::Text, -1, "needle", CodePage::cp1251());
    // This search was built while row 5 held "a needle", so clearing the row afterwards does not
    // hide it.
    doc.setRecord(4, {}); // removed again: still found, at its entry of the start
    EXPECT_EQ(later.run(), TlkSearch::State::Found);
    EXPECT_EQ(later.found(), 4u);
}

TEST_F(FindTest, LetsTheCallerRunAfterEveryEntryThatDoesNotMatch)
{
    // From entry 2: entries 3, 4 and 5 miss, entry 6 matches.
    TlkSearch search(doc, TlkSearchColumn::Text, 2, "end", CodePage::cp1251());
    std::vector<int> missed;
    EXPECT_EQ(search.run([&] {
        // The callback runs after each miss; next() is then the entry still to try, so next() - 1
        // is the entry just missed.
        missed.push_back(int(search.next()) - 1);
        return true;
    }),
              TlkSearch::State::Found);
    EXPECT_EQ(missed, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(search.found(), 6u);

    // Steps of a few entries at a time; a caller may stop between them.
    TlkSearch stepped(doc, TlkSearchColumn::Text, -1, "end", CodePage::cp1251());
    // step(n) looks at no more than n entries: 0 to 2 here, leaving next() at 3; the third step
    // reaches entry 6, "hello at the end".
    EXPECT_EQ(stepped.step(3), TlkSearch::State::Running);
    EXPECT_EQ(stepped.next(), 3u);
    EXPECT_EQ(stepped.step(3), TlkSearch::State::Running);
    EXPECT_EQ(stepped.step(3), TlkSearch::State::Found);
    EXPECT_EQ(stepped.found(), 6u);

    TlkSearch stopped(doc, TlkSearchColumn::Text, -1, "end", CodePage::cp1251());
    // A callback that returns false stops the search after the first miss, entry 0, and the state
    // stays Running with next() at 1.
    EXPECT_EQ(stopped.run([] { return false; }), TlkSearch::State::Running);
    EXPECT_EQ(stopped.next(), 1u);

    TlkSearch missing(doc, TlkSearchColumn::Text, -1, "absent", CodePage::cp1251());
    int misses = 0;
    // When nothing matches, the callback runs once for each of the 7 entries.
    EXPECT_EQ(missing.run([&] { return ++misses, true; }), TlkSearch::State::NotFound);
    EXPECT_EQ(misses, 7);
}

// ---- Append ----

namespace {

// Three entries: a text with a line feed, a full 16-byte sound reference,
// and a sound with a duration but no text bit (its size is ignored).
std::shared_ptr<const TlkFile> threeEntryFile()
{
    // The string pool is "one\ntwo": entry 0 spans all 7 bytes, entry 1 offset 4 and length 3
    // ("two"), and entry 2 reads back with empty text.
    return parseTlk(rawTlk({{1 | 4, "", 0, 0, 0, 7, 1.5f},
                            {1 | 2, "0123456789abcdef", 0, 0, 4, 3, 0},
                            {2 | 4, "vo_c", 0, 0, 0, 4, 0.25f}},
                           "one\ntwo"));
}

// The record form of threeEntryFile's entries, in file order, with '.' as the separator.
const std::vector<TlkRecord> kThree = {{"one\ntwo", "", "1.5"}, {"two", "0123456789abcdef", ""}, {"", "vo_c", "0.25"}};

struct ProgressLog {
    // Each begin call, as its phase and the total it announced.
    std::vector<std::pair<int, std::uint32_t>> begins;
    std::vector<std::uint32_t> blankCounts; // document count at each blank-row report
    // The done value of the last report in each phase, and the number of entry reports.
    std::uint32_t lastBlank = 0, lastEntry = 0, entryReports = 0;
};

TlkAppendProgress logTo(ProgressLog& log, const TlkTable& doc)
{
    TlkAppendProgress p;
    // Both callbacks capture log by reference, and row captures doc as well, so both must outlive
    // the returned progress.
    p.begin = [&log](TlkAppendProgress::Phase phase, std::uint32_t total) { log.begins.push_back({phase, total}); };
    p.row = [&log, &doc](TlkAppendProgress::Phase phase, std::uint32_t done) {
        if (phase == TlkAppendProgress::BlankRows) {
            // Taking the table size at each blank-row report shows the rows are added one at a
            // time.
            log.blankCounts.push_back(doc.count());
            log.lastBlank = done;
        } else {
            ++log.entryReports;
            log.lastEntry = done;
        }
    };
    return p;
}

} // namespace

struct AppendCase {
    std::uint32_t count; // entries before
    std::uint32_t gap;   // S - N
    bool emptyFile;
};

class AppendTest : public ::testing::TestWithParam<AppendCase> {};

TEST_P(AppendTest, BlankRowsThenTheFilesEntriesWithProgress)
{
    const AppendCase c = GetParam();
    const std::vector<TlkRecord> before = numberedRecords(c.count);
    TlkTable doc = docOf(before);
    // A parsed empty file gives the cases with no entries to add.
    auto file = c.emptyFile ? parseTlk(rawTlk({}, "")) : threeEntryFile();
    const std::uint32_t added = file->count();

    ProgressLog log;
    // The start is count + gap: count 2 with gap 2 gives StrRef 4, so entries 2 and 3 become blank
    // and the file's three entries go to 4, 5 and 6.
    appendTlk(doc, file, c.count + c.gap, logTo(log, doc));

    std::vector<TlkRecord> expected = before;
    // resize pads with default records, which are the blank entries expected in the gap.
    expected.resize(c.count + c.gap);
    if (!c.emptyFile) expected.insert(expected.end(), kThree.begin(), kThree.end());
    EXPECT_EQ(recordsOf(doc), expected);

    // Both phases are announced in order, even when a total is 0.
    EXPECT_EQ(log.begins, (std::vector<std::pair<int, std::uint32_t>>{{TlkAppendProgress::BlankRows, c.gap},
                                                                       {TlkAppendProgress::Entries, added}}));
    // Blank rows appear one at a time, each reported as it is added.
    std::vector<std::uint32_t> counts;
    for (std::uint32_t k = 1; k <= c.gap; ++k) counts.push_back(c.count + k);
    EXPECT_EQ(log.blankCounts, counts);
    EXPECT_EQ(log.lastBlank, c.gap);
    EXPECT_EQ(log.entryReports, added);
    EXPECT_EQ(log.lastEntry, added);
}

INSTANTIATE_TEST_SUITE_P(Starts, AppendTest,
                         ::testing::Values(AppendCase{1, 0, false},   // S = N on a fresh table
                                           AppendCase{2, 2, false},   // S = N+2
                                           AppendCase{0, 0, false},   // to a table without entries
                                           AppendCase{2, 0, true},    // a file of no entries: no row
                                           AppendCase{2, 3, true}));  // ... but the blank rows

TEST(Append, WrittenBackTheFullSoundReferenceStaysSixteenBytes)
{
    TlkTable doc;
    // Start 1 places the file's entries at 1 to 3, so entry 2 holds the 16-byte sound reference
    // and entry 3 the 0.25 duration.
    appendTlk(doc, threeEntryFile(), 1);
    TlkTable back;
    back.assign(parseTlk(writeTlkBytes(doc, '.')));
    EXPECT_EQ(back.sound(2), "0123456789abcdef");
    EXPECT_EQ(back.durationText(3, '.'), "0.25");
}

TEST(Append, RefusesAStartBeforeTheEndOrBeyondTheLargestStrRef)
{
    TlkTable doc = docOf({{"a", "", ""}, {"b", "", ""}});
    ProgressLog log;
    // 1 is below the count of 2, -1 is negative, and 16777216 is past the largest StrRef; each
    // must throw out_of_range naming the start.
    for (std::int64_t s : {std::int64_t(1), std::int64_t(-1), std::int64_t(16777216)}) {
        std::string what = errorText<std::out_of_range>([&] { appendTlk(doc, threeEntryFile(), s, logTo(log, doc)); });
        EXPECT_NE(what.find("StrRef " + std::to_string(s)), std::string::npos) << what;
    }
    EXPECT_EQ(doc.count(), 2u);
    // No begin callback ran, so the checks come before any progress is reported.
    EXPECT_TRUE(log.begins.empty());
}

TEST(Append, KeepsWithinSixteenMillionEntriesAndChecksBeforeAddingBlankRows)
{
    TlkTable doc;
    doc.appendBlank(tlk::kMaxEntries - 10 - 1); // N = 16777206
    ProgressLog log;

    // 8 blank rows then 3 entries would end at StrRef 16777216.
    std::string what = errorText<std::length_error>(
        [&] { appendTlk(doc, threeEntryFile(), tlk::kMaxEntries - 10 + 8, logTo(log, doc)); });
    // The length_error names the StrRef the last entry would need, and no row is added or
    // reported.
    EXPECT_NE(what.find("16777216"), std::string::npos) << what;
    EXPECT_EQ(doc.count(), tlk::kMaxEntries - 10);
    EXPECT_TRUE(log.begins.empty());

    // 7 blank rows then 3 entries end exactly at StrRef 16777215.
    appendTlk(doc, threeEntryFile(), tlk::kMaxEntries - 3, logTo(log, doc));
    EXPECT_EQ(doc.count(), tlk::kMaxEntries);
    // The file's last entry, vo_c, lands on the largest StrRef.
    EXPECT_EQ(doc.sound(tlk::kMaxStrRef), "vo_c");

    // The table is full: not even a file of no entries has a StrRef to go to.
    what = errorText<std::length_error>([&] { appendTlk(doc, parseTlk(rawTlk({}, "")), tlk::kMaxStrRef); });
    // Even a file with no entries is refused on a full table, because its start must still be a
    // free StrRef.
    EXPECT_NE(what.find("No StrRef is left after the last entry"), std::string::npos) << what;
    EXPECT_EQ(doc.count(), tlk::kMaxEntries);
}

TEST(Append, StopsWhenTheTableChangesUnderTheBlankRows)
{
    TlkTable doc;
    TlkAppendProgress progress;
    progress.row = [&](TlkAppendProgress::Phase phase, std::uint32_t done) {
        // After the first blank row, the callback adds a record at the end, moving the end of the
        // table one entry further than the blanks alone would.
        if (phase == TlkAppendProgress::BlankRows && done == 1) addRecord(doc, doc.count(), {"intruder", "", ""});
    };
    // A change made under the blank rows makes appendTlk throw logic_error instead of carrying on.
    EXPECT_THROW(appendTlk(doc, threeEntryFile(), 4, progress), std::logic_error);
    EXPECT_EQ(doc.count(), 3u); // no entry of the file went in at a shifted StrRef
}
