#pragma once

#include "MessagePump.h"

#include <QPointer>
#include <QWidget>

// An editor's long loops (open, save, append, search): they let window
// messages run through a throttled pump, and while one runs the editor's
// document must not change or go. A close asked for meanwhile is held and
// carried out once the outermost loop ends.
class LongLoop {
public:
    // Marks a running loop for as long as it lives; loops may nest.
    class Scope {
    public:
        explicit Scope(LongLoop& loop);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LongLoop& loop_;
    };

    LongLoop() = default;
    // callsPerCheck: how many calls of pump().pump() share one look at the
    // clock; 1 where a single step may take milliseconds.
    explicit LongLoop(int callsPerCheck);

    bool isBusy() const { return depth_ > 0; }
    // target is closed once the running loop ends.
    void holdCloseUntilLoopEnds(QWidget* target) { pendingClose_ = target; }
    MessagePump& pump() { return pump_; }

private:
    MessagePump pump_;
    int depth_ = 0;
    QPointer<QWidget> pendingClose_;
};
