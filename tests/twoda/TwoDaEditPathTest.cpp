#include "TwoDaEditCourse.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Random courses of edits on random sheets, with texts that hold line
// breaks, NUL bytes, quotes and blanks: after every edit the sheet is either
// unchanged by a refused text or written and read back the same (a broken
// property aborts the test program).
TEST(TwoDaEditPath, WhateverASheetTakesReadsBackAsWritten)
{
    std::mt19937 random(16);
    for (int round = 0; round < 2000; ++round) {
        std::string course(1 + random() % 300, '\0');
        for (char& b : course) b = char(random());
        runTwoDaEditCourse(course);
    }
    SUCCEED();
}

} // namespace
