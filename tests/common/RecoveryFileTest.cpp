/*
 * Exercises recovery files and the folder that keeps them. RecoveryWriter collects a kind, a
 * document path, a saved-at time and a payload of typed fields, and commit writes the file.
 * readRecoveryFile checks the file and splits it into RecoveryContents, and RecoveryReader then
 * walks the payload fields in the order they were written. A started RecoveryFolder holds a lock
 * file for its run and hands out new file names. It lists the readable and refused files of runs
 * that ended without closing, can adopt or remove them, and finish clears away its own files and
 * lock. Each test works in a fresh temporary folder of its own process.
 */
#include "RecoveryFile.h"
#include "RecoveryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode, so the bytes come back exactly as stored.
std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Overwrites the file with exactly these bytes; the temporary stream closes at the end of the
// statement, so the bytes are on disk before the next line.
void spill(const fs::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary) << bytes;
}

class RecoveryFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes running at once apart, and remove_all
        // first clears anything a process with the same id left earlier.
        dir = fs::temp_directory_path() / ("qm_recovery_test_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A recovery file of a 2DA document at path with this payload.
    std::string writeOne(const std::string& file, const std::string& payload, const std::string& path = "/d/a.2da")
    {
        RecoveryWriter out(file, RecoveryKind::TwoDa, path, 1700000000);
        out.raw(payload.data(), payload.size());
        out.commit();
        // Returning the name lets a caller write into a name from RecoveryFolder::newFile and keep
        // that name in one step.
        return file;
    }

    fs::path dir;
};

} // namespace

TEST_F(RecoveryFileTest, ReadsBackWhatWasWritten)
{
    const std::string file = (dir / "one.qmrecovery").string();
    {
        // The reader must take the fields in the order they were written: a u8, a u32, a u64, a
        // length-prefixed byte string and a digest.
        RecoveryWriter out(file, RecoveryKind::TalkTable, "/data/dialog.tlk", 1712345678);
        out.u8(7);
        out.u32(0xDEADBEEF);
        out.u64(0x0123456789ABCDEFull);
        // The explicit length keeps the inner zero byte, which would otherwise end a plain
        // literal, so embedded zeros are shown to survive.
        out.bytes(std::string("a\0b", 3));
        out.digest({1, 2});
        out.commit();
    }
    const RecoveryContents contents = readRecoveryFile(file);
    EXPECT_EQ(contents.kind, RecoveryKind::TalkTable);
    EXPECT_EQ(contents.documentPath, "/data/dialog.tlk");
    EXPECT_EQ(contents.savedAt, 1712345678);
    RecoveryReader in(contents.payload, file);
    EXPECT_EQ(in.u8(), 7);
    EXPECT_EQ(in.u32(), 0xDEADBEEFu);
    EXPECT_EQ(in.u64(), 0x0123456789ABCDEFull);
    EXPECT_EQ(in.bytes(), std::string_view("a\0b", 3));
    EXPECT_EQ(in.digest(), (ContentDigest{1, 2}));
    EXPECT_TRUE(in.atEnd());
    EXPECT_THROW(in.u8(), RecoveryError); // past the payload's end
}

