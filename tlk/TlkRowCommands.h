#pragma once

class TTERForm;
class TTlkEditForm;
struct TlkRecord;

// The talk table editor's row commands: Add Row and Edit Row through the
// record dialog, Clear Row after its question, each a step of the
// document's history.
class TlkRowCommands {
public:
    explicit TlkRowCommands(TTlkEditForm& form);

    void addRow();
    void editRow();
    void clearRow();

private:
    // Shows why no entry can be added to a full table; true when full.
    bool refuseWhenFull();
    TlkRecord recordOf(const TTERForm& dialog) const;

    TTlkEditForm& form_;
};
