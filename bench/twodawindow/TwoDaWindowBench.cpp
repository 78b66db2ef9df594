// The 2DA editor window on large sheets: how long an open takes until the
// grid shows the sheet, the longest time the event loop waits meanwhile, the
// peak memory of a process that opens one file, a tab switch among 20 open
// tabs, Save, and the problems panel linting the sheet again after an edit;
// beside them the plain Read2da and Write2da of the same files as the
// reference. Prints `name value unit` lines; figures only.
//
//   twoda_window_bench                   everything
//   twoda_window_bench --open FILE NAME  (internal) open FILE in a fresh window
//   twoda_window_bench --read FILE NAME  (internal) Read2da FILE in a fresh process
//
// Both the window's open and the plain read run first in a process of their
// own, so that neither finds memory that the other has made ready.

#include "Application.h"
#include "Edit2daunit.h"
#include "Mainunit.h"
#include "ProblemsPanel.h"
#include "ProcessStats.h"
#include "SampleSheet.h"
#include "ScriptedDialogs.h"
#include "GridRect.h"
#include "LoopGaps.h"
#include "SheetGrid.h"
#include "TwoDaDocument.h"
#include "TwoDaReader.h"
#include "TwoDaWriter.h"

#include <QDir>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

void print(const std::string& name, double value, const char* unit, int decimals = 3)
{
    std::printf("%s %.*f %s\n", name.c_str(), decimals, value, unit);
    std::fflush(stdout);
}

struct Window {
    explicit Window(const QString& folder)
        : frame(dialogs, folder)
    {
        Application::instance()->setDialogs(&dialogs);
        MainForm = &frame;
        frame.show();
        frame.Edit2daExecute();
        form = Edit2daForm;
        QCoreApplication::processEvents();
    }
    ~Window()
    {
        Application::instance()->setDialogs(nullptr);
        MainForm = nullptr;
    }
    void open(const QString& path)
    {
        dialogs.answerOpen({path});
        form->ToolButton2Click();
    }

    ScriptedDialogs dialogs;
    TMainForm frame;
    TEdit2daForm* form = nullptr;
};

// A fresh process opens one file, so that its peak memory is the open's.
int openChild(const QString& path, const std::string& name)
{
    resetPeakRss();
    Window window(QDir::tempPath() + "/");
    const double before = peakRssBytes();
    LoopGaps gaps;
    const double open = gaps.measure([&] { window.open(path); });
    if (!window.form->currentGrid() || window.form->currentGrid()->sheet().rowCount() < 2) {
        std::fprintf(stderr, "the open of %s failed\n", name.c_str());
        return 1;
    }
    print("twoda.window.open." + name, open, "s");
    print("twoda.window.open." + name + ".max_gap", gaps.maxGapMs(), "ms", 1);
    print("twoda.window.open." + name + ".peak_rss", peakRssBytes() / 1048576.0, "MB", 1);
    print("twoda.window.open." + name + ".rss_before", before / 1048576.0, "MB", 1);

    if (name == "100000x60") {
        window.form->currentGrid()->document().markModified();
        const std::string plain = QFile::encodeName(path + ".plain").toStdString();
        Sheet& sheet = window.form->currentGrid()->sheet();
        double write = 1e9;
        for (int i = 0; i < 3; ++i) {
            const Clock::time_point start = Clock::now();
            Write2da(sheet, plain);
            write = std::min(write, secondsSince(start));
        }
        double save = 1e9;
        for (int i = 0; i < 3; ++i) save = std::min(save, gaps.measure([&] { window.form->ToolButton3Click(); }));
        print("twoda.write." + name, write, "s");
        print("twoda.window.save." + name, save, "s");
        print("twoda.window.save." + name + ".max_gap", gaps.maxGapMs(), "ms", 1);

        // A block of 10,000 rows by 60 columns to the clipboard and back.
        SheetGrid* grid = window.form->currentGrid();
        grid->selectRange(GridRect{0, 1, 59, 10000});
        const double copy = gaps.measure([&] { window.form->copyBlock(); });
        grid->setCurrentCell(0, 1);
        const double paste = gaps.measure([&] { window.form->pasteBlock(); });
        if (grid->document().history().undoStep() == nullptr) std::fprintf(stderr, "the paste was refused\n");
        print("twoda.copy.10000x60", copy, "s");
        print("twoda.paste.10000x60", paste, "s");

        // The problems panel catching up after an edit of the first data row:
        // every row linted again, a block of rows per turn of the event loop.
        ProblemsPanel& problems = window.form->problemsPanel();
        auto catchUp = [&] {
            while (!problems.upToDate()) QCoreApplication::processEvents();
        };
        catchUp();
        const double relint = gaps.measure([&] {
            grid->sheet().setCell(1, 1, "edited");
            catchUp();
        });
        print("twoda.window.problems.relint." + name, relint, "s");
        print("twoda.window.problems.relint." + name + ".max_gap", gaps.maxGapMs(), "ms", 1);
    }
    return 0;
}

int readChild(const QString& path, const std::string& name)
{
    resetPeakRss();
    Sheet sheet;
    const Clock::time_point start = Clock::now();
    Read2da(QFile::encodeName(path).toStdString(), sheet);
    print("twoda.read." + name, secondsSince(start), "s");
    print("twoda.read." + name + ".peak_rss", peakRssBytes() / 1048576.0, "MB", 1);
    return 0;
}

std::string runChild(const char* mode, const QString& path, const std::string& name)
{
    const std::string command = "'" + QCoreApplication::applicationFilePath().toStdString() + "' " + mode + " '" +
                                QFile::encodeName(path).toStdString() + "' " + name;
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        ::pclose(pipe);
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--open") == 0) return openChild(QString::fromLocal8Bit(argv[2]), argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "--read") == 0) return readChild(QString::fromLocal8Bit(argv[2]), argv[3]);

    QTemporaryDir dir(QDir::tempPath() + "/twoda_window_bench-XXXXXX");
    if (!dir.isValid()) return 1;
    QString small;
    for (auto [rows, cols] : {std::pair{25000, 40}, std::pair{100000, 60}}) {
        const std::string name = std::to_string(rows) + "x" + std::to_string(cols);
        const QString path = dir.path() + "/" + QString::fromStdString(name) + ".2da";
        {
            Sheet sheet = makeSampleSheet(rows, cols);
            Write2da(sheet, QFile::encodeName(path).toStdString());
        }
        if (rows == 25000) small = path;
        print("twoda.file." + name, double(QFileInfo(path).size()) / 1048576.0, "MB", 1);
        std::fputs(runChild("--read", path, name).c_str(), stdout);
        std::fputs(runChild("--open", path, name).c_str(), stdout);
        std::fflush(stdout);
    }

    // A tab switch among 20 open tabs of 25,000 rows: the next tab, shown.
    Window window(dir.path() + "/");
    for (int i = 0; i < 20; ++i) window.open(small);
    LoopGaps gaps;
    std::vector<double> times;
    for (int i = 0; i < 60; ++i) {
        const int next = (window.form->TabControl1->currentIndex() + 1) % 20;
        times.push_back(gaps.measure([&] { window.form->TabControl1->setCurrentIndex(next); }) * 1000.0);
    }
    std::sort(times.begin(), times.end());
    print("twoda.window.switch", times[times.size() / 2], "ms", 2);
    print("twoda.window.switch.worst", times.back(), "ms", 2);
    return 0;
}
