#pragma once

#include <QString>

#include <string>

// A file's bytes, or a text saying it cannot be read.
std::string readBytes(const QString& path);
// Writes the bytes as the whole file, making its folder if need be; a
// failure fails the test.
void writeBytes(const QString& path, const std::string& bytes);
