/*
 * Writes 2DA documents to a recovery file and restores them, checking that cells, frozen rows and
 * columns, the current cell, the path, the modified mark and the record of what the read left out
 * all come back. It also checks that payloads that are not sheets are refused with RecoveryError.
 * SetUp gives each test a fresh directory, which TearDown removes. journalAndRestore writes a
 * TwoDaRecoverySnapshot and passes the file straight back through readRecoveryFile and
 * restoreTwoDa.
 */
#include "RecoveryFile.h"
#include "SheetRows.h"
#include "TwoDaDocument.h"
#include "TwoDaRecovery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class TwoDaRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes running at the same time out of each
        // other's directories.
        dir = fs::temp_directory_path() / ("qm_2da_recovery_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        recovery = (dir / "sheet.qmrecovery").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<TwoDaDocument> journalAndRestore(const TwoDaDocument& document)
    {
        TwoDaRecoverySnapshot(document).write(recovery, 1700000000);
        return restoreTwoDa(readRecoveryFile(recovery), recovery);
    }

    fs::path dir;
    std::string recovery;
};

// Cells a 2DA file cannot keep as they are come back as they were: the
// corner cell, labels that are not their rows' numbers, an empty cell beside
// "****", blanks, quotes and a cell of 70,000 bytes.
TEST_F(TwoDaRecoveryTest, EveryCellComesBackAsItStood)
{
    const SheetRows rows = {
        {"corner", "Name", "", "Quote"},
        {"7", "****", "", "\"quoted\" text"},
        {"label", " ", "a b\tc", std::string(70000, 'x')},
        {"", "last", "\xE9\xF1", ""},
    };
    TwoDaDocument document;
    document.sheet() = sheetFromRows(rows);
    document.sheet().setFixedRows(1);
    document.sheet().setFixedCols(1);
    // setCurrentCell takes the column first and then the row, as the checks of col() == 2 and
    // row() == 3 below show.
    document.sheet().setCurrentCell(2, 3);
    document.setPath("/data/spells.2da");
    document.markModified();

    auto restored = journalAndRestore(document);
    EXPECT_EQ(rowsOf(restored->sheet()), rows);
    EXPECT_EQ(restored->sheet().fixedRows(), 1);
    EXPECT_EQ(restored->sheet().fixedCols(), 1);
    EXPECT_EQ(restored->sheet().col(), 2);
    EXPECT_EQ(restored->sheet().row(), 3);
    EXPECT_EQ(restored->path(), "/data/spells.2da");
    // The restored document is still marked modified, but it starts with no undo history.
    EXPECT_TRUE(restored->modified());
    EXPECT_FALSE(restored->history().canUndo());
}

TEST_F(TwoDaRecoveryTest, WhatTheReadLeftOutIsStillAskedAbout)
{
    const std::string file = (dir / "cut.2da").string();
    // "0  1  2 3" has four cells against the header "A" plus its corner, so the read leaves that
    // line out and records one line.
    std::ofstream(file, std::ios::binary) << "2DA V2.0\r\n\r\n   A\r\n0  1  2 3\r\n1  x\r\n";
    TwoDaDocument document;
    document.read(file);
    ASSERT_EQ(document.partNotRead().lines, 1u);
    document.sheet().setCell(1, 1, "edited");
    auto restored = journalAndRestore(document);
    // The record of the part not read survives the round trip with its line count and the file's
    // path.
    EXPECT_EQ(restored->partNotRead().lines, 1u);
    EXPECT_EQ(restored->partNotRead().path, file);
    EXPECT_EQ(rowsOf(restored->sheet()), rowsOf(document.sheet()));
}

TEST_F(TwoDaRecoveryTest, ANewSheetComesBackWithoutAPath)
{
    TwoDaDocument document;
    document.sheet().setCell(0, 0, "only");
    auto restored = journalAndRestore(document);
    EXPECT_EQ(restored->path(), "");
    EXPECT_EQ(rowsOf(restored->sheet()), (SheetRows{{"only"}}));
}

// Well made as recovery files, but not sheets this program wrote.
TEST_F(TwoDaRecoveryTest, APayloadThatIsNoSheetIsRefusedAsDamaged)
{
    struct Case {
        const char* name;
        std::vector<std::uint32_t> head; // rows, columns, frozen rows and columns, current cell
        std::string cells;
    };
    // Each case breaks one rule of a sheet payload while the rest of the recovery file stays well
    // formed.
    const Case cases[] = {
        {"no rows", {0, 1, 0, 0, 0, 0}, ""},
        {"cells missing", {2, 2, 0, 0, 0, 0}, std::string("\x01" "a\x01" "b", 4)},
        {"a line break in a cell", {1, 1, 0, 0, 0, 0}, std::string("\x02" "a\n", 3)},
        {"frozen all", {1, 1, 1, 0, 0, 0}, std::string("\x00", 1)},
        {"bytes left over", {1, 1, 0, 0, 0, 0}, std::string("\x00" "zz", 3)},
        {"current cell outside", {1, 1, 0, 0, 3, 0}, std::string("\x00", 1)},
    };
    for (const Case& c : cases) {
        {
            RecoveryWriter out(recovery, RecoveryKind::TwoDa, "/d/x.2da", 0);
            for (std::uint32_t v : c.head) out.u32(v);
            out.bytes(""); // the read's notes: of no file, no piece left out
            out.u32(0);
            for (int i = 0; i < 3; ++i) out.u64(0);
            out.raw(c.cells.data(), c.cells.size());
            out.commit();
        }
        // The case name labels which payload was wrongly accepted.
        EXPECT_THROW(restoreTwoDa(readRecoveryFile(recovery), recovery), RecoveryError) << c.name;
    }
}

} // namespace
