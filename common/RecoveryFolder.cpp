/*
 * Keeps a folder of recovery files shared by several runs, and tells ended runs from live ones by
 * a lock file each run keeps there. start() makes the folder and this run's lock file, which holds
 * the process id and boot id and stays flocked until the process ends. newFile() then names files
 * after the run. filesOfEndedRuns() sweeps the folder: it reads each file whose run has ended,
 * deletes leftover temporary files, and removes lock files that no longer have any files. adopt()
 * and remove() move or delete such files and tidy their run's lock, and finish() deletes this
 * run's files and lock on a clean close.
 */
#include "RecoveryFolder.h"

#include "CommonTexts.h"
#include "FileError.h"
#include "InputFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kLockSuffix = ".lock";
constexpr std::string_view kFileSuffix = ".qmrecovery";
// What AtomicFileWriter puts after the name of the file it makes.
constexpr std::string_view kTemporaryMark = ".~";

bool endsWith(std::string_view s, std::string_view end)
{
    // The size test comes first, so a name shorter than the suffix never gives substr an
    // out-of-range start.
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

std::string readSmallFile(const std::string& path)
{
    try {
        InputFile in(path);
        // At most 4096 bytes are read, which is enough for a lock file or a boot id; any FileError
        // gives an empty text, so an unreadable lock has no boot and no pid.
        std::string text(std::size_t(std::min<std::uint64_t>(in.size(), 4096)), '\0');
        in.readAt(0, text.data(), text.size());
        return text;
    } catch (const FileError&) {
        return {};
    }
}

// "key=value" of a lock file's lines.
std::string lockValue(const std::string& text, std::string_view key)
{
    // The key must be followed directly by '=', so for "pid" the line "pidx=3" is skipped and
    // "pid=42" gives "42"; the first such line wins, and no match gives an empty string.
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + at, end - at);
        if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == '=')
            return std::string(line.substr(key.size() + 1));
        at = end + 1;
    }
    return {};
}

void makeFolders(const std::string& folder)
{
    // Each missing folder on the way, readable by the user alone: the files
    // hold the user's work.
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        // The loop stops at each '/' and at the end, so "/a/b/" makes "/a", "/a/b" and "/a/b/" in
        // turn; starting at 1 skips the root, and an existing folder (EEXIST) is accepted.
        if (at != folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            throw FileError(describeFileError(std::string(common::text::kCannotCreateFileText), part, errno));
    }
}

std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    // A missing or unreadable folder gives no names rather than an error.
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(std::move(name));
    }
    ::closedir(dir);
    // Sorting by name means that ties in the later stable_sort keep name order.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

RecoveryFolder::RecoveryFolder(std::string folder)
    : folder_(std::move(folder))
{
    // Every path is built as folder_ + name, so a non-empty folder_ must end in '/'.
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

RecoveryFolder::~RecoveryFolder()
{
    // Closing the descriptor releases the flock, but the lock file itself is removed only by
    // finish().
    if (lockFd_ >= 0) ::close(lockFd_);
}

std::string RecoveryFolder::defaultFolder()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    std::string base;
    // The variable counts only as an absolute path, as the base directory
    // rules say.
    if (state && state[0] == '/') {
        base = state;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home ? home : "") + "/.local/state";
    }
    return base + "/quellmoor-toolkit/recovery/";
}

std::string RecoveryFolder::bootId()
{
    std::string id = readSmallFile("/proc/sys/kernel/random/boot_id");
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    return id;
}

void RecoveryFolder::start()
{
    if (started()) return;
    makeFolders(folder_);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The process id and wall-clock nanoseconds together give a run with a reused pid a different
    // name; O_EXCL below fails rather than share an existing lock file.
    run_ = "run-" + std::to_string(::getpid()) + "-" +
           std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    const std::string lock = folder_ + run_ + std::string(kLockSuffix);
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw FileError(describeFileError(std::string(common::text::kCannotCreateFileText), lock, errno));
    // Held until the process ends, however it ends: the system lets go of
    // it for a killed process, which is how another toolkit tells an ended
    // run from a live one even when the process id has been reused.
    ::flock(fd, LOCK_EX | LOCK_NB);
    // Both values are written so that runIsAlive can compare the boot and fall back on the pid.
    const std::string text = "pid=" + std::to_string(::getpid()) + "\nboot=" + bootId() + "\n";
    // On a short or failed write, the half-written lock is closed and unlinked before the throw,
    // and lockFd_ stays -1, so started() stays false.
    if (::write(fd, text.data(), text.size()) != ssize_t(text.size())) {
        const int err = errno;
        ::close(fd);
        ::unlink(lock.c_str());
        throw FileError(describeFileError(std::string(common::text::kCannotWriteFileText), lock, err));
    }
    ::fsync(fd);
    // lockFd_ is set only after every step has succeeded, since started() depends on it.
    lockFd_ = fd;
}

std::string RecoveryFolder::newFile()
{
    // For example, run "run-42-123" gives "run-42-123-1.qmrecovery", then "...-2.qmrecovery", and
    // so on.
    return folder_ + run_ + "-" + std::to_string(nextFile_++) + std::string(kFileSuffix);
}

