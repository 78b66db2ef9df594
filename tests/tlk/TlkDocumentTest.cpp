/*
 * Tests how a TlkDocument tracks its path, whether that path was chosen, whether a file was ever
 * opened, and its modified state across reading, editing, saving and resetting. It also checks
 * that failed reads and writes leave the document and its undo history as they were.
 */
#include "FileError.h"
#include "TlkBytes.h"
#include "TlkDocument.h"
#include "TlkOperations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class TlkDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the folder name keeps concurrent test runs from sharing files;
        // TearDown removes the whole folder.
        dir = fs::temp_directory_path() / ("qm_tlk_document_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string put(const std::string& name, const std::string& bytes)
    {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    fs::path dir;
};

// Two entries, "ab" and "c".
std::string twoEntries()
{
    // Entry 0 takes offset 0, size 2 of "abc"; entry 1 takes offset 2, size 1.
    return rawTlk({{1, "", 0, 0, 0, 2, 0}, {1, "", 0, 0, 2, 1, 0}}, "abc");
}

TEST_F(TlkDocumentTest, AFreshTableAFileAndASaveEachSetWhatTheDocumentBelongsTo)
{
    TlkDocument doc("new.tlk");
    EXPECT_EQ(doc.path(), "new.tlk");
    EXPECT_FALSE(doc.pathChosen());
    EXPECT_FALSE(doc.openedFromFile());
    // A fresh table holds one entry even before any file is read.
    EXPECT_EQ(doc.table().count(), 1u);

    const std::string path = put("t.tlk", twoEntries());
    doc.read(path);
    EXPECT_EQ(doc.path(), path);
    EXPECT_TRUE(doc.pathChosen());
    EXPECT_TRUE(doc.openedFromFile());
    EXPECT_EQ(doc.table().text(1), "c");

    doc.record(editRecord(doc.table(), 1, {"edited", "", ""}));
    EXPECT_TRUE(doc.modified());
    const std::string copy = (dir / "copy.tlk").string();
    // Saving under a new name moves the path there and marks the history's save point, so modified
    // turns false.
    doc.write(copy, '.');
    EXPECT_FALSE(doc.modified());
    EXPECT_TRUE(doc.history().atSavePoint());
    EXPECT_EQ(doc.path(), copy);
    TlkDocument back;
    back.read(copy);
    EXPECT_EQ(back.table().text(1), "edited");

    // New: the fresh table again, named so; that a file was opened stays known.
    doc.reset("new.tlk");
    EXPECT_EQ(doc.path(), "new.tlk");
    EXPECT_FALSE(doc.pathChosen());
    EXPECT_TRUE(doc.openedFromFile());
    EXPECT_FALSE(doc.modified());
    EXPECT_FALSE(doc.history().undoStep());
    EXPECT_EQ(doc.table().count(), 1u);
}

TEST_F(TlkDocumentTest, AFileThatCannotBeReadOrWrittenChangesNothing)
{
    TlkDocument doc;
    const std::string path = put("t.tlk", twoEntries());
    doc.read(path);
    doc.record(editRecord(doc.table(), 0, {"x", "", ""}));
    // A file with bad contents throws some std::exception, while a file that does not exist throws
    // FileError in particular.
    EXPECT_THROW(doc.read(put("bad.tlk", "not a talk table")), std::exception);
    EXPECT_THROW(doc.read((dir / "missing.tlk").string()), FileError);
    EXPECT_THROW(doc.write((dir / "no" / "such.tlk").string(), '.'), std::exception);
    EXPECT_EQ(doc.path(), path);
    EXPECT_TRUE(doc.modified());
    EXPECT_EQ(doc.table().text(0), "x");
    doc.undo();
    EXPECT_EQ(doc.table().text(0), "ab");
}

} // namespace
