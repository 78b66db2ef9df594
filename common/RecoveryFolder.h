#pragma once

#include "RecoveryFile.h"

#include <cstdint>
#include <string>
#include <vector>

// The folder of recovery files, $XDG_STATE_HOME/quellmoor-toolkit/recovery/
// (else ~/.local/state/...), shared by every toolkit the user runs. Each
// running toolkit holds a lock file there, named after its run, with its
// process id and the boot's id, and locked (flock) for as long as it runs;
// its recovery files carry the run's name. The recovery files of a run that
// is still going are left alone; those of a run that ended without closing
// (killed, crashed, the power lost) are offered when a toolkit starts.
class RecoveryFolder {
public:
    // A recovery file of an ended run, as found when a toolkit starts.
    struct Found {
        std::string file;  // its path
        // Read and checked: kind, the document's path and when it was
        // written (the payload is read again when it is restored).
        RecoveryKind kind = RecoveryKind::TwoDa;
        std::string documentPath;
        std::int64_t savedAt = 0;
        // Why it cannot be used (torn, foreign); empty when it can.
        std::string refusal;
    };

    // The folder for the environment as it is now; made when it is missing.
    // Nothing is locked until start().
    explicit RecoveryFolder(std::string folder = defaultFolder());
    ~RecoveryFolder();
    RecoveryFolder(const RecoveryFolder&) = delete;
    RecoveryFolder& operator=(const RecoveryFolder&) = delete;

    static std::string defaultFolder();
    const std::string& folder() const { return folder_; }

    // Makes the folder and this run's lock file. Throws FileError when
    // either cannot be made (recovery is then off for the run).
    void start();
    bool started() const { return lockFd_ >= 0; }
    // A new file name of this run, for one document.
    std::string newFile();
    // The recovery files of runs that ended, oldest first, those refused
    // last. What such runs
    // left besides (a lock file with no recovery file, the temporary file
    // of a write cut short) is removed.
    std::vector<Found> filesOfEndedRuns() const;
    // Makes a found file this run's own (a restored document's recovery
    // file, kept until the document is saved or closed); its new path.
    // Throws FileError.
    std::string adopt(const std::string& file);
    // Removes a recovery file (and the lock of its run when it was the
    // run's last one).
    void remove(const std::string& file) const;
    // The run closed cleanly: its recovery files and its lock go.
    void finish();

    // Whether the run that holds this lock file is still going: the same
    // boot, and its lock held (or, where locks are not kept, its process
    // alive).
    static bool runIsAlive(const std::string& lockFile);
    // The boot's id, empty where the system does not tell it.
    static std::string bootId();

private:
    std::string runOf(const std::string& fileName) const;
    bool runEnded(const std::string& run) const;
    void removeLockIfLast(const std::string& run) const;

    std::string folder_; // ends in "/"
    std::string run_;
    int lockFd_ = -1;
    std::uint64_t nextFile_ = 1;
};
