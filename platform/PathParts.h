#pragma once

#include <QFile>
#include <QString>

#include <string>

// The folder of a path: up to and including its last "/" (empty when none).
inline QString folderOf(const QString& path)
{
    return path.left(path.lastIndexOf('/') + 1);
}

// The file-name part of a path: the text after its last "/".
inline QString fileNameOf(const QString& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// A path as the system's file calls take it.
inline std::string localPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}
