/*
 * Tests the talk table byte layout: a 20-byte header, 40 bytes per entry, then the string data. It
 * covers how each raw entry's flags, text span, sound reference and duration become a row, what
 * the writer drops or repacks, which damaged inputs parseTlk refuses and with what message, and
 * the hooks ReadTlk and WriteTlk call along the way.
 */
#include "TlkBytes.h"
#include "TlkTestTable.h"
#include "TlkFile.h"
#include "TlkWriter.h"

#include "FileError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

TlkTable read(const std::string& bytes)
{
    TlkTable doc;
    doc.assign(parseTlk(bytes));
    return doc;
}

} // namespace

TEST(TlkWriter, FreshTableIsSixtyBytes)
{
    TlkTable fresh;
    // The header alone is 20 bytes; a fresh table has one blank entry of 40, giving 60.
    EXPECT_EQ(writeTlkBytes(fresh, '.'), rawHeader(1, 60) + std::string(40, '\0'));
}

TEST(TlkWriter, EmptyTableIsTheHeaderOnlyAndReadsBackEmpty)
{
    TlkTable doc = docOf({});
    std::string bytes = writeTlkBytes(doc, '.');
    EXPECT_EQ(bytes, rawHeader(0, 20));
    EXPECT_EQ(read(bytes).count(), 0u);
}

TEST(TlkWriter, TwoRowExampleIsByteExact)
{
    // Flags 7 mark text, sound and duration present; the blank second row gets flags 0 but still
    // the running offset 5, and the file is 20 + 2 × 40 + 5 = 105 bytes.
    TlkTable doc = docOf({{"Hello", "snd01", "1.5"}, {}});
    std::string expected = rawHeader(2, 100) + rawEntry({7, "snd01", 0, 0, 0, 5, 1.5f}) +
                           rawEntry({0, "", 0, 0, 5, 0, 0}) + "Hello";
    EXPECT_EQ(writeTlkBytes(doc, '.'), expected);
    EXPECT_EQ(expected.size(), 105u);
}

TEST(TlkWriter, RunningOffsetIsGivenToEntriesWithoutText)
{
    TlkTable doc = docOf({{"ab", "", ""}, {}, {"cde", "", ""}});
    std::string expected = rawHeader(3, 140) + rawEntry({1, "", 0, 0, 0, 2, 0}) + rawEntry({0, "", 0, 0, 2, 0, 0}) +
                           rawEntry({1, "", 0, 0, 2, 3, 0}) + "abcde";
    // Offsets run on through the blank row: "ab" ends at 2, so the blank entry and "cde" both
    // start at 2, and the header counts 20 + 3 × 40 = 140.
    EXPECT_EQ(writeTlkBytes(doc, ','), expected);
}

TEST(TlkReader, EntryToRowRule)
{
    // Texts in any order, overlapping, with unused bytes; other header bytes are not looked at.
    std::string strings = "xxWorldHello";
    std::vector<RawEntry> entries = {
        {1, "", 9, 9, 7, 5, 0},                       // Hello
        {1 | 2 | 4, "0123456789abcdef", 0, 0, 2, 5, 2.3f}, // full 16-byte sound reference
        {2 | 4 | 0xF0, "vo\0junk", 0, 0, 0, 0, 0.5f},  // sound up to the first zero byte
        {0, "ignored", 0, 0, 0, 3, 9.0f},             // no bits: nothing shown
        {1, "", 0, 0, 12, 0, 0},                      // text present, size 0 at the very end
    };
    std::string bytes = rawTlk(entries, strings);
    bytes.replace(0, 12, "NOT A TLK!!!");
    TlkTable doc = read(bytes);
    ASSERT_EQ(doc.count(), 5u);
    EXPECT_EQ(doc.record(0, '.'), (TlkRecord{"Hello", "", ""}));
    // Entry 1 reads "World" at offset 2; its 2.3f duration is shown to 15 significant digits with
    // the ',' separator.
    EXPECT_EQ(doc.record(1, ','), (TlkRecord{"World", "0123456789abcdef", "2,29999995231628"}));
    // Without bit 1 no text is shown; the high bits 0xF0 do not stop the sound and duration from
    // showing.
    EXPECT_EQ(doc.record(2, '.'), (TlkRecord{"", "vo", "0.5"}));
    EXPECT_EQ(doc.record(3, '.'), (TlkRecord{}));
    // Entry 4 sits at offset 12, the exact end of the 12-byte string data, which is still
    // accepted.
    EXPECT_EQ(doc.record(4, '.'), (TlkRecord{}));
}