bool RecoveryFolder::runIsAlive(const std::string& lockFile)
{
    const std::string text = readSmallFile(lockFile);
    const std::string boot = lockValue(text, "boot");
    // A lock of another boot belongs to a run the reboot ended.
    if (boot != bootId()) return false;
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // If the lock can be taken here, no process holds it, so the run is over; EWOULDBLOCK means a
    // holder keeps the run alive; any other error falls back to the pid.
    const int locked = ::flock(fd, LOCK_EX | LOCK_NB);
    const int err = errno;
    ::close(fd); // lets go of the lock, if it was taken here
    if (locked == 0) return false;
    if (err == EWOULDBLOCK) return true;
    // A file system that keeps no locks: the process id has to do.
    const long pid = std::strtol(lockValue(text, "pid").c_str(), nullptr, 10);
    // Signal 0 only probes the process: success or EPERM (the process exists under another user)
    // counts as alive, and a pid of 0 or text that does not parse counts as ended.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

std::string RecoveryFolder::runOf(const std::string& fileName) const
{
    // "<run>-<n>.qmrecovery"
    const std::string stem = fileName.substr(0, fileName.size() - kFileSuffix.size());
    // The last dash splits off the file's number: "run-42-123-3.qmrecovery" gives "run-42-123".
    const std::size_t dash = stem.rfind('-');
    return dash == std::string::npos ? stem : stem.substr(0, dash);
}

bool RecoveryFolder::runEnded(const std::string& run) const
{
    // This run is never treated as ended.
    if (!run_.empty() && run == run_) return false;
    const std::string lock = folder_ + run + std::string(kLockSuffix);
    // A run with no lock file at all counts as ended.
    return ::access(lock.c_str(), F_OK) != 0 || !runIsAlive(lock);
}

std::vector<RecoveryFolder::Found> RecoveryFolder::filesOfEndedRuns() const
{
    std::vector<Found> found;
    const std::vector<std::string> names = namesIn(folder_);
    auto ended = [this](const std::string& run) { return runEnded(run); };
    for (const std::string& name : names) {
        // A name like "<run>-2.qmrecovery.~x" is the temporary file of a write; it is never
        // offered, and it is deleted only once its run has ended.
        const std::size_t mark = name.find(kTemporaryMark);
        if (mark != std::string::npos && endsWith(name.substr(0, mark), kFileSuffix)) {
            // A write cut short by the end of its run.
            if (ended(runOf(name.substr(0, mark)))) ::unlink((folder_ + name).c_str());
            continue;
        }
        if (!endsWith(name, kFileSuffix) || !ended(runOf(name))) continue;
        Found f;
        f.file = folder_ + name;
        // A file that cannot be read is still listed, with refusal set to the reason.
        try {
            const RecoveryContents contents = readRecoveryFile(f.file);
            f.kind = contents.kind;
            f.documentPath = contents.documentPath;
            f.savedAt = contents.savedAt;
        } catch (const RecoveryError& e) {
            f.refusal = e.what();
        }
        found.push_back(std::move(f));
    }
    // Locks are handled after the files, and removeLockIfLast rescans the folder, so a lock goes
    // only when no file of its run is left.
    for (const std::string& name : names)
        if (endsWith(name, kLockSuffix)) {
            const std::string run = name.substr(0, name.size() - kLockSuffix.size());
            if (ended(run)) removeLockIfLast(run);
        }
    // Those that can be restored first, oldest first; then those refused.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        // Usable files (false) sort first, by savedAt; refused ones keep savedAt 0, so they stay
        // in name order at the end.
        return std::pair(!a.refusal.empty(), a.savedAt) < std::pair(!b.refusal.empty(), b.savedAt);
    });
    return found;
}

void RecoveryFolder::removeLockIfLast(const std::string& run) const
{
    // This run's own lock is left for finish().
    if (run == run_) return;
    for (const std::string& name : namesIn(folder_))
        if (endsWith(name, kFileSuffix) && runOf(name) == run) return;
    ::unlink((folder_ + run + std::string(kLockSuffix)).c_str());
}

std::string RecoveryFolder::adopt(const std::string& file)
{
    const std::string target = newFile();
    // The new name ties the file to this run, so it is no longer offered as a file of an ended
    // run.
    if (::rename(file.c_str(), target.c_str()) != 0)
        throw FileError(describeFileError(std::string(common::text::kCannotReplaceFileText), file, errno));
    const std::string name = file.substr(file.rfind('/') + 1);
    // The old run may now have no files left, so its lock may go.
    removeLockIfLast(runOf(name));
    return target;
}

void RecoveryFolder::remove(const std::string& file) const
{
    ::unlink(file.c_str());
    const std::string name = file.substr(file.rfind('/') + 1);
    const std::string run = runOf(name);
    // Only an ended run's lock is tidied; a live run's lock stays.
    if (runEnded(run)) removeLockIfLast(run);
}

void RecoveryFolder::finish()
{
    if (!started()) return;
    // Files are deleted before the lock, so this run's files are never left without their lock
    // file, which would make them look like files of an ended run.
    for (const std::string& name : namesIn(folder_))
        if (endsWith(name, kFileSuffix) && runOf(name) == run_) ::unlink((folder_ + name).c_str());
    ::unlink((folder_ + run_ + std::string(kLockSuffix)).c_str());
    ::close(lockFd_);
    lockFd_ = -1;
}
