/*
 * Checks writeRefusal against permission cases. Each case builds a fresh folder with an inner
 * folder and, unless the case's file permissions are none, a file in it. The inner folder's
 * permissions are set last, because the file must be created while the folder is still writable.
 * The answer is asked as an ordinary user and compared with the case's expected refusal.
 */
#include "WriteAccess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Permission bits do not bind the superuser: as root, each case is asked in
// a child that has become the user nobody, through the same calls.
WriteRefusal refusalAsAUser(const std::string& path)
{
    if (::geteuid() != 0) return writeRefusal(path);
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is set before the user, because once the user is nobody setgid would be
        // refused; exit status 100 marks a failed switch, which the parent's check tells apart
        // from a refusal.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
        ::_exit(int(writeRefusal(path)));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 100) << "could not become another user";
    return WriteRefusal(WEXITSTATUS(status));
}

struct AccessCase {
    const char* name;
    fs::perms file;   // none: no file
    fs::perms folder;
    WriteRefusal expected;
};

void PrintTo(const AccessCase& c, std::ostream* os) { *os << c.name; }

class WriteAccessTest : public ::testing::TestWithParam<AccessCase> {};

} // namespace

TEST_P(WriteAccessTest, SaysWhyASaveWouldFail)
{
    // The process id keeps parallel test processes apart, and remove_all clears what an earlier
    // run left.
    const fs::path dir = fs::temp_directory_path() / ("qm_access_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "inner");
    // Others may enter and list the top folder, so the user nobody can reach the inner folder.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    const fs::path file = dir / "inner" / "table.2da";
    const AccessCase& c = GetParam();
    if (c.file != fs::perms::none) {
        std::ofstream(file) << "2DA V2.0\n";
        fs::permissions(file, c.file);
    }
    fs::permissions(dir / "inner", c.folder);
    EXPECT_EQ(refusalAsAUser(file.string()), c.expected);
    // The owner gets write access to the inner folder back, so remove_all can delete the file
    // inside it.
    fs::permissions(dir / "inner", fs::perms::owner_all);
    fs::remove_all(dir);
}

constexpr fs::perms kAllMay = fs::perms::all;
constexpr fs::perms kAllRead = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kFolderRead = kAllRead | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteAccessTest,
    ::testing::Values(AccessCase{"Writable", kAllMay, kAllMay, WriteRefusal::None},
                      AccessCase{"FileReadOnly", kAllRead, kAllMay, WriteRefusal::File},
                      AccessCase{"FolderReadOnly", kAllMay, kFolderRead, WriteRefusal::Folder},
                      AccessCase{"NoFileInAReadOnlyFolder", fs::perms::none, kFolderRead, WriteRefusal::Folder},
                      AccessCase{"NoFileYet", fs::perms::none, kAllMay, WriteRefusal::None}),
    [](const auto& info) { return std::string(info.param.name); });

// A kernel setting refuses writing even to the superuser.
TEST(WriteAccess, ASystemFileRefusesEvenTheSuperuser)
{
    EXPECT_EQ(writeRefusal("/proc/sys/kernel/random/boot_id"), WriteRefusal::File);
    EXPECT_NE(writeRefusalText(WriteRefusal::File, "/x/y.2da").find("\"/x/y.2da\" is read-only"), std::string::npos);
}
