#pragma once

#include "EditorHost.h"
#include "StrRefColumns.h"
#include "StrRefLinks.h"

#include <QMetaObject>
#include <QPointer>

#include <functional>

class EditorWindow;
class IniFile;

// The frame's side of the links between 2DA cells and talk table entries:
// the marked column names with their settings, and the way from each
// editor to the other. It follows the talk table's changes and tells the
// 2DA editor, which shades and describes its cells by them.
class FrameLinks : public StrRefLinks {
public:
    // window(kind): the editor of that kind while its window is open, else
    // nullptr; bringForward(kind): makes that editor's window the active
    // one.
    FrameLinks(IniFile& settings, std::function<EditorWindow*(EditorKind)> window,
               std::function<void(EditorKind)> bringForward);
    ~FrameLinks() override;
    FrameLinks(const FrameLinks&) = delete;
    FrameLinks& operator=(const FrameLinks&) = delete;

    // Reads the marks from the settings file.
    void loadSettings();
    // The frame has made an editor's window, or the window is going.
    void editorOpened(EditorKind kind);
    void editorClosing(EditorKind kind);

    const StrRefColumns& strRefColumns() const override { return columns_; }
    void markStrRefColumn(BytesView name, bool holds) override;
    const TalkTableEntries* openTalkTable() const override;
    Jump showTalkTableEntry(std::uint32_t strRef) override;
    std::vector<LinkedSheet> openSheets() const override;
    std::unique_ptr<LongLoop::Scope> holdSheets() override;
    Jump showSheetCell(const void* id, int col, int row) override;

private:
    SheetsEnd* sheetsEnd() const;
    void followTalkTable(EditorWindow* window);
    void tellSheets();

    IniFile& settings_;
    std::function<EditorWindow*(EditorKind)> window_;
    std::function<void(EditorKind)> bringForward_;
    StrRefColumns columns_;
    // The talk table editor followed, while its window is open.
    QPointer<EditorWindow> talkWindow_;
    TalkTableEnd* talkEnd_ = nullptr;
    int subscription_ = 0;
    QMetaObject::Connection talkWindowGone_;
};
