#pragma once

#include "TwoDaReader.h"

#include <QString>

#include <cstddef>
#include <vector>

class Dialogs;

// What the reader leaves out of one file, told in message boxes: a box each
// for the first lines, then one box that counts and lists the rest, so that
// a badly broken file does not ask for thousands of clicks. The text after
// a NUL byte is always told in a box of its own.
class LeftOutLines {
public:
    LeftOutLines(Dialogs& dialogs, const QString& path);

    void report(const TwoDaLeftOut& leftOut);
    // The summary of the lines not told one by one.
    void finish();

private:
    Dialogs& dialogs_;
    QString path_;
    int shown_ = 0;
    std::vector<std::size_t> more_;
};
