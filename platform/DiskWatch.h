#pragma once

#include "EditorDocument.h"
#include "FileStamp.h"
#include "WriteAccess.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

// Watches the files of an editor's documents for what other programs do to
// them. The system tells of a change at once (QFileSystemWatcher; a file
// renamed over the watched one ends the watch, so the path is watched again
// at each look), and a look every second catches what it does not tell.
// A file whose stamp is no longer the one its document read or wrote has
// been changed by someone else: an unmodified document is reloaded, a
// modified one is offered the choice (once per change). Nothing happens
// while the editor runs a long loop: the next look after it acts.
class DiskWatch : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<std::vector<EditorDocument>()> documents;
        std::function<bool()> busy;
        // The file of an unmodified document changed: reload it now.
        std::function<void(std::uint64_t serial)> reload;
        // The file of a modified document changed.
        std::function<void(std::uint64_t serial)> changedUnderEdits;
        // A document's file went, came back, or may or may not be written
        // now: what its tab or title says of it changed.
        std::function<void(std::uint64_t serial)> stateChanged;
    };
    DiskWatch(Hooks hooks, QObject* parent);

    // Looks at every document's file now.
    void look();
    // Looks once the running handler is done (after a long loop has ended):
    // what an editor calls after it opened or saved a file, so the watch
    // follows at once.
    void lookSoon() { soon_.start(); }

    // What a tab or title says of a document's file: " (deleted)" for a
    // file it read or wrote that is gone, " (read-only)" for one it may
    // not write; empty when neither.
    static QString mark(const std::string& path, const std::optional<FileStamp>& diskStamp);

private:
    struct Seen {
        bool known = false; // looked at before
        bool exists = false;
        WriteRefusal access = WriteRefusal::None;
        std::optional<FileStamp> answered; // the change last acted on
    };

    Hooks hooks_;
    QFileSystemWatcher watcher_;
    QTimer poll_;
    QTimer soon_;
    std::map<std::uint64_t, Seen> seen_;
};
