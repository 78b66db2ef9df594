// What a 2DA document keeps of its file's read: the notes stay with the file
// read until a save replaces it, for the question before that save and for
// the lint of the document as edited.

#include "TwoDaDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class TwoDaDocumentNotes : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("qm_twoda_document_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Line 4 has more cells than columns, a tab stands on line 5 and the
        // last line has no line end.
        std::ofstream(dir / "t.2da", std::ios::binary) << "2DA V2.0\n\n A\n0 a b\n1\ta\n2 c";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const char* name) const { return (dir / name).string(); }

    fs::path dir;
};

TEST_F(TwoDaDocumentNotes, StayWithTheFileReadUntilASaveReplacesIt)
{
    TwoDaDocument document;
    document.read(path("t.2da"));
    ASSERT_NE(document.readNotes(), nullptr);
    EXPECT_EQ(document.readNotes()->tabLines, 1u);
    EXPECT_EQ(document.partNotRead().lines, 1u);
    EXPECT_EQ(document.partNotRead().path, path("t.2da"));

    // Saved elsewhere, the document's file has none of the notes; the file
    // read still holds the part not read, which a save over it asks about.
    document.write(path("other.2da"));
    EXPECT_EQ(document.readNotes(), nullptr);
    EXPECT_EQ(document.partNotRead().lines, 1u);

    document.write(path("t.2da"));
    EXPECT_EQ(document.readNotes(), nullptr);
    EXPECT_FALSE(document.partNotRead().any());
}

TEST_F(TwoDaDocumentNotes, ForgettingThePartNotReadKeepsTheOtherNotes)
{
    TwoDaDocument document;
    document.read(path("t.2da"));
    document.forgetPartNotRead();
    EXPECT_FALSE(document.partNotRead().any());
    ASSERT_NE(document.readNotes(), nullptr);
    EXPECT_EQ(document.readNotes()->unendedLine, 6u);
}

TEST(TwoDaDocument, ANewSheetHasNoNotes)
{
    TwoDaDocument document;
    EXPECT_EQ(document.readNotes(), nullptr);
    EXPECT_FALSE(document.partNotRead().any());
}

} // namespace
