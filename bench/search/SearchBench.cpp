// Find and replace figures, each the median of five runs, printed as
// `name value unit` lines:
//   twoda.find_all.literal.100000x60   count the cells holding "FIRE" (case folded; about 1 % do)
//   twoda.find_all.regex.100000x60     the same count for ^[a-z]+_\d+$
//   twoda.replace_all.100000x60        100,000 cells changed: the edits computed and applied with Sheet::setCell
//   twoda.replace_all.step.100000x60   the same as the editor makes it: one step of the document's history
//   twoda.undo.replace_all.100000x60   that step taken back; .step_memory what it holds per cell changed
//   tlk.find.regex.1000000             a regular expression over 1,000,000 entries, no match
//   tlk.replace_all.1000000            about 100,000 entries changed: computed and applied with setRecord
// Each search calls a pump after every row or entry, as a window's would.
// Figures only; nothing here fails on a time.

#include "ProcessStats.h"
#include "SampleSheet.h"
#include "SampleTlk.h"

#include "CodePage.h"
#include "Sheet.h"
#include "SheetFindSession.h"
#include "SheetSearch.h"
#include "TextMatcher.h"
#include "TextReplacement.h"
#include "TlkTable.h"
#include "TlkFile.h"
#include "TlkSearchReplace.h"
#include "TwoDaDocument.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 5;
constexpr int kRows = 100000;
constexpr int kCols = 60;
constexpr std::uint32_t kEntries = 1000000;

// The sample sheet with names as spells have them planted in it: "Frost-N"
// in exactly 100,000 cells (what Replace All changes) and "Fire_N" in about
// 1 % of the others (what the searches count).
Sheet makeSearchSheet()
{
    Sheet sheet = makeSampleSheet(kRows, kCols);
    long long k = 0;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c < kCols; ++c, ++k) {
            if (k % 59 == 1)
                sheet.setCell(c, r, "Frost-" + std::to_string(k % 1000));
            else if (k % 100 == 0)
                sheet.setCell(c, r, "Fire_" + std::to_string(k % 997));
        }
    return sheet;
}

void benchSheet()
{
    const std::string size = std::to_string(kRows) + "x" + std::to_string(kCols);
    const Sheet sheet = makeSearchSheet();
    const CodePage& page = CodePage::cp1251();
    std::uint64_t pumped = 0;
    const SearchPump pump = [&] { ++pumped; };

    std::size_t count = 0;
    const TextMatcher literal("FIRE", MatchOptions{}, page);
    double time = medianSeconds(kRuns, [] {}, [&] { count = countMatches(sheet, SheetScope::wholeSheet(), literal, pump); });
    printFigure("twoda.find_all.literal." + size, time, "s");
    printFigure("twoda.find_all.literal." + size + ".matches", double(count), "cells", 0);

    const TextMatcher regex("^[a-z]+_\\d+$", MatchOptions{false, false, true}, page);
    time = medianSeconds(kRuns, [] {}, [&] { count = countMatches(sheet, SheetScope::wholeSheet(), regex, pump); });
    printFigure("twoda.find_all.regex." + size, time, "s");
    printFigure("twoda.find_all.regex." + size + ".matches", double(count), "cells", 0);

    const TextReplacement replacement(TextMatcher("frost", MatchOptions{}, page), "Ice");
    Sheet copy;
    time = medianSeconds(kRuns, [&] { copy = sheet; },
                  [&] {
                      const std::vector<CellEdit> edits = replaceAllInSheet(copy, SheetScope::wholeSheet(), replacement, pump);
                      Sheet::Batch batch(copy);
                      for (const CellEdit& e : edits) copy.setCell(e.col, e.row, e.text);
                      count = edits.size();
                  });
    printFigure("twoda.replace_all." + size, time, "s");
    printFigure("twoda.replace_all." + size + ".changed", double(count), "cells", 0);

    // The same Replace All as the editor makes it, one step of a document's
    // history (SheetFindSession), and that step taken back.
    std::unique_ptr<TwoDaDocument> doc;
    std::size_t stepBytes = 0;
    const auto freshDocument = [&] {
        doc = std::make_unique<TwoDaDocument>();
        doc->sheet() = sheet;
    };
    const auto replaceAll = [&] {
        SheetFindSession session([&] { return std::vector<TwoDaDocument*>{doc.get()}; });
        session.setQuery("frost", MatchOptions{}, page);
        count = session.replaceAll("Ice", FindOrigin{doc.get(), {}, {}}, pump).cells;
        stepBytes = doc->history().bytes();
    };
    time = medianSeconds(kRuns, freshDocument, replaceAll);
    printFigure("twoda.replace_all.step." + size, time, "s");
    time = medianSeconds(kRuns, [&] { freshDocument(); replaceAll(); }, [&] { doc->undo(); });
    printFigure("twoda.undo.replace_all." + size, time, "s");
    // What the step holds beyond the old and new texts, which the sheet keeps.
    printFigure("twoda.undo.replace_all." + size + ".step_memory", double(stepBytes) / double(count), "bytes/cell", 2);
    if (pumped == 0) std::fprintf(stderr, "the searches never let messages run\n");
}

void benchTalkTable(const fs::path& dir)
{
    const std::string n = std::to_string(kEntries);
    const std::string path = (dir / (n + ".tlk")).string();
    writeSampleTlk(path, kEntries);
    TlkTable doc;
    doc.assign(ReadTlk(path));
    const CodePage& page = CodePage::cp1251();
    std::uint64_t pumped = 0;
    const SearchPump pump = [&] { ++pumped; };

    const TextMatcher dragon("\\b(dragon|wyvern)s?\\b", MatchOptions{false, false, true}, page);
    bool found = false;
    double time = medianSeconds(kRuns, [] {}, [&] { found = findInTlk(doc, TlkField::Text, dragon, std::nullopt, false, pump).has_value(); });
    printFigure("tlk.find.regex." + n, time, "s");
    if (found) std::fprintf(stderr, "tlk.find.regex found an entry\n");

    // Texts beginning with one of four of the sample's 37 words: about a tenth.
    const TextReplacement replacement(TextMatcher("^(the|guard|says|you)\\b", MatchOptions{false, false, true}, page),
                                      "\\1,");
    std::size_t changed = 0;
    TlkTable copy;
    time = medianSeconds(kRuns, [&] { copy = doc; },
                  [&] {
                      const std::vector<TlkEntryEdit> edits = replaceAllInTlk(copy, TlkField::Text, replacement, pump);
                      for (const TlkEntryEdit& e : edits) {
                          TlkRecord record = copy.record(e.strRef, '.');
                          record.text = e.value;
                          copy.setRecord(e.strRef, std::move(record));
                      }
                      changed = edits.size();
                  });
    printFigure("tlk.replace_all." + n, time, "s");
    printFigure("tlk.replace_all." + n + ".changed", double(changed), "entries", 0);
    fs::remove(path);
}

} // namespace

int main()
{
    try {
        benchSheet();
        const fs::path dir = fs::temp_directory_path() / ("qm_search_bench_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        benchTalkTable(dir);
        fs::remove_all(dir);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "search_bench: %s\n", e.what());
        return 1;
    }
}
