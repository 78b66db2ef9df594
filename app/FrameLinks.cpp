/*
 * Links the talk table editor and the 2DA editor through the frame. It keeps the marked StrRef
 * column names, read from and written to the settings file, and follows the change feed of one
 * talk table editor at a time. Every talk table change, and every editor opening or closing,
 * reaches the 2DA editor as linksChanged. Jumps look the target editor up through the window
 * callback and check that it is open and not busy before showing the entry or cell and raising its
 * window.
 */
#include "FrameLinks.h"

#include "DocumentChange.h"
#include "EditorWindow.h"
#include "ErrorDisplay.h"
#include "IniFile.h"
#include "StrRefColumnSettings.h"
#include "TalkTableEntries.h"

#include <exception>

FrameLinks::FrameLinks(IniFile& settings, std::function<EditorWindow*(EditorKind)> window,
                       std::function<void(EditorKind)> bringForward)
    : settings_(settings), window_(std::move(window)), bringForward_(std::move(bringForward))
{
}

FrameLinks::~FrameLinks()
{
    // The frame goes before its editors: they must not tell it anything.
    followTalkTable(nullptr);
}

void FrameLinks::loadSettings()
{
    columns_ = StrRefColumns(readStrRefColumnNames(settings_));
}

// The old subscription is dropped only while its window still exists, because a freed window takes
// its subscriptions with it. The destroyed connection is always cut, so the old window's going
// cannot clear a newly followed one.
void FrameLinks::followTalkTable(EditorWindow* window)
{
    if (talkWindow_ && talkEnd_) talkEnd_->talkTableChanges().unsubscribe(subscription_);
    QObject::disconnect(talkWindowGone_);
    talkWindow_ = window;
    talkEnd_ = window ? window->talkTableEnd() : nullptr;
    if (!talkEnd_) return;
    // Every change of the entries may change a shade, a tool tip or the
    // status line; the table tells an operation once.
    subscription_ = talkEnd_->talkTableChanges().subscribe([this](const DocumentChange&) { tellSheets(); });
    // A window freed without closing (its frame going) takes its table
    // with it, and its subscriptions.
    talkWindowGone_ = QObject::connect(window, &QObject::destroyed, [this] {
        talkWindow_ = nullptr;
        talkEnd_ = nullptr;
    });
}

void FrameLinks::editorOpened(EditorKind kind)
{
    if (kind == EditorKind::Tlk) followTalkTable(window_(kind));
    tellSheets();
}

void FrameLinks::editorClosing(EditorKind kind)
{
    if (kind == EditorKind::Tlk) followTalkTable(nullptr);
    tellSheets();
}

void FrameLinks::tellSheets()
{
    if (SheetsEnd* end = sheetsEnd()) end->linksChanged();
}

SheetsEnd* FrameLinks::sheetsEnd() const
{
    EditorWindow* window = window_(EditorKind::TwoDa);
    return window ? window->sheetsEnd() : nullptr;
}

void FrameLinks::markStrRefColumn(BytesView name, bool holds)
{
    columns_.mark(name, holds);
    tellSheets();
    // The mark is kept in memory and passed to the sheets even when the write fails; the failure
    // is only shown.
    try {
        writeStrRefColumn(settings_, name, holds);
    } catch (const IniWriteError& e) {
        showApplicationError(exceptionText(e));
    }
}

const TalkTableEntries* FrameLinks::openTalkTable() const
{
    return talkWindow_ && talkEnd_ ? &talkEnd_->talkTableEntries() : nullptr;
}

StrRefLinks::Jump FrameLinks::showTalkTableEntry(std::uint32_t strRef)
{
    // A jump answers NotOpen, Busy or Gone instead of acting, so the caller can say why nothing
    // happened. Gone is the answer when the editor cannot show that entry.
    if (!talkWindow_ || !talkEnd_) return Jump::NotOpen;
    if (talkWindow_->isBusy()) return Jump::Busy;
    if (!talkEnd_->showEntry(strRef)) return Jump::Gone;
    bringForward_(EditorKind::Tlk);
    return Jump::Done;
}

std::vector<LinkedSheet> FrameLinks::openSheets() const
{
    SheetsEnd* end = sheetsEnd();
    return end ? end->linkedSheets() : std::vector<LinkedSheet>();
}

std::unique_ptr<LongLoop::Scope> FrameLinks::holdSheets()
{
    SheetsEnd* end = sheetsEnd();
    return end ? end->holdSheets() : nullptr;
}

StrRefLinks::Jump FrameLinks::showSheetCell(const void* id, int col, int row)
{
    EditorWindow* window = window_(EditorKind::TwoDa);
    if (!window || !window->sheetsEnd()) return Jump::NotOpen;
    if (window->isBusy()) return Jump::Busy;
    if (!window->sheetsEnd()->showCell(id, col, row)) return Jump::Gone;
    bringForward_(EditorKind::TwoDa);
    return Jump::Done;
}
