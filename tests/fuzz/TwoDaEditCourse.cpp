/*
 * Replays a run of 2DA edits picked by the input bytes on one TwoDaDocument, and checks after each
 * one that the sheet still writes and reads back the same. Course hands out the bytes as choices,
 * positions and short texts, then zeros once they run out. Each loop pass draws a cell, then an
 * action: a cell edit, a paste, a sheet command, undo, redo, a fixed-row or fixed-column change,
 * moving the current cell, or an everyday edit. putOrRefuse checks that a refused text leaves the
 * sheet untouched. recordChecked checks that an everyday edit's step undoes and redoes exactly.
 */
#include "TwoDaEditCourse.h"

#include "CellText.h"
#include "CodePage.h"
#include "FuzzCheck.h"
#include "Sheet.h"
#include "SheetBlockEdits.h"
#include "SheetCommands.h"
#include "SheetError.h"
#include "SheetLineEdits.h"
#include "SheetPaste.h"
#include "SheetSort.h"
#include "TwoDaDocument.h"
#include "TwoDaRoundTrip.h"

#include <string>

namespace {

// Takes bytes off the front of the course; zeros once it is used up.
class Course {
public:
    explicit Course(BytesView bytes) : bytes_(bytes) {}
    bool done() const { return bytes_.empty(); }
    unsigned byte()
    {
        if (bytes_.empty()) return 0;
        const auto b = static_cast<unsigned char>(bytes_.front());
        bytes_.remove_prefix(1);
        return b;
    }
    // A range of 0 or 1 gives 0 without using a byte; otherwise it takes one byte modulo n, for
    // example below(4) with byte 7 gives 3.
    int below(int n) { return n <= 1 ? 0 : int(byte() % unsigned(n)); }
    // A short text drawn from bytes that make trouble, and any other byte.
    Bytes text()
    {
        static const char tricky[] = {'"', ' ', '\t', '\r', '\n', '\0', '*', 'a', '\x01', '\xFF'};
        Bytes t;
        // The text length is 0 to 5.
        for (int n = below(6); n > 0; --n) {
            const unsigned b = byte();
            // Bytes below 160 pick from tricky (byte 23 gives tricky[23 % 10], the CR); bytes from
            // 160 up are kept as they are.
            t += b < 160 ? tricky[b % sizeof tricky] : char(b);
        }
        return t;
    }

private:
    BytesView bytes_;
};

// A text the sheet refuses changes nothing.
template <typename Put>
bool putOrRefuse(Sheet& sheet, bool refused, Put put)
{
    // Copied so that a refusal can be checked against the sheet as it was before.
    const Sheet before = sheet;
    try {
        put();
    } catch (const CellTextError&) {
        FUZZ_CHECK(refused);
        FUZZ_CHECK(sameSheet(sheet, before));
        return false;
    }
    FUZZ_CHECK(!refused);
    return true;
}

// A step just made takes the sheet back exactly and makes it again exactly;
// an operation that made none changed nothing.
void recordChecked(TwoDaDocument& document, const Sheet& before, std::unique_ptr<SheetStep> step)
{
    if (!step) {
        FUZZ_CHECK(sameSheet(document.sheet(), before));
        return;
    }
    const Sheet after = document.sheet();
    document.record(std::move(step));
    document.undo();
    FUZZ_CHECK(sameSheet(document.sheet(), before));
    document.redo();
    FUZZ_CHECK(sameSheet(document.sheet(), after));
}

// One of the everyday commands: inserting beside the current cell, a
// command on a block between two places, a sort, a rename.
void everydayEdit(Course& course, TwoDaDocument& document, int col, int row)
{
    Sheet& sheet = document.sheet();
    const Sheet before = sheet;
    // The block runs from the drawn cell to a second place drawn here; these draws come before the
    // side and operation bytes, and that order decides which byte chooses what.
    const CellRect block{col, row, course.below(sheet.colCount()), course.below(sheet.rowCount())};
    const auto side = course.byte() % 2 ? InsertSide::Before : InsertSide::After;
    std::unique_ptr<SheetStep> step;
    switch (course.byte() % 10) {
    case 0: step = insertRowBeside(sheet, sheet.row(), side); break;
    case 1: step = insertColumnBeside(sheet, sheet.col(), side); break;
    case 2: step = blankCells(sheet, block, "Blank cells"); break;
    case 3: {
        const Bytes text = course.text();
        // A text with a cell-text problem is expected to be refused only when dataCellsIn finds
        // data cells in the block.
        const bool refused = cellTextProblem(text).has_value() && dataCellsIn(sheet, block).has_value();
        if (!putOrRefuse(sheet, refused, [&] { step = fillCells(sheet, block, text); })) return;
        break;
    }
    case 4: step = fillDown(sheet, block); break;
    case 5: step = fillRight(sheet, block); break;
    case 6: step = deleteRows(sheet, block); break;
    case 7: step = deleteColumns(sheet, block); break;
    case 8:
        step = sortRows(sheet, col, course.byte() % 2 ? SortOrder::Ascending : SortOrder::Descending,
                        CodePage::cp1251());
        break;
    default: {
        // Needs two columns, because named is drawn from 1 to colCount-1, which leaves column 0
        // out.
        if (sheet.colCount() < 2) return;
        const Bytes text = course.text();
        const int named = 1 + course.below(sheet.colCount() - 1);
        if (!putOrRefuse(sheet, cellTextProblem(text).has_value(), [&] { step = renameColumn(sheet, named, text); }))
            return;
        break;
    }
    }
    recordChecked(document, before, std::move(step));
}

} // namespace

