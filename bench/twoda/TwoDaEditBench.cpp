// The everyday table work on large sheets, each figure the median of five
// runs on a fresh copy of the sheet (the copying not timed), with the undo of
// the step it made, printed as `name value unit` lines:
//   twoda.insert_row_middle.100000x60, twoda.insert_column_middle.100000x60,
//   twoda.fill_down.100000x2 (one data column), twoda.blank_block.10000x60
//   (10,000 rows of every column of a 100,000 x 60 sheet), each with
//   twoda.undo.NAME;
//   twoda.sort.100000x60, the slower of a sort by a column of numbers and by
//   a column of words, with twoda.undo.sort.100000x60 and the bytes its step
//   keeps per row.
// Figures only; nothing here fails on a time.

#include "CodePage.h"
#include "ProcessStats.h"
#include "SampleSheet.h"
#include "Sheet.h"
#include "SheetBlockEdits.h"
#include "SheetLineEdits.h"
#include "SheetSort.h"
#include "TwoDaTexts.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kRuns = 5;

struct Timed {
    double run = 0;
    double undo = 0;
    std::size_t bytes = 0;
};

// The operation on a fresh copy of sheet, then the undo of its step.
Timed timeWithUndo(const Sheet& sheet, const std::function<std::unique_ptr<SheetStep>(Sheet&)>& operation)
{
    Sheet copy;
    std::unique_ptr<SheetStep> step;
    Timed t;
    t.run = medianSeconds(kRuns, [&] { copy = sheet; }, [&] { step = operation(copy); });
    t.bytes = step ? step->bytes() : 0;
    t.undo = medianSeconds(kRuns, [&] { copy = sheet; step = operation(copy); }, [&] { step->undo(copy); });
    return t;
}

void print(const std::string& name, const Timed& t)
{
    std::printf("twoda.%s %.4f s\n", name.c_str(), t.run);
    const std::size_t dot = name.find('.');
    std::printf("twoda.undo.%s%s %.4f s\n", name.substr(0, dot).c_str(), name.substr(dot).c_str(), t.undo);
    std::fflush(stdout);
}

// The sample sheet with a column of numbers (column 1) and a column of words
// (column 2) to sort by.
Sheet sortableSheet(int rows, int cols)
{
    Sheet sheet = makeSampleSheet(rows, cols);
    std::mt19937 random(7);
    for (int r = 1; r <= rows; ++r) {
        sheet.setCell(1, r, std::to_string(int(random() % 2000000) - 1000000));
        std::string word;
        for (unsigned i = 0, n = 3 + random() % 10; i < n; ++i) word += char((i == 0 && random() % 2 ? 'A' : 'a') + random() % 26);
        sheet.setCell(2, r, word);
    }
    return sheet;
}

} // namespace

int main()
{
    const CodePage& page = CodePage::cp1251();
    const Sheet wide = sortableSheet(100000, 60);
    print("insert_row_middle.100000x60",
          timeWithUndo(wide, [](Sheet& s) { return insertRowBeside(s, 50000, InsertSide::After); }));
    print("insert_column_middle.100000x60",
          timeWithUndo(wide, [](Sheet& s) { return insertColumnBeside(s, 30, InsertSide::After); }));
    print("blank_block.10000x60", timeWithUndo(wide, [](Sheet& s) {
              return blankCells(s, {0, 45001, 59, 55000}, twoda::text::kBlankCellsStepName);
          }));

    Sheet narrow = makeSampleSheet(100000, 2);
    print("fill_down.100000x2", timeWithUndo(narrow, [](Sheet& s) { return fillDown(s, {1, 1, 1, 100000}); }));

    const Timed byNumber = timeWithUndo(wide, [&](Sheet& s) { return sortRows(s, 1, SortOrder::Ascending, page); });
    const Timed byWord = timeWithUndo(wide, [&](Sheet& s) { return sortRows(s, 2, SortOrder::Descending, page); });
    std::printf("twoda.sort.numbers.100000x60 %.4f s\n", byNumber.run);
    std::printf("twoda.sort.words.100000x60 %.4f s\n", byWord.run);
    print("sort.100000x60", {std::max(byNumber.run, byWord.run), std::max(byNumber.undo, byWord.undo), 0});
    std::printf("twoda.sort.100000x60.step_bytes_per_row %.2f B\n",
                double(std::max(byNumber.bytes, byWord.bytes)) / 100000.0);
    return 0;
}
