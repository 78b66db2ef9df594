#include "LongLoop.h"

#include <QTimer>

LongLoop::LongLoop(int callsPerCheck)
    : pump_([] { return std::chrono::steady_clock::now(); }, std::chrono::milliseconds(15), callsPerCheck)
{
}

LongLoop::Scope::Scope(LongLoop& loop)
    : loop_(loop)
{
    ++loop_.depth_;
}

LongLoop::Scope::~Scope()
{
    if (--loop_.depth_ != 0 || !loop_.pendingClose_) return;
    QPointer<QWidget> target = loop_.pendingClose_;
    loop_.pendingClose_ = nullptr;
    // Not from inside the loop's own stack: the close may free the editor.
    QTimer::singleShot(0, target, [target] {
        if (target) target->close();
    });
}
