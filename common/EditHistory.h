#pragma once

#include <cstddef>
#include <vector>

// One document's history of changes, for undo and redo, without a fixed
// depth. A step describes one change by what it needs to take it back and
// to make it again, never by a copy of the document:
//
//   void undo(Document&) const;  // the document as it stood before the step
//   void redo(Document&) const;  // the document as it stood after it
//
// Steps are taken back in the reverse order they were made; a new step
// drops the steps that were taken back and not made again.
template <typename Step, typename Document>
class EditHistory {
public:
    void push(Step step)
    {
        steps_.resize(done_);
        steps_.push_back(std::move(step));
        done_ = steps_.size();
    }

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    // The step undo() takes back, and the one redo() makes again; nullptr
    // when there is none.
    const Step* undoStep() const { return canUndo() ? &steps_[done_ - 1] : nullptr; }
    const Step* redoStep() const { return canRedo() ? &steps_[done_] : nullptr; }

    // A step that throws stays where it was.
    void undo(Document& document)
    {
        if (!canUndo()) return;
        steps_[done_ - 1].undo(document);
        --done_;
    }
    void redo(Document& document)
    {
        if (!canRedo()) return;
        steps_[done_].redo(document);
        ++done_;
    }

    void clear()
    {
        steps_.clear();
        done_ = 0;
    }
    std::size_t size() const { return steps_.size(); }
    const std::vector<Step>& steps() const { return steps_; }

private:
    std::vector<Step> steps_;
    std::size_t done_ = 0;
};
