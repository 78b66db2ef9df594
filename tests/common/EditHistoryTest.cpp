#include "EditHistory.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct Counter {
    int value = 0;
};

// Adds one; its undo fails while failUndo is set.
struct Step {
    bool* failUndo;
    void undo(Counter& c) const
    {
        if (*failUndo) throw std::runtime_error("cannot");
        --c.value;
    }
    void redo(Counter& c) const { ++c.value; }
};

// A step whose undo throws stays where it was: the history neither counts it
// as undone nor offers it for redo, and the next undo tries it again.
TEST(EditHistory, AStepThatFailsToUndoStaysDone)
{
    Counter counter;
    bool fail = true;
    EditHistory<Step, Counter> history;
    ++counter.value;
    history.push(Step{&fail});
    EXPECT_THROW(history.undo(counter), std::runtime_error);
    EXPECT_TRUE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(counter.value, 1);
    fail = false;
    history.undo(counter);
    EXPECT_EQ(counter.value, 0);
    EXPECT_FALSE(history.canUndo());
    EXPECT_TRUE(history.canRedo());
}

} // namespace
