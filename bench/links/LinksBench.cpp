// The links between 2DA cells and talk table entries in the windows, with
// a talk table of a million entries open:
//  - links.find_uses.20tabs.10000x60: "Find uses" over 20 open tabs of
//    10,000 rows by 60 columns, three of them marked as holding StrRefs,
//    and the longest wait of the event loop meanwhile;
//  - links.shade.visible: painting 60 rows by 20 columns, all marked, beside
//    the same cells unmarked, and their ratio.
// Each figure is the median of several runs. Prints `name value unit` lines.

#include "Application.h"
#include "Edit2daunit.h"
#include "LoopGaps.h"
#include "Mainunit.h"
#include "ProcessStats.h"
#include "SampleSheet.h"
#include "SampleTlk.h"
#include "ScriptedDialogs.h"
#include "SheetGrid.h"
#include "StrRefColumns.h"
#include "StrRefDecoration.h"
#include "StrRefLinks.h"
#include "StringGrid.h"
#include "TlkGridModel.h"
#include "TlkLinks.h"
#include "Tlkeditunit.h"
#include "TwoDaDocument.h"

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kEntries = 1000000;

void print(const std::string& name, double value, const char* unit)
{
    std::printf("%s %.3f %s\n", name.c_str(), value, unit);
    std::fflush(stdout);
}

// A sample sheet whose columns from first to last hold StrRefs: numbers
// of entries, some past the last, now and then "****".
Sheet strRefSheet(int rows, int cols, int first, int last, unsigned seed)
{
    Sheet sheet = makeSampleSheet(rows, cols);
    std::mt19937 random(seed);
    for (int c = first; c <= last; ++c)
        for (int r = 1; r <= rows; ++r)
            sheet.setCell(c, r, random() % 10 == 0 ? std::string("****") : std::to_string(random() % (kEntries + 100000)));
    return sheet;
}

struct Frame {
    explicit Frame(const QString& folder)
        : frame(dialogs, folder)
    {
        Application::instance()->setDialogs(&dialogs);
        MainForm = &frame;
        frame.show();
        QCoreApplication::processEvents();
    }
    ~Frame()
    {
        Application::instance()->setDialogs(nullptr);
        MainForm = nullptr;
    }

    ScriptedDialogs dialogs;
    TMainForm frame;
};

void findUses(Frame& f)
{
    f.frame.Edit2daExecute();
    for (const char* name : {"Column10", "Column30", "Column50"}) f.frame.strRefLinks().markStrRefColumn(name, true);
    for (int t = 0; t < 20; ++t) {
        auto document = std::make_unique<TwoDaDocument>();
        document->sheet() = strRefSheet(10000, 60, 10, 10, unsigned(t));
        const Sheet more = strRefSheet(10000, 60, 30, 30, unsigned(100 + t));
        for (int r = 1; r <= 10000; ++r) {
            document->sheet().setCell(30, r, more.cell(30, r));
            document->sheet().setCell(50, r, more.cell(30, (r % 10000) + 1));
        }
        Edit2daForm->AddTab("t" + QString::number(t) + ".2da", std::move(document));
    }
    TTlkEditForm* tlk = TlkEditForm;
    tlk->StringGrid1->setCurrentCell(0, TlkGridModel::rowOf(1234));
    auto* links = tlk->findChild<TlkLinks*>();
    LoopGaps gaps;
    std::vector<double> times, maxGaps;
    for (int run = 0; run < 5; ++run) {
        times.push_back(gaps.measure([&] { links->findUses(); }) * 1000.0);
        maxGaps.push_back(gaps.maxGapMs());
    }
    print("links.find_uses.20tabs.10000x60", median(times), "ms");
    print("links.find_uses.20tabs.10000x60.max_gap", median(maxGaps), "ms");
}

// Paints the grid's 60 rows by 20 columns runs times; the median time of a
// paint.
double paintTime(SheetGrid& grid, int runs)
{
    QImage image(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        grid.viewport()->render(&image);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return median(times);
}

void shade(Frame& f)
{
    TwoDaDocument document;
    document.sheet() = strRefSheet(1000, 21, 1, 20, 7);
    document.sheet().setFixedRows(1);
    SheetGrid grid(nullptr, document, f.frame);
    auto* decoration = new StrRefDecoration(grid, f.frame.strRefLinks(), f.frame, [] {});
    grid.addDecoration(decoration);
    grid.setDefaultRowHeight(18);
    grid.setDefaultColWidth(64);
    // The header row, 60 rows and the labels with 20 columns in view.
    grid.resize(21 * 65 + grid.frameWidth() * 2, 61 * 19 + grid.frameWidth() * 2);
    grid.show();
    QCoreApplication::processEvents();
    StrRefLinks& links = f.frame.strRefLinks();
    auto markAll = [&](bool holds) {
        for (int c = 1; c <= 20; ++c) links.markStrRefColumn("Column" + std::to_string(c), holds);
    };
    std::vector<double> marked, plain;
    for (int round = 0; round < 5; ++round) {
        markAll(false);
        plain.push_back(paintTime(grid, 21));
        markAll(true);
        marked.push_back(paintTime(grid, 21));
    }
    print("links.shade.visible.marked", median(marked), "ms");
    print("links.shade.visible.unmarked", median(plain), "ms");
    print("links.shade.visible.ratio", median(marked) / median(plain), "x");
    // How many of the cells painted were shaded.
    int shaded = 0;
    for (int r = 1; r <= 60; ++r)
        for (int c = 1; c <= 20; ++c) shaded += decoration->background(c, r).isValid();
    print("links.shade.visible.shaded_cells", shaded, "cells");
    grid.removeDecoration(decoration);
}

} // namespace

int main(int argc, char** argv)
{
    Application app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    const QString folder = dir.path() + "/";
    writeSampleTlk((folder + "dialog.tlk").toStdString(), kEntries);
    Frame f(folder);
    f.frame.openFiles({folder + "dialog.tlk"});
    if (!TlkEditForm) return 1;
    shade(f);
    findUses(f);
    return 0;
}