TEST(TlkReader, FullSoundReferenceEndsWhereItsFieldEndsWhateverFollows)
{
    // VolumeVariance follows SoundRef directly; its bytes are no part of the reference.
    const std::string sound = "0123456789abcdef";
    const std::uint32_t volumes[] = {0x41, 0x20202020, 0xFFFFFFFF, 0x01};
    std::vector<RawEntry> entries;
    for (std::uint32_t volume : volumes) entries.push_back({2, sound, volume, 0x42424242, 0, 0, 0});
    entries.push_back({2, "short", 0x41, 0, 0, 0, 0}); // a shorter reference still ends at its zero byte
    TlkTable doc = read(rawTlk(entries, ""));
    ASSERT_EQ(doc.count(), 5u);
    // Each of the four volume words, including ones with no zero byte, leaves the reference
    // exactly 16 bytes long.
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(doc.sound(i), sound) << "volume " << volumes[i];
        EXPECT_EQ(doc.sound(i).size(), 16u) << "volume " << volumes[i];
    }
    EXPECT_EQ(doc.sound(4), "short");

    std::string back;
    for (std::uint32_t i = 0; i < 4; ++i) back += rawEntry({2, sound, 0, 0, 0, 0, 0});
    back += rawEntry({2, "short", 0, 0, 0, 0, 0});
    // Variances are written back as zero, and with no text each entry keeps offset 0; 20 + 5 × 40
    // = 220.
    EXPECT_EQ(writeTlkBytes(doc, '.'), rawHeader(5, 220) + back);
}

TEST(TlkReader, WritingBackPacksAndDropsWhatTheTableDoesNotHold)
{
    std::vector<RawEntry> entries = {
        {1 | 2 | 4 | 8, "snd", 5, 6, 3, 2, 2.3f}, // extra flag bit, variances
        {0, "", 0, 0, 0, 4, 0},                   // size without TextPresent
        {1, "", 0, 0, 0, 0, 0},                   // TextPresent with size 0
        {2, "0123456789abcdef", 0, 0, 0, 0, 0},
    };
    // The expected output is built with rawHeader's other arguments left out, so the version text
    // and the last header value given here are not carried over.
    std::string in = rawHeader(4, 180, "TLK V9.9", 1049) ;
    for (auto& e : entries) in += rawEntry(e);
    in += "xyzab";
    // Entry 0 loses flag 8 and its variances and has "ab" moved to offset 0; the size without
    // TextPresent and the empty text both become flags 0 at the running offset 2; the unused "xyz"
    // is dropped.
    std::string expected = rawHeader(4, 180) + rawEntry({7, "snd", 0, 0, 0, 2, 2.3f}) +
                           rawEntry({0, "", 0, 0, 2, 0, 0}) + rawEntry({0, "", 0, 0, 2, 0, 0}) +
                           rawEntry({2, "0123456789abcdef", 0, 0, 2, 0, 0}) + "ab";
    EXPECT_EQ(writeTlkBytes(read(in), '.'), expected);
}

TEST(TlkReader, NonFiniteDurationsShowAsWordsAndWriteBackBitForBit)
{
    const std::uint32_t nanBits = 0x7FC01234, infBits = 0xFF800000;
    std::string in = rawHeader(2, 100);
    RawEntry a{4, "", 0, 0, 0, 0, tlk::bitsToFloat(nanBits)};
    RawEntry b{4, "", 0, 0, 0, 0, tlk::bitsToFloat(infBits)};
    in += rawEntry(a) + rawEntry(b);
    TlkTable doc = read(in);
    // Non-finite durations show as words; the NaN payload is not shown but is kept, so writing
    // gives the input bytes back.
    EXPECT_EQ(doc.durationText(0, '.'), "NAN");
    EXPECT_EQ(doc.durationText(1, '.'), "-INF");
    EXPECT_EQ(writeTlkBytes(doc, '.'), in);
}

struct DamagedCase {
    const char* name;
    std::string bytes;
    const char* messagePart;
};

class DamagedTlk : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedTlk, IsRefusedWithAClearMessage)
{
    try {
        parseTlk(GetParam().bytes, "f.tlk");
        FAIL() << "accepted";
    } catch (const TlkFormatError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().messagePart), std::string::npos) << e.what();
    }
}