void runTwoDaEditCourse(BytesView bytes)
{
    Course course(bytes);
    TwoDaDocument document;
    Sheet& sheet = document.sheet();
    // The sheet starts with 1 to 4 columns and 1 to 4 rows.
    sheet.setColCount(1 + course.below(4));
    sheet.setRowCount(1 + course.below(4));
    // The operation draw takes one byte on each pass while any remain, so the loop ends.
    while (!course.done()) {
        const int col = course.below(sheet.colCount());
        const int row = course.below(sheet.rowCount());
        // Values 6 and 7 fall to the default branch together with no other value, so moving the
        // current cell gets two of the nine values.
        switch (course.byte() % 9) {
        case 0: {
            const Bytes text = course.text();
            // Taken before setCell so that cellEdit can build a step that puts the old text back.
            const Sheet::TextHandle before = sheet.handle(col, row);
            if (putOrRefuse(sheet, cellTextProblem(text).has_value(), [&] { sheet.setCell(col, row, text); }))
                document.record(SheetStep::cellEdit(sheet, col, row, before, "Edit cell"));
            break;
        }
        case 1: {
            const std::size_t rows = 1 + std::size_t(course.below(2)), cols = 1 + std::size_t(course.below(2));
            CellBlock block(rows, std::vector<Bytes>(cols));
            bool refused = false;
            for (auto& line : block)
                for (Bytes& cell : line) refused = cellTextProblem(cell = course.text()).has_value() || refused;
            const int c = sheet.col(), r = sheet.row();
            // Skipped when pasteRefusal objects, after the cell texts have already used their
            // bytes.
            if (pasteRefusal(sheet, c, r, rows, cols)) break;
            std::unique_ptr<SheetStep> step;
            if (putOrRefuse(sheet, refused, [&] { step = writeBlock(sheet, c, r, block); }))
                document.record(std::move(step));
            break;
        }
        case 2: {
            const auto command = SheetCommand(course.below(kSheetCommandCount));
            const int c = sheet.col(), r = sheet.row();
            document.record(runSheetCommand(sheet, command, c, r));
            break;
        }
        case 3:
            document.undo();
            break;
        case 8:
            everydayEdit(course, document, col, row);
            break;
        case 4:
            document.redo();
            break;
        case 5:
            // A SheetError from a fixed-row or fixed-column count the sheet does not allow is
            // ignored, and the run goes on.
            try {
                if (course.byte() % 2)
                    sheet.setFixedRows(course.below(2));
                else
                    sheet.setFixedCols(course.below(3));
            } catch (const SheetError&) {
            }
            break;
        default:
            try {
                sheet.setCurrentCell(col, row);
            } catch (const SheetError&) {
            }
            break;
        }
        // Runs after every action, including undo, redo and the refused edits.
        checkTwoDaRoundTrip(sheet);
    }
}
