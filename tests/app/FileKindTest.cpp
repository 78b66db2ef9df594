#include "FileKind.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct KindCase {
    const char* name;
    std::optional<std::string> contents; // nothing: the file does not exist
    FileKind kind;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class FileKindTest : public testing::TestWithParam<KindCase> {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("qm_kind_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_P(FileKindTest, FirstBytesThenExtension)
{
    const KindCase& c = GetParam();
    const fs::path path = dir_ / c.name;
    if (c.contents) std::ofstream(path, std::ios::binary) << *c.contents;
    EXPECT_EQ(fileKindOf(path.string()), c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileKindTest,
    testing::Values(
        // The first bytes win over the name.
        KindCase{"strings.tlk", std::string("TLK V3.0\1\0\0\0", 12), FileKind::TalkTable},
        KindCase{"strings.bin", std::string("TLK V3.0", 8), FileKind::TalkTable},
        KindCase{"strings.2da", std::string("TLK\tV3.0", 8), FileKind::TalkTable},
        KindCase{"table.txt", std::string("2DA V2.0\r\n\r\n  A\r\n"), FileKind::TwoDa},
        KindCase{"table.tlk", std::string("2DA\tV2.0\n"), FileKind::TwoDa},
        // Other first bytes, a short file or an empty one: the extension, in any case.
        KindCase{"old.TLK", std::string("TLK V1.0........"), FileKind::TalkTable},
        KindCase{"short.Tlk", std::string("TL"), FileKind::TalkTable},
        KindCase{"empty.2DA", std::string(), FileKind::TwoDa},
        KindCase{"notes.txt", std::string("TLK V3"), FileKind::Unknown},
        KindCase{"tlk", std::string("hello"), FileKind::Unknown},
        KindCase{"archive.tlk.gz", std::string("\x1f\x8b"), FileKind::Unknown},
        // A file that cannot be read goes by its extension.
        KindCase{"gone.tlk", std::nullopt, FileKind::TalkTable},
        KindCase{"gone.2da", std::nullopt, FileKind::TwoDa},
        KindCase{"gone", std::nullopt, FileKind::Unknown}));

TEST(FileKind, AFolderGoesByItsExtension)
{
    const fs::path dir = fs::temp_directory_path() / ("qm_kind_dir_" + std::to_string(::getpid()));
    const fs::path folder = dir / "sheets.2da";
    fs::create_directories(folder);
    EXPECT_EQ(fileKindOf(folder.string()), FileKind::TwoDa);
    // The extension is the file name's, not a folder's above it.
    EXPECT_EQ(fileKindOf((folder / "readme").string()), FileKind::Unknown);
    fs::remove_all(dir);
}

} // namespace
