#pragma once

#include "Bytes.h"
#include "EditHistory.h"
#include "SheetChange.h"
#include "SheetCommands.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Sheet;

// A block of cell texts to paste, row by row, every row as wide.
using CellBlock = std::vector<std::vector<Bytes>>;

// Why a block of rows x cols cells cannot be pasted with its top-left
// corner at (col, row): it passes the sheet's edge, or the corner is a
// frozen cell. Nothing when it fits. The text says the block's size and the
// room there is.
std::optional<std::string> pasteRefusal(const Sheet& sheet, int col, int row, std::size_t rows, std::size_t cols);

// Writes the block with its top-left corner at (col, row), which
// pasteRefusal has accepted; returns what it overwrote. The sheet's
// observer hears of it once. Throws CellTextError, writing nothing, when a
// text is one no cell may hold.
SheetChange writeBlock(Sheet& sheet, int col, int row, const CellBlock& block);

// One change of a sheet as its history keeps it: an in-place edit of a cell
// (its text before and after), one command of the strip, or one paste (what
// they overwrote or took out, and how to make them again). Texts are views
// into the sheet's own store, which keeps every text it was given, so a
// step costs a few dozen bytes beside the texts themselves.
class SheetStep {
public:
    enum class Kind { EditCell, Command, Paste };

    static SheetStep editCell(int col, int row, BytesView before, BytesView after);
    // After the command has run at (col, row) and made change.
    static SheetStep command(SheetCommand command, int col, int row, SheetChange change);
    // After a paste at (col, row) made change; the pasted texts are read
    // from the sheet.
    static SheetStep paste(const Sheet& sheet, int col, int row, std::size_t rows, std::size_t cols,
                           SheetChange change);

    // Each puts the current cell back where the change happened.
    void undo(Sheet& sheet) const;
    void redo(Sheet& sheet) const;

    Kind kind() const { return kind_; }
    // The change's name as the menu shows it after "Undo " or "Redo ".
    std::string_view name() const;

private:
    struct Detail {
        SheetChange change;
        std::vector<BytesView> pasted; // row by row
        std::size_t cols = 0;
    };

    Kind kind_ = Kind::EditCell;
    SheetCommand command_ = SheetCommand::AppendRow;
    int col_ = 0;
    int row_ = 0;
    BytesView before_;
    BytesView after_;
    std::shared_ptr<const Detail> detail_;
};

using SheetHistory = EditHistory<SheetStep, Sheet>;
