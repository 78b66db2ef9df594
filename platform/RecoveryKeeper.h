#pragma once

#include "ChildEditor.h"
#include "RecoveryFolder.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Keeps a recovery file for every modified document of the frame's editors:
// written within 30 seconds of the document's last change (once it has
// been left alone for 5, or 25 after its first change not yet written),
// never while an editor runs a long loop (the next look after it), removed
// once the document is saved, or goes. The snapshot is taken on the
// window's thread; the writing runs on a worker thread of its own, one
// file at a time, so typing never waits for the disk.
class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kQuiet{5000};
    static constexpr std::chrono::milliseconds kLatest{25000};
    static constexpr std::chrono::milliseconds kLookEvery{500};

    // editors: the editors open now, asked at every look; clock: the
    // steady clock unless a test gives another. Recovery is off for the run
    // when the folder cannot be made (start() says why).
    explicit RecoveryKeeper(std::function<std::vector<ChildEditor*>()> editors,
                            std::string folder = RecoveryFolder::defaultFolder(), Clock clock = {});
    // Makes the folder and the run's lock and starts looking. Throws
    // FileError when they cannot be made.
    void start();
    // Waits for a write in flight; the files stay (only a clean close,
    // finish(), removes them).
    ~RecoveryKeeper() override;

    RecoveryFolder& folder() { return folder_; }
    // For tests: the clock the delays are measured by.
    void setClock(Clock clock) { clock_ = std::move(clock); }
    // Writes what is due and removes what is no longer needed; a timer
    // calls it every half second.
    void look();
    // A restored document (serial, revision as restored) keeps the recovery
    // file it came from, as this run's.
    void adopt(std::uint64_t serial, std::uint64_t revision, const std::string& file);
    // The frame closed cleanly: this run's recovery files and lock go.
    void finish();
    void waitForWrites();
    // The recovery file of a document, empty when it has none.
    std::string fileOf(std::uint64_t serial) const;

signals:
    // A recovery file was written, or could not be (the reason).
    void written(const QString& file);
    void failed(const QString& reason);

private:
    struct Record {
        std::string file;
        std::uint64_t seen = 0;    // the revision last looked at
        std::uint64_t written = 0; // the revision the file holds
        std::uint64_t writing = 0; // the revision being written
        std::chrono::steady_clock::time_point lastChange{};
        std::chrono::steady_clock::time_point firstUnwritten{};
        bool unwritten = false;
        bool inFlight = false;
        bool present = true; // the document is still there and modified
    };
    void start(const EditorDocument& document, Record& record);
    void finished(std::uint64_t serial, bool ok, const QString& reason);
    void drop(std::uint64_t serial);

    std::function<std::vector<ChildEditor*>()> editors_;
    Clock clock_;
    RecoveryFolder folder_;
    std::map<std::uint64_t, Record> records_;
    QThreadPool worker_;
    QTimer timer_;
    bool writing_ = false;
    bool stopping_ = false; // the frame goes: nothing more is written
};