// TableCut gives 79 of the 80 bytes two entries need; DataOffsetBeyondEnd points one byte past a
// 20-byte file; TextBeyondData asks for bytes 2 to 4 of 3; in TextOffsetWraps offset plus size
// wraps in 32 bits to 1, so the end must be checked without wrapping.
INSTANTIATE_TEST_SUITE_P(
    EachLimit, DamagedTlk,
    testing::Values(
        DamagedCase{"Empty", "", "shorter than the 20-byte header"},
        DamagedCase{"Short", "TLK V3.0\0\0\0", "shorter than the 20-byte header"},
        DamagedCase{"HugeCount", rawHeader(0xFFFFFFFF, 20), "entry table"},
        DamagedCase{"TableCut", rawHeader(2, 100) + std::string(79, '\0'), "entry table"},
        DamagedCase{"DataOffsetBeyondEnd", rawHeader(0, 21), "string data begins beyond"},
        DamagedCase{"TextBeyondData", rawTlk({{1, "", 0, 0, 2, 2, 0}}, "abc"), "entry 0"},
        DamagedCase{"TextOffsetWraps", rawTlk({{1, "", 0, 0, 0xFFFFFFFF, 2, 0}}, "abc"), "entry 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TlkReader, FileRulesAndReadPoints)
{
    fs::path p = fs::temp_directory_path() / "qm_tlk_read.tlk";
    {
        std::ofstream(p, std::ios::binary) << rawTlk({{1, "", 0, 0, 0, 2, 0}, {}}, "hi");
    }
    std::vector<std::string> seen;
    TlkReadPoints points;
    points.afterEntryTable = [&] { seen.push_back("table"); };
    points.afterClose = [&] { seen.push_back("close"); };
    points.afterEntry = [&](std::uint32_t i) { seen.push_back(std::to_string(i)); };
    auto file = ReadTlk(p.string(), points);
    EXPECT_EQ(file->text(0), "hi");
    // Entries are reported after the close hook, one per entry in StrRef order.
    EXPECT_EQ(seen, (std::vector<std::string>{"table", "close", "0", "1"}));
    fs::remove(p);
    EXPECT_THROW(ReadTlk(p.string()), FileError);
}

TEST(TlkReader, ReadingInPiecesGivesTheSameTable)
{
    // 20 MB of string data and 16 MB of entry table: each read crosses a piece.
    const std::uint32_t n = 420000;
    std::vector<RawEntry> entries(n);
    std::string strings;
    for (std::uint32_t i = 0; i < n; ++i) {
        std::string t = std::to_string(i * 7919u) + std::string(40, char('a' + i % 26));
        entries[i] = {1, "", 0, 0, std::uint32_t(strings.size()), std::uint32_t(t.size()), 0};
        strings += t;
    }
    fs::path p = fs::temp_directory_path() / "qm_tlk_pieces.tlk";
    {
        std::ofstream(p, std::ios::binary) << rawTlk(entries, strings);
    }
    int pieces = 0;
    TlkReadPoints points;
    points.duringRead = [&] { ++pieces; };
    auto whole = ReadTlk(p.string());
    auto inPieces = ReadTlk(p.string(), points);
    fs::remove(p);
    // duringRead firing at least twice shows the file was read in more than one piece.
    EXPECT_GE(pieces, 2);
    ASSERT_EQ(inPieces->count(), n);
    for (std::uint32_t i : {0u, 1u, n / 2, n - 1}) EXPECT_EQ(inPieces->text(i), whole->text(i)) << i;
    EXPECT_EQ(inPieces->text(n - 1), std::to_string((n - 1) * 7919u) + std::string(40, char('a' + (n - 1) % 26)));
}

TEST(TlkWriter, FailureLeavesTheOldFileAndRunsNoPointUnlessStarted)
{
    fs::path dir = fs::temp_directory_path() / "qm_tlk_write";
    fs::remove_all(dir);
    fs::create_directories(dir);
    TlkTable doc = docOf({{"x", "", ""}});
    int starts = 0, ends = 0;
    TlkWritePoints points;
    points.start = [&] { ++starts; };
    points.end = [&] { ++ends; };
    // The missing folder makes the write fail with FileError before start runs, so neither hook
    // fires.
    EXPECT_THROW(WriteTlk(doc, (dir / "no" / "a.tlk").string(), '.', points), FileError);
    EXPECT_EQ(starts + ends, 0);

    fs::path target = dir / "a.tlk";
    WriteTlk(doc, target.string(), '.', points);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    std::ifstream in(target, std::ios::binary);
    std::string written{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(written, writeTlkBytes(doc, '.'));
    fs::remove_all(dir);
}

TEST(TlkWriter, RefusesATypedDurationThatIsNoNumberRatherThanStoringZero)
{
    TlkTable doc = docOf({{"x", "", "1,5"}});
    // The typed duration is parsed with the separator given: with ',' "1,5" is 1.5, and flags 5
    // mark text and duration.
    EXPECT_EQ(writeTlkBytes(doc, ','), rawHeader(1, 60) + rawEntry({5, "", 0, 0, 0, 1, 1.5f}) + "x");
    try {
        // With '.' the same text is no number, so the writer throws std::invalid_argument naming
        // the text and its StrRef.
        writeTlkBytes(doc, '.');
        FAIL() << "written";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The duration \"1,5\" of StrRef 0 is not a number.");
    }
}
