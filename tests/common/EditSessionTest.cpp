#include "EditSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

struct Counter {
    int value = 0;
};

// Adds `by`; its undo fails while failUndo is set.
class AddStep : public EditStep<Counter> {
public:
    AddStep(int by, const bool* failUndo = nullptr) : by_(by), failUndo_(failUndo) {}
    void undo(Counter& c) const override
    {
        if (failUndo_ && *failUndo_) throw std::runtime_error("cannot");
        c.value -= by_;
    }
    void redo(Counter& c) const override { c.value += by_; }
    std::string_view name() const override { return "Add"; }

private:
    int by_;
    const bool* failUndo_;
};

// Makes the step on the counter and records it, as an operation does.
void apply(EditSession<Counter>& session, Counter& c, int by, const bool* failUndo = nullptr)
{
    c.value += by;
    session.record(std::make_unique<AddStep>(by, failUndo));
}

// A step whose undo throws stays where it was: the history neither counts it
// as undone nor offers it for redo, and the next undo tries it again.
TEST(EditSession, AStepThatFailsToUndoStaysDone)
{
    Counter counter;
    bool fail = true;
    EditSession<Counter> session;
    apply(session, counter, 1, &fail);
    EXPECT_THROW(session.undo(counter), std::runtime_error);
    EXPECT_TRUE(session.canUndo());
    EXPECT_FALSE(session.canRedo());
    EXPECT_EQ(counter.value, 1);
    fail = false;
    session.undo(counter);
    EXPECT_EQ(counter.value, 0);
    EXPECT_FALSE(session.canUndo());
    EXPECT_TRUE(session.canRedo());
}

// Every change marks the document, taking one back too; a save clears the
// mark and sets the save point, which undo and redo come back to.
TEST(EditSession, TheMarkAndTheSavePoint)
{
    Counter c;
    EditSession<Counter> session;
    int told = 0;
    session.onChanged = [&] { ++told; };
    EXPECT_FALSE(session.modified());
    EXPECT_TRUE(session.atSavePoint());
    apply(session, c, 1);
    apply(session, c, 2);
    EXPECT_TRUE(session.modified());
    EXPECT_FALSE(session.atSavePoint());
    session.markSaved();
    EXPECT_FALSE(session.modified());
    EXPECT_TRUE(session.atSavePoint());
    session.undo(c);
    EXPECT_TRUE(session.modified()); // taking a change back is a change
    EXPECT_FALSE(session.atSavePoint());
    session.redo(c);
    EXPECT_TRUE(session.atSavePoint());
    // A new step after an undo drops the save point that lay beyond it.
    session.undo(c);
    apply(session, c, 5);
    EXPECT_FALSE(session.atSavePoint());
    EXPECT_EQ(session.size(), 2u);
    session.markModified();
    EXPECT_GE(told, 6);
    session.clear();
    EXPECT_FALSE(session.modified());
    EXPECT_FALSE(session.canUndo());
    EXPECT_TRUE(session.atSavePoint());
}

// Steps made while a group lives are taken back and made again as one.
TEST(EditSession, AGroupIsOneStep)
{
    Counter c;
    EditSession<Counter> session;
    {
        EditSession<Counter>::Group group(session, "Replace All");
        apply(session, c, 1);
        apply(session, c, 10);
        apply(session, c, 100);
    }
    ASSERT_EQ(session.size(), 1u);
    EXPECT_EQ(session.undoStep()->name(), "Replace All");
    session.undo(c);
    EXPECT_EQ(c.value, 0);
    session.redo(c);
    EXPECT_EQ(c.value, 111);
    // An empty group leaves no step.
    { EditSession<Counter>::Group group(session, "Nothing"); }
    EXPECT_EQ(session.size(), 1u);
}

// A member of a group that fails to undo leaves the document as the group
// found it, and the group stays done.
TEST(EditSession, AGroupThatFailsToUndoIsPutBack)
{
    Counter c;
    bool fail = true;
    EditSession<Counter> session;
    {
        EditSession<Counter>::Group group(session, "Both");
        apply(session, c, 1, &fail);
        apply(session, c, 10);
    }
    EXPECT_THROW(session.undo(c), std::runtime_error);
    EXPECT_EQ(c.value, 11);
    EXPECT_TRUE(session.canUndo());
}

} // namespace
