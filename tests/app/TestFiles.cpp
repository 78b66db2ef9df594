/*
 * Helpers that read and write whole files for tests, and a guard that makes one file unwritable
 * for its lifetime, undoing only the change it actually managed to make.
 */
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

std::string readBytes(const QString& path)
{
    QFile f(path);
    // A marker text instead of a failure, so a compared value shows why it is wrong.
    if (!f.open(QIODevice::ReadOnly)) return "<cannot read " + path.toStdString() + ">";
    return f.readAll().toStdString();
}

void writeBytes(const QString& path, const std::string& bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    QFile f(path);
    // A failed ASSERT here returns from this helper only; the calling test goes on, marked failed.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
}

ReadOnlyTarget::ReadOnlyTarget(const QString& path) : path_(path)
{
    if (geteuid() == 0) {
        ok_ = setImmutable(true);
    } else {
        folder_ = QFileInfo(path).absolutePath();
        ok_ = QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner);
    }
}

ReadOnlyTarget::~ReadOnlyTarget()
{
    if (!ok_) return;
    // An empty folder_ means the root branch ran; otherwise the folder gets the owner's read,
    // write and execute bits, not whatever mode it had before.
    if (folder_.isEmpty())
        setImmutable(false);
    else
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool ReadOnlyTarget::setImmutable(bool on)
{
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    // SETFLAGS is tried only if GETFLAGS worked, and the descriptor is closed in every case after
    // a successful open.
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}
