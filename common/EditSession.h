#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One change of a document as its history keeps it: what it needs to take
// the change back and to make it again, never a copy of the document.
template <typename Document>
class EditStep {
public:
    virtual ~EditStep() = default;
    // The document as it stood before the step, and after it. The step
    // must be the last one made (or the steps after it taken back first).
    virtual void undo(Document& document) const = 0;
    virtual void redo(Document& document) const = 0;
    // The change's name, as a menu shows it after "Undo" or "Redo".
    virtual std::string_view name() const = 0;
    // Where the change happened, for a window that shows it: a row, an
    // entry, or -1.
    virtual int where() const { return -1; }
    // Memory the step holds beyond the texts it shares with the document.
    virtual std::size_t bytes() const { return sizeof(*this); }
};

// One document's editing: the steps made, taken back and made again, and the
// modified mark. Every change marks the document modified (taking one back
// too); a save clears the mark and sets the save point, the place in the
// history where the document is as it was last written. Steps made while a
// Group lives become one step. Qt-free, for either kind of document.
template <typename Document>
class EditSession {
public:
    using Step = EditStep<Document>;

    // A step the document has just made: it becomes the last one, dropping
    // the steps taken back and not made again.
    void record(std::unique_ptr<Step> step)
    {
        if (!step) return;
        if (group_) {
            group_->steps.push_back(std::move(step));
            return;
        }
        steps_.resize(done_);
        if (savedAt_ > done_) savedAt_ = kNowhere;
        steps_.push_back(std::move(step));
        done_ = steps_.size();
        setModified(true, true);
    }

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    // The step undo() takes back, and the one redo() makes again; nullptr
    // when there is none.
    const Step* undoStep() const { return canUndo() ? steps_[done_ - 1].get() : nullptr; }
    const Step* redoStep() const { return canRedo() ? steps_[done_].get() : nullptr; }
    // A step that throws stays where it was: the next undo tries it again.
    void undo(Document& document)
    {
        if (!canUndo()) return;
        steps_[done_ - 1]->undo(document);
        --done_;
        setModified(true, true);
    }
    void redo(Document& document)
    {
        if (!canRedo()) return;
        steps_[done_]->redo(document);
        ++done_;
        setModified(true, true);
    }

    bool modified() const { return modified_; }
    // A change that is no step of its own (text typed, not yet ended).
    void markModified() { setModified(true, false); }
    // The document was written: unmodified, and the save point is here.
    void markSaved()
    {
        savedAt_ = done_;
        setModified(false, false);
    }
    // The document is as it was last written (or opened), also after
    // changes were taken back to there.
    bool atSavePoint() const { return savedAt_ == done_; }
    // A fresh history, as after opening a file: nothing to take back,
    // unmodified, the save point here.
    void clear()
    {
        steps_.clear();
        done_ = 0;
        savedAt_ = 0;
        setModified(false, true);
    }
    std::size_t size() const { return steps_.size(); }
    std::size_t bytes() const
    {
        std::size_t n = 0;
        for (const auto& s : steps_) n += s->bytes();
        return n;
    }

    // Told whenever the mark or the steps changed.
    std::function<void()> onChanged;

    // The steps recorded while it lives become one step with this name;
    // none recorded, none kept. Groups do not nest.
    class Group {
    public:
        Group(EditSession& session, std::string name) : session_(session)
        {
            if (!session_.group_) {
                session_.group_ = std::make_unique<GroupStep>(std::move(name));
                owner_ = true;
            }
        }
        ~Group()
        {
            if (!owner_) return;
            std::unique_ptr<GroupStep> group = std::move(session_.group_);
            if (group->steps.size() == 1)
                session_.record(std::move(group->steps.front()));
            else if (!group->steps.empty())
                session_.record(std::move(group));
        }
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;

    private:
        EditSession& session_;
        bool owner_ = false;
    };

private:
    static constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);

    struct GroupStep : Step {
        explicit GroupStep(std::string n) : name_(std::move(n)) {}
        // A member that fails leaves the document as the group found it.
        void undo(Document& d) const override
        {
            for (std::size_t k = steps.size(); k-- > 0;) {
                try {
                    steps[k]->undo(d);
                } catch (...) {
                    for (std::size_t j = k + 1; j < steps.size(); ++j) steps[j]->redo(d);
                    throw;
                }
            }
        }
        void redo(Document& d) const override
        {
            for (std::size_t k = 0; k < steps.size(); ++k) {
                try {
                    steps[k]->redo(d);
                } catch (...) {
                    for (std::size_t j = k; j-- > 0;) steps[j]->undo(d);
                    throw;
                }
            }
        }
        std::string_view name() const override { return name_; }
        int where() const override { return steps.empty() ? -1 : steps.front()->where(); }
        std::size_t bytes() const override
        {
            std::size_t n = sizeof(*this);
            for (const auto& s : steps) n += s->bytes();
            return n;
        }
        std::string name_;
        std::vector<std::unique_ptr<Step>> steps;
    };

    void setModified(bool modified, bool stepsChanged)
    {
        if (modified_ == modified && !stepsChanged) return;
        modified_ = modified;
        if (onChanged) onChanged();
    }

    std::vector<std::unique_ptr<Step>> steps_;
    std::size_t done_ = 0;
    std::size_t savedAt_ = 0;
    bool modified_ = false;
    std::unique_ptr<GroupStep> group_;
};
