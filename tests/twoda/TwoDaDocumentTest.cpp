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

} // namespace
