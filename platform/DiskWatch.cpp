#include "DiskWatch.h"

#include "PlatformTexts.h"
#include "UiText.h"

#include <QFile>

#include <set>

using namespace platform::text;

DiskWatch::DiskWatch(Hooks hooks, QObject* parent)
    : QObject(parent), hooks_(std::move(hooks))
{
    poll_.setInterval(1000);
    connect(&poll_, &QTimer::timeout, this, &DiskWatch::look);
    poll_.start();
    // A program that writes a file in pieces sends several signals: one
    // look shortly after the first.
    soon_.setSingleShot(true);
    soon_.setInterval(100);
    connect(&soon_, &QTimer::timeout, this, &DiskWatch::look);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { soon_.start(); });
}

QString DiskWatch::mark(const std::string& path, const std::optional<FileStamp>& diskStamp)
{
    if (path.empty()) return {};
    if (diskStamp && !FileStamp::of(path)) return uiText(kDeletedMark);
    if (writeRefusal(path) != WriteRefusal::None) return uiText(kReadOnlyMark);
    return {};
}

void DiskWatch::look()
{
    if (hooks_.busy()) return;
    const std::vector<EditorDocument> documents = hooks_.documents();
    QStringList paths;
    std::set<std::uint64_t> present;
    for (const EditorDocument& document : documents) {
        if (document.path.empty()) continue;
        present.insert(document.serial);
        const QString path = QFile::decodeName(QByteArray::fromStdString(document.path));
        const std::optional<FileStamp> now = FileStamp::of(document.path);
        if (now) paths << path;
        Seen& seen = seen_[document.serial];
        const WriteRefusal access = writeRefusal(document.path);
        const bool stateChanged = !seen.known || seen.exists != now.has_value() || seen.access != access;
        seen.known = true;
        seen.exists = now.has_value();
        seen.access = access;
        const bool changed = now && document.diskStamp && *now != *document.diskStamp && seen.answered != now;
        if (changed) {
            seen.answered = now;
            if (document.modified)
                hooks_.changedUnderEdits(document.serial);
            else
                hooks_.reload(document.serial);
        }
        if (stateChanged) hooks_.stateChanged(document.serial);
        // A reload or a question may have run the event loop: the list of
        // documents may be another one now.
        if (changed) return look();
    }
    std::erase_if(seen_, [&](const auto& entry) { return !present.count(entry.first); });
    // The watch follows the files: those of new documents, and those
    // replaced by a rename (whose watch the system ended).
    const QStringList watched = watcher_.files();
    QStringList gone;
    for (const QString& path : watched)
        if (!paths.contains(path)) gone << path;
    if (!gone.isEmpty()) watcher_.removePaths(gone);
    QStringList added;
    for (const QString& path : paths)
        if (!watched.contains(path) && !added.contains(path)) added << path;
    if (!added.isEmpty()) watcher_.addPaths(added);
}
