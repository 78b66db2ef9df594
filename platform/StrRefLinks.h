#pragma once

#include "Bytes.h"
#include "LongLoop.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class ChangeNotifier;
class Sheet;
class StrRefColumns;
class TalkTableEntries;

// A 2DA tab as the links see it.
struct LinkedSheet {
    // Names the tab while it is open: its document.
    const void* id = nullptr;
    QString caption;
    const Sheet* sheet = nullptr;
};

// The links between the cells of 2DA columns that hold StrRefs and the
// entries of the talk table open beside them. The frame holds them, so
// that the editors never reach each other: each asks here, and the frame
// asks the other editor's end (TalkTableEnd, SheetsEnd).
class StrRefLinks {
public:
    virtual ~StrRefLinks();

    // The column names marked as holding StrRefs.
    virtual const StrRefColumns& strRefColumns() const = 0;
    // Marks or unmarks every column of that name, and writes the mark at
    // once to the settings file; a write that fails is shown by the frame,
    // and the mark holds for the session all the same.
    virtual void markStrRefColumn(BytesView name, bool holds) = 0;

    // The talk table open in the talk table editor, as it is now; nullptr
    // when that editor is not open. Good until the next message runs.
    virtual const TalkTableEntries* openTalkTable() const = 0;

    enum class Jump {
        Done,
        NotOpen, // the editor it leads to is not open
        Busy,    // that editor runs a long loop: the jump waits for it
        Gone,    // the entry or cell is not there (any more)
    };
    // Brings the talk table editor forward with the entry selected and
    // scrolled into view.
    virtual Jump showTalkTableEntry(std::uint32_t strRef) = 0;

    // The 2DA editor's tabs in tab order; none when it is not open.
    virtual std::vector<LinkedSheet> openSheets() const = 0;
    // While the result lives, the 2DA editor's tabs stay open and keep their
    // shape: its commands wait as during its own long loops. Null when the
    // editor is not open.
    virtual std::unique_ptr<LongLoop::Scope> holdSheets() = 0;
    // Brings the 2DA editor forward with the cell of the tab in view and,
    // unless frozen, current.
    virtual Jump showSheetCell(const void* id, int col, int row) = 0;
};

// The talk table editor's end of the links.
class TalkTableEnd {
public:
    virtual ~TalkTableEnd();
    virtual const TalkTableEntries& talkTableEntries() const = 0;
    // The frame follows the table's changes here, for the 2DA editor.
    virtual ChangeNotifier& talkTableChanges() = 0;
    // Selects the entry and scrolls it into view; false when there is none.
    virtual bool showEntry(std::uint32_t strRef) = 0;
};

// The 2DA editor's end of the links.
class SheetsEnd {
public:
    virtual ~SheetsEnd();
    virtual std::vector<LinkedSheet> linkedSheets() = 0;
    virtual std::unique_ptr<LongLoop::Scope> holdSheets() = 0;
    // Makes the tab current with the cell in view (and current unless
    // frozen); false when the tab or the cell is not there.
    virtual bool showCell(const void* id, int col, int row) = 0;
    // The marks changed, or the talk table came, went or changed: shading,
    // tool tips and the status line follow.
    virtual void linksChanged() = 0;
};
