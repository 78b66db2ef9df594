#include "FileError.h"
#include "SheetStep.h"
#include "TwoDaDocument.h"
#include "TwoDaWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

using namespace std::string_literals;

namespace fs = std::filesystem;

namespace {

class TwoDaDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("qm_twoda_document_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        watch = doc.changes().subscribe([this](const DocumentChange& c) {
            if (c.has(DocumentChange::Modified)) ++modifiedTold;
        });
    }
    void TearDown() override
    {
        doc.changes().unsubscribe(watch);
        fs::remove_all(dir);
    }
    std::string put(const std::string& name, const std::string& bytes)
    {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    void edit(int col, int row, const char* text)
    {
        SheetRecorder recorder(doc.sheet(), "Edit cell");
        recorder.setCell(col, row, text);
        doc.record(recorder.finish());
    }

    fs::path dir;
    TwoDaDocument doc;
    int watch = 0;
    int modifiedTold = 0;
};

const std::string kTable = "2DA V2.0\r\n\r\n   A   B\r\n0  a0  b0\r\n1  a1  b1\r\n";

TEST_F(TwoDaDocumentTest, ASaveClearsTheModifiedMarkAndSetsTheSavePoint)
{
    const std::string path = put("t.2da", kTable);
    doc.read(path);
    EXPECT_EQ(doc.path(), path);
    EXPECT_FALSE(doc.modified());
    EXPECT_EQ(doc.sheet().cell(2, 2), "b1");

    modifiedTold = 0;
    edit(1, 1, "x");
    EXPECT_TRUE(doc.modified());
    EXPECT_EQ(modifiedTold, 1);
    const std::string copy = (dir / "copy.2da").string();
    doc.write(copy);
    EXPECT_FALSE(doc.modified());
    EXPECT_EQ(doc.path(), copy);
    EXPECT_EQ(modifiedTold, 2);

    // Taking a change back is a change too, even back to the saved state;
    // the save point still knows where that is.
    doc.undo();
    EXPECT_TRUE(doc.modified());
    EXPECT_FALSE(doc.history().atSavePoint());
    EXPECT_EQ(doc.sheet().cell(1, 1), "a0");
    doc.redo();
    EXPECT_TRUE(doc.modified());
    EXPECT_TRUE(doc.history().atSavePoint());
    EXPECT_EQ(doc.sheet().cell(1, 1), "x");

    // Reading again starts the history afresh.
    doc.read(path);
    EXPECT_FALSE(doc.history().undoStep());
    EXPECT_FALSE(doc.modified());
    EXPECT_EQ(doc.sheet().cell(1, 1), "a0");
}

TEST_F(TwoDaDocumentTest, AFileThatCannotBeReadOrWrittenChangesNothing)
{
    doc.read(put("t.2da", kTable));
    edit(1, 1, "x");
    const std::string path = doc.path();
    EXPECT_THROW(doc.read((dir / "missing.2da").string()), FileError);
    EXPECT_THROW(doc.write((dir / "no" / "such" / "folder.2da").string()), std::exception);
    EXPECT_EQ(doc.path(), path);
    EXPECT_TRUE(doc.modified());
    EXPECT_EQ(doc.sheet().cell(1, 1), "x");
    ASSERT_TRUE(doc.history().undoStep());
}

TEST_F(TwoDaDocumentTest, WhatTheReadingLeftOutIsKeptWithItsFile)
{
    const std::string path = put("t.2da", "2DA V2.0\r\n\r\n   A\r\n0  a  extra\r\n1  b\r\n2  c\0 after"s);
    doc.read(path);
    const TwoDaDocument::PartNotRead& part = doc.partNotRead();
    EXPECT_EQ(part.lines, 1u);
    EXPECT_TRUE(part.afterNul);
    EXPECT_EQ(part.path, path);
    doc.forgetPartNotRead();
    EXPECT_FALSE(doc.partNotRead().any());
}

// The read's notes stay with the file read until a save replaces it, for the
// question before that save and for the lint of the document as edited.
TEST_F(TwoDaDocumentTest, TheReadsNotesStayWithTheFileReadUntilASaveReplacesIt)
{
    // Line 4 has more cells than columns, a tab stands on line 5 and the last
    // line has no line end.
    const std::string path = put("t.2da", "2DA V2.0\n\n A\n0 a b\n1\ta\n2 c");
    doc.read(path);
    ASSERT_NE(doc.readNotes(), nullptr);
    EXPECT_EQ(doc.readNotes()->tabLines, 1u);
    EXPECT_EQ(doc.readNotes()->unendedLine, 6u);

    // Saved elsewhere, the document's file has none of the notes; the file
    // read still holds the part not read, which a save over it asks about.
    // An unmodified document saved is told of all the same.
    modifiedTold = 0;
    doc.write((dir / "other.2da").string());
    EXPECT_EQ(modifiedTold, 1);
    EXPECT_EQ(doc.readNotes(), nullptr);
    EXPECT_EQ(doc.partNotRead().lines, 1u);

    doc.write(path);
    EXPECT_EQ(doc.readNotes(), nullptr);
    EXPECT_FALSE(doc.partNotRead().any());
}

TEST_F(TwoDaDocumentTest, ForgettingThePartNotReadKeepsTheOtherNotes)
{
    doc.read(put("t.2da", "2DA V2.0\n\n A\n0 a b\n1 a"));
    doc.forgetPartNotRead();
    ASSERT_NE(doc.readNotes(), nullptr);
    EXPECT_EQ(doc.readNotes()->unendedLine, 5u);
}

TEST_F(TwoDaDocumentTest, ANewSheetHasNoNotes)
{
    EXPECT_EQ(doc.readNotes(), nullptr);
    EXPECT_FALSE(doc.partNotRead().any());
}

} // namespace
