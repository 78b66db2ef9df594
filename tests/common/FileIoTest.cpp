/*
 * Tests the file helpers. AtomicFileWriter must leave its target untouched until commit and then
 * replace it whole. It must leave no other file in the folder, give a new file the usual mode or
 * keep a replaced file's mode, and throw FileError for paths it cannot write. InputFile must read
 * exact byte ranges and refuse reads past the end. Each test works under the system temp directory
 * and removes what it made.
 */
#include "AtomicFileWriter.h"
#include "FileError.h"
#include "InputFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Reads a whole file in binary mode into a string.
std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
}

TEST(AtomicFileWriter, ReplacesTheTargetOnlyOnCommit)
{
    fs::path dir = fs::temp_directory_path() / "qm_atomic_test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path target = dir / "a.bin";
    std::ofstream(target) << "old";
    {
        AtomicFileWriter w(target.string());
        w.write("new contents");
        EXPECT_EQ(slurp(target), "old");
    } // dropped without commit
    EXPECT_EQ(slurp(target), "old");
    // One entry means the writer removed whatever it had written beside the target when it was
    // dropped.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
    {
        AtomicFileWriter w(target.string());
        // 3 << 20 is 3,145,728 bytes, and the write after it must append to them.
        std::string big(3 << 20, 'x');
        w.write(big);
        w.write("tail");
        w.commit();
        EXPECT_EQ(slurp(target), big + "tail");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
    // The constructor throws both for a parent folder that does not exist and for a path that is a
    // folder.
    EXPECT_THROW(AtomicFileWriter((dir / "missing" / "x").string()), FileError);
    EXPECT_THROW(AtomicFileWriter(dir.string()), FileError);
    fs::remove_all(dir);
}

// A new file gets the mode other programs give theirs (0666 less the
// umask); a replaced file keeps its own.
struct ModeCase {
    mode_t umask;
    std::optional<mode_t> oldMode; // the file replaced, if any
    mode_t mode;
};

void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << std::oct << std::showbase << "umask " << c.umask;
    if (c.oldMode) *os << ", replacing mode " << *c.oldMode;
}

class AtomicFileWriterMode : public testing::TestWithParam<ModeCase> {};

TEST_P(AtomicFileWriterMode, IsTheUsualOneOrTheReplacedFilesOwn)
{
    const ModeCase& c = GetParam();
    // The pid in the folder name keeps runs of this test in separate processes apart.
    fs::path dir = fs::temp_directory_path() / ("qm_atomic_mode_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path target = dir / "a.bin";
    if (c.oldMode) {
        std::ofstream(target) << "old";
        ASSERT_EQ(::chmod(target.c_str(), *c.oldMode), 0);
    }
    // umask is process-wide, so the old value is put back as soon as the writer is done.
    const mode_t before = ::umask(c.umask);
    {
        AtomicFileWriter w(target.string());
        w.write("new");
        w.commit();
    }
    ::umask(before);
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // Only permission bits are compared. For example, 0666 less umask 027 gives 0640.
    EXPECT_EQ(st.st_mode & 07777, c.mode) << std::oct << (st.st_mode & 07777);
    EXPECT_EQ(slurp(target), "new");
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    NewAndReplaced, AtomicFileWriterMode,
    testing::Values(ModeCase{022, std::nullopt, 0644}, ModeCase{002, std::nullopt, 0664},
                    ModeCase{0, std::nullopt, 0666}, ModeCase{027, std::nullopt, 0640},
                    ModeCase{077, std::nullopt, 0600}, ModeCase{022, 0640, 0640}, ModeCase{077, 0664, 0664},
                    ModeCase{022, 0755, 0755}));

TEST(InputFile, ReadsExactRangesAndRefusesMore)
{
    fs::path p = fs::temp_directory_path() / "qm_input_test.bin";
    std::ofstream(p, std::ios::binary) << "0123456789";
    InputFile f(p.string());
    EXPECT_EQ(f.size(), 10u);
    char buf[4];
    f.readAt(6, buf, 4);
    EXPECT_EQ(std::string(buf, 4), "6789");
    // Bytes 8 to 11 would be needed but the file ends at byte 9, so the read throws instead of
    // returning fewer bytes.
    EXPECT_THROW(f.readAt(8, buf, 4), FileError);
    fs::remove(p);
    try {
        InputFile missing("/nonexistent/q.tlk");
        FAIL();
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), "Cannot open file /nonexistent/q.tlk");
    }
}

TEST(AtomicFileWriter, DoesNotReplaceAFileThatMayNotBeWritten)
{
    // Skips as root, whom permission bits would not stop.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any file (the save fault tests cover it as nobody)";
    fs::path dir = fs::temp_directory_path() / "qm_atomic_readonly_test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path target = dir / "a.bin";
    std::ofstream(target) << "old";
    // The file is made readable by its owner only. Opening the writer must fail at once and leave
    // the old file as the only entry.
    fs::permissions(target, fs::perms::owner_read);
    EXPECT_THROW(AtomicFileWriter(target.string()), FileError);
    EXPECT_EQ(slurp(target), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
    fs::remove_all(dir);
}
