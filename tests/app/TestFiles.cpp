#include "TestFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

std::string readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<cannot read " + path.toStdString() + ">";
    return f.readAll().toStdString();
}

void writeBytes(const QString& path, const std::string& bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
}