// A file cut short at any place, or with a byte changed, is refused as
// damaged; the file is left as it was.
class TornRecoveryFile : public RecoveryFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(TornRecoveryFile, IsRefusedAndLeftInPlace)
{
    // A 1000-byte payload makes the file 1061 bytes, since the cut at 1060 is one byte before its
    // end. That is long enough for every cut in Cuts to fall where its comment says.
    const std::string file = writeOne((dir / "torn.qmrecovery").string(), std::string(1000, 'x'));
    std::string bytes = slurp(file);
    const int cut = GetParam();
    // A non-negative parameter truncates the file to that many bytes, and -1 instead flips the low
    // bit of the middle byte.
    if (cut >= 0)
        bytes.resize(std::size_t(cut));
    else
        bytes[bytes.size() / 2] ^= 1; // one bit in the payload
    spill(file, bytes);
    try {
        readRecoveryFile(file);
        FAIL() << "a torn file was read";
    } catch (const RecoveryError& e) {
        // The message must both name the kind of failure and include the file's path.
        EXPECT_NE(std::string(e.what()).find("incomplete or damaged"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
    }
    // Refusing the file must not delete or rewrite it; it stays byte for byte as written.
    EXPECT_EQ(slurp(file), bytes);
}

// Cut after the signature, inside the header, inside the payload, one byte
// before its end; -1: a bit changed.
INSTANTIATE_TEST_SUITE_P(Cuts, TornRecoveryFile, ::testing::Values(8, 20, 500, 1060, -1));

TEST_F(RecoveryFileTest, AFileOfAnotherKindIsRefusedAsForeign)
{
    // An empty file, a text file of another format and 2000 bytes of filler. None starts with the
    // recovery signature, so each is called foreign rather than damaged.
    for (const std::string& bytes : {std::string(), std::string("2DA V2.0\r\n\r\n"), std::string(2000, 'Q')}) {
        const std::string file = (dir / "foreign.qmrecovery").string();
        spill(file, bytes);
        try {
            readRecoveryFile(file);
            FAIL() << "a foreign file was read";
        } catch (const RecoveryError& e) {
            EXPECT_NE(std::string(e.what()).find("is not a recovery file"), std::string::npos) << e.what();
        }
        EXPECT_EQ(slurp(file), bytes);
    }
}

TEST_F(RecoveryFileTest, AFileOfANewerVersionIsRefused)
{
    const std::string file = writeOne((dir / "newer.qmrecovery").string(), "payload");
    std::string bytes = slurp(file);
    bytes[8] = 2; // the version, with the digest made again as a newer program would
    // The last 32 bytes are the trailer. The digest covers every byte before it, and its high and
    // low halves are stored little-endian at offsets 8 and 16 of the trailer. Rewriting them lets
    // the file pass the damage check, so only the version byte can cause the refusal.
    const std::size_t body = bytes.size() - 32;
    DigestBuilder digest;
    digest.add(bytes.data(), body);
    const ContentDigest d = digest.digest();
    for (int i = 0; i < 8; ++i) {
        bytes[body + 8 + std::size_t(i)] = char((d.high >> (8 * i)) & 0xFF);
        bytes[body + 16 + std::size_t(i)] = char((d.low >> (8 * i)) & 0xFF);
    }
    spill(file, bytes);
    // The inner catch checks the message and then rethrows, so EXPECT_THROW still sees a
    // RecoveryError and fails if nothing was thrown at all.
    EXPECT_THROW(
        {
            try {
                readRecoveryFile(file);
            } catch (const RecoveryError& e) {
                EXPECT_NE(std::string(e.what()).find("newer version"), std::string::npos) << e.what();
                throw;
            }
        },
        RecoveryError);
}

TEST_F(RecoveryFileTest, AReaderRefusesALengthBeyondThePayload)
{
    const std::string file = (dir / "long.qmrecovery").string();
    {
        // An empty document path and a zero time are accepted, and the file still reads back as
        // valid.
        RecoveryWriter out(file, RecoveryKind::TwoDa, "", 0);
        out.u32(1000); // a length with three bytes after it
        out.raw("abc", 3);
        out.commit();
    }
    const RecoveryContents contents = readRecoveryFile(file);
    RecoveryReader in(contents.payload, file);
    // The file itself is sound; only this field read fails, because the declared length 1000 is
    // far more than the 3 bytes left.
    EXPECT_THROW(in.bytes(), RecoveryError);
}

// ---- the folder ---------------------------------------------------------------

TEST_F(RecoveryFileTest, TheLockFileNamesTheProcessAndTheBoot)
{
    // Only dir exists, so start must create every missing level of this nested path.
    RecoveryFolder folder((dir / "state/quellmoor-toolkit/recovery").string());
    folder.start();
    ASSERT_TRUE(folder.started());
    int locks = 0;
    for (const auto& entry : fs::directory_iterator(folder.folder()))
        if (entry.path().extension() == ".lock") {
            ++locks;
            const std::string text = slurp(entry.path());
            // runIsAlive uses these pid= and boot= lines, each ended by a newline. The other-boot
            // test below shows that a lock naming a living pid but a different boot is not alive.
            EXPECT_NE(text.find("pid=" + std::to_string(::getpid()) + "\n"), std::string::npos) << text;
            EXPECT_NE(text.find("boot=" + RecoveryFolder::bootId() + "\n"), std::string::npos) << text;
            EXPECT_TRUE(RecoveryFolder::runIsAlive(entry.path().string()));
        }
    EXPECT_EQ(locks, 1);
    // Permission bits must be exactly read, write and execute for the owner, and none for group or
    // others.
    EXPECT_EQ(fs::status(folder.folder()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(RecoveryFileTest, TheFolderFollowsXdgStateHome)
{
    // The variable is saved here and restored at the end, so later tests see the environment as
    // before.
    const char* old = std::getenv("XDG_STATE_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_STATE_HOME", "/somewhere/state", 1);
    EXPECT_EQ(RecoveryFolder::defaultFolder(), "/somewhere/state/quellmoor-toolkit/recovery/");
    ::setenv("XDG_STATE_HOME", "relative/state", 1); // not absolute: ignored
    // A relative value falls back to HOME with .local/state, and both results end with a slash.
    EXPECT_EQ(RecoveryFolder::defaultFolder(), std::string(std::getenv("HOME")) + "/.local/state/quellmoor-toolkit/recovery/");
    if (old)
        ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
}

TEST_F(RecoveryFileTest, FilesOfARunStillGoingAreLeftAlone)
{
    const std::string where = (dir / "recovery").string();
    RecoveryFolder running(where);
    running.start();
    // Two folders on one path in one process stand for two runs: the second start finds the
    // first's lock alive, so none of its files are offered.
    writeOne(running.newFile(), "its work");
    RecoveryFolder starting(where);
    starting.start();
    EXPECT_TRUE(starting.filesOfEndedRuns().empty());
    // Nor does a run list its own.
    writeOne(starting.newFile(), "mine");
    EXPECT_TRUE(starting.filesOfEndedRuns().empty());
}

TEST_F(RecoveryFileTest, FilesOfARunThatEndedWithoutClosingAreOffered)
{
    const std::string where = (dir / "recovery").string();
    std::string killedFile, tornFile;
    {
        // The run ends as a killed process does: its lock is let go of by
        // the system, its files stay.
        RecoveryFolder killed(where);
        killed.start();
        killedFile = writeOne(killed.newFile(), "work", "/data/spells.2da");
        tornFile = writeOne(killed.newFile(), "more work");
        // Cutting to 40 bytes keeps the signature but breaks the file, so it is listed with a
        // refusal instead of being dropped as foreign.
        spill(tornFile, slurp(tornFile).substr(0, 40));
        // A leftover with the .~ suffix must not be listed and must be cleared from the folder, as
        // the loop below checks.
        spill(killed.newFile() + ".~AbC123", "a write cut short");
    }
    RecoveryFolder starting(where);
    starting.start();
    const auto found = starting.filesOfEndedRuns();
    // Both files are listed in the order newFile made them. An empty refusal marks a file that
    // reads cleanly.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].file, killedFile);
    EXPECT_EQ(found[0].documentPath, "/data/spells.2da");
    EXPECT_EQ(found[0].kind, RecoveryKind::TwoDa);
    EXPECT_TRUE(found[0].refusal.empty());
    EXPECT_EQ(found[1].file, tornFile);
    EXPECT_NE(found[1].refusal.find("incomplete or damaged"), std::string::npos);
    EXPECT_TRUE(fs::exists(tornFile)); // refused, left in place
    for (const auto& entry : fs::directory_iterator(where))
        EXPECT_EQ(entry.path().string().find(".~"), std::string::npos) << entry.path();

    // Restored: the file becomes the starting run's own; once the ended
    // run has no file left, its lock goes.
    const std::string adopted = starting.adopt(killedFile);
    // adopt moves the file under a name of the starting run: the old name is gone, and the
    // content, still starting with the signature, lives at the returned name.
    EXPECT_FALSE(fs::exists(killedFile));
    EXPECT_EQ(slurp(adopted).substr(0, 8), "QMRECOVR");
    EXPECT_EQ(starting.filesOfEndedRuns().size(), 1u);
    // Only the torn file was left of the ended run; removing it leaves that run with no files, so
    // its lock is deleted as well.
    starting.remove(tornFile);
    EXPECT_TRUE(starting.filesOfEndedRuns().empty());
    int locks = 0;
    for (const auto& entry : fs::directory_iterator(where)) locks += entry.path().extension() == ".lock";
    EXPECT_EQ(locks, 1); // the starting run's own

    // A clean close takes the run's files and lock with it.
    starting.finish();
    // finish removes everything this run holds, the adopted file included, leaving the folder
    // empty.
    EXPECT_TRUE(fs::is_empty(where));
}

TEST_F(RecoveryFileTest, ALockOfAnotherBootIsARunThatEnded)
{
    const std::string where = (dir / "recovery").string();
    fs::create_directories(where);
    // This process's id, but a boot that is over: not alive, although the
    // process is.
    spill(fs::path(where) / "run-1-2.lock", "pid=" + std::to_string(::getpid()) + "\nboot=another-boot\n");
    EXPECT_FALSE(RecoveryFolder::runIsAlive((fs::path(where) / "run-1-2.lock").string()));
    // A file whose name starts with the lock's stem counts as one of that run's files, so it is
    // offered.
    writeOne((fs::path(where) / "run-1-2-1.qmrecovery").string(), "work");
    RecoveryFolder starting(where);
    starting.start();
    EXPECT_EQ(starting.filesOfEndedRuns().size(), 1u);
}
