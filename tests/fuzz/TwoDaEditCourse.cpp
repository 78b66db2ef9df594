#include "TwoDaEditCourse.h"

#include "CellText.h"
#include "FuzzCheck.h"
#include "Sheet.h"
#include "SheetCommands.h"
#include "SheetError.h"
#include "SheetHistory.h"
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
    int below(int n) { return n <= 1 ? 0 : int(byte() % unsigned(n)); }
    // A short text drawn from bytes that make trouble, and any other byte.
    Bytes text()
    {
        static const char tricky[] = {'"', ' ', '\t', '\r', '\n', '\0', '*', 'a', '\x01', '\xFF'};
        Bytes t;
        for (int n = below(6); n > 0; --n) {
            const unsigned b = byte();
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

} // namespace

void runTwoDaEditCourse(BytesView bytes)
{
    Course course(bytes);
    Sheet sheet;
    sheet.setColCount(1 + course.below(4));
    sheet.setRowCount(1 + course.below(4));
    SheetHistory history;
    while (!course.done()) {
        const int col = course.below(sheet.colCount());
        const int row = course.below(sheet.rowCount());
        switch (course.byte() % 8) {
        case 0: {
            const Bytes text = course.text();
            const BytesView before = sheet.cell(col, row);
            if (putOrRefuse(sheet, cellTextProblem(text).has_value(), [&] { sheet.setCell(col, row, text); }))
                history.push(SheetStep::editCell(col, row, before, sheet.cell(col, row)));
            break;
        }
        case 1: {
            const std::size_t rows = 1 + std::size_t(course.below(2)), cols = 1 + std::size_t(course.below(2));
            CellBlock block(rows, std::vector<Bytes>(cols));
            bool refused = false;
            for (auto& line : block)
                for (Bytes& cell : line) refused = cellTextProblem(cell = course.text()).has_value() || refused;
            const int c = sheet.col(), r = sheet.row();
            if (pasteRefusal(sheet, c, r, rows, cols)) break;
            SheetChange change;
            if (putOrRefuse(sheet, refused, [&] { change = writeBlock(sheet, c, r, block); }))
                history.push(SheetStep::paste(sheet, c, r, rows, cols, std::move(change)));
            break;
        }
        case 2: {
            const auto command = SheetCommand(course.below(kSheetCommandCount));
            const int c = sheet.col(), r = sheet.row();
            history.push(SheetStep::command(command, c, r, runSheetCommand(sheet, command, c, r)));
            break;
        }
        case 3:
            history.undo(sheet);
            break;
        case 4:
            history.redo(sheet);
            break;
        case 5:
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
        checkTwoDaRoundTrip(sheet);
    }
}
