#pragma once

#include <QString>

#include <string>

// A file's bytes, or a text saying it cannot be read.
std::string readBytes(const QString& path);
// Writes the bytes as the whole file, making its folder if need be; a
// failure fails the test.
void writeBytes(const QString& path, const std::string& bytes);

// Makes a file refuse to be written while it lives: the immutable flag on
// the file for root (whom permissions do not stop), the folder's write bits
// otherwise. ok() is false where neither can be had.
class ReadOnlyTarget {
public:
    explicit ReadOnlyTarget(const QString& path);
    ~ReadOnlyTarget();
    ReadOnlyTarget(const ReadOnlyTarget&) = delete;
    ReadOnlyTarget& operator=(const ReadOnlyTarget&) = delete;
    bool ok() const { return ok_; }

private:
    bool setImmutable(bool on);
    QString path_;
    QString folder_;
    bool ok_ = false;
};
