// Reads and writes large 2DA files and prints `name value unit` lines: the
// times of Write2da and Read2da, `cat` of the same file as a reference, the
// file size, the peak memory of a process that only reads (or reads and
// writes) the file, and the times of the editing commands on the largest
// sheet. Figures only; nothing here fails on a time.
//
// The lint: the command-line lint of each file as a whole (its process, its
// read included) beside the read, the read taking notes, and the sheet
// checks and the copy a window would lint on another thread.
//
//   twoda_bench                      all sizes
//   twoda_bench --commands           the editing commands only
//   twoda_bench --peak read FILE     (internal) read FILE, print peak memory
//   twoda_bench --peak write FILE    (internal) read FILE, write it again, print peak memory

#include "SampleSheet.h"
#include "Sheet.h"
#include "SheetCommands.h"
#include "SheetStep.h"
#include "SheetCommands.h"
#include "StrRefTable.h"
#include "TwoDaLint.h"
#include "TwoDaReadNotes.h"
#include "TwoDaReader.h"
#include "TwoDaWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <malloc.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Size {
    int rows;
    int cols;
};

double seconds(auto&& action)
{
    auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double bestOf(int runs, auto&& action)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) best = std::min(best, seconds(action));
    return best;
}

Sheet makeSheet(Size size) { return makeSampleSheet(size.rows, size.cols); }

double peakRssMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return -1;
}

int peakChild(const std::string& what, const std::string& path)
{
    Sheet sheet;
    Read2da(path, sheet);
    if (what == "write") Write2da(sheet, path + ".out");
    std::printf("%.1f\n", peakRssMb());
    return 0;
}

std::string peakOf(const std::string& what, const fs::path& file)
{
    std::string command = "'" + fs::read_symlink("/proc/self/exe").string() + "' --peak " + what + " '" + file.string() + "'";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[64];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        ::pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out.empty() ? "?" : out;
}

// A talk table of 5,000 entries, every seventh blank: the sample sheets'
// numbers fall below 5,000.
class SampleTalkTable : public StrRefTable {
public:
    std::uint32_t entryCount() const override { return 5000; }
    bool isBlank(std::uint32_t strRef) const override { return strRef % 7 == 0; }
};

void benchLint(const std::string& name, const fs::path& file, double read)
{
    const std::string command = "'" QUELLMOOR_CLI "' 2da-lint '" + file.string() + "' > /dev/null";
    double lint = bestOf(3, [&] {
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "2da-lint found problems or failed\n");
    });
    double readWithNotes = bestOf(3, [&] {
        Sheet sheet;
        TwoDaReadNotes notes;
        Read2da(file.string(), sheet, {}, {}, &notes);
    });
    Sheet sheet;
    Read2da(file.string(), sheet);
    Sheet snapshot;
    double copy = bestOf(3, [&] { snapshot = sheet; });
    // Three columns marked as StrRefs, a third of whose cells are no numbers.
    const SampleTalkTable talkTable;
    TwoDaLintOptions options;
    options.strRefColumns = {"Column1", "Column2", "Column3"};
    options.talkTable = &talkTable;
    std::size_t problems = 0;
    double sheetLint = bestOf(3, [&] { problems = lintTwoDa(snapshot, nullptr, options).size(); });
    double plainSheetLint = bestOf(3, [&] { (void)lintTwoDa(snapshot, nullptr, {}); });
    // A window may lint a block of rows at a time between its messages.
    double block = bestOf(3, [&] {
        std::vector<TwoDaProblem> out;
        lintRows(snapshot, 1, 10001, options, out);
    });

    std::printf("twoda.lint.%s %.3f s\n", name.c_str(), lint);
    std::printf("twoda.lint.%s.per_read %.2f x\n", name.c_str(), lint / read);
    std::printf("twoda.read_with_notes.%s %.3f s\n", name.c_str(), readWithNotes);
    std::printf("twoda.lint.snapshot.%s %.4f s\n", name.c_str(), copy);
    std::printf("twoda.lint.sheet.%s %.4f s\n", name.c_str(), plainSheetLint);
    std::printf("twoda.lint.sheet_3_strref_columns.%s %.4f s\n", name.c_str(), sheetLint);
    std::printf("twoda.lint.rows_10000_3_strref_columns.%s %.4f s\n", name.c_str(), block);
    std::printf("twoda.lint.sheet_3_strref_columns.%s.problems %zu\n", name.c_str(), problems);
    std::fflush(stdout);
}

void benchSize(Size size, const fs::path& dir)
{
    std::string name = std::to_string(size.rows) + "x" + std::to_string(size.cols);
    fs::path file = dir / (name + ".2da");
    Sheet sheet = makeSheet(size);

    double write = bestOf(3, [&] { Write2da(sheet, file.string()); });
    double fileMb = static_cast<double>(fs::file_size(file)) / (1024.0 * 1024.0);
    std::string cat = "cat '" + file.string() + "' > /dev/null";
    double catTime = bestOf(3, [&] {
        if (std::system(cat.c_str()) != 0) std::fprintf(stderr, "cat failed\n");
    });
    int rows = 0;
    double read = bestOf(3, [&] {
        Sheet readBack;
        Read2da(file.string(), readBack);
        rows = readBack.rowCount();
    });
    if (rows != size.rows + 1) std::fprintf(stderr, "read back %d rows instead of %d\n", rows, size.rows + 1);
    double format = bestOf(3, [&] { (void)format2da(sheet); });

    std::printf("twoda.file.%s %.1f MB\n", name.c_str(), fileMb);
    std::printf("cat.twoda.%s %.3f s\n", name.c_str(), catTime);
    std::printf("twoda.read.%s %.3f s\n", name.c_str(), read);
    std::printf("twoda.write.%s %.3f s\n", name.c_str(), write);
    std::printf("twoda.format.%s %.3f s\n", name.c_str(), format);
    std::printf("twoda.read.%s.peak_rss %s MB\n", name.c_str(), peakOf("read", file).c_str());
    std::printf("twoda.write.%s.peak_rss %s MB\n", name.c_str(), peakOf("write", file).c_str());
    std::fflush(stdout);
    benchLint(name, file, read);
}

// Each run on a fresh copy of the sheet, the copying not timed.
double bestOnCopy(int runs, const Sheet& sheet, auto&& action)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        Sheet copy = sheet;
        best = std::min(best, seconds([&] { action(copy); }));
    }
    return best;
}

void benchCommands(Size size)
{
    struct Case {
        const char* name;
        SheetCommand command;
        int col;
        int row;
    };
    const Case cases[] = {
        {"delete_row_0", SheetCommand::DeleteRow, 1, 0},
        {"delete_row_middle", SheetCommand::DeleteRow, 1, size.rows / 2},
        {"delete_column_0", SheetCommand::DeleteColumn, 0, 1},
        {"append_column", SheetCommand::AppendColumn, 1, 1},
        {"blank_column", SheetCommand::BlankColumn, size.cols / 2, 1},
    };
    std::string name = std::to_string(size.rows) + "x" + std::to_string(size.cols);
    Sheet sheet = makeSheet(size);
    for (const Case& c : cases) {
        double time = bestOnCopy(5, sheet, [&](Sheet& s) { runSheetCommand(s, c.command, c.col, c.row); });
        std::printf("twoda.command.%s.%s %.4f s\n", c.name, name.c_str(), time);
        std::fflush(stdout);
    }

    // Undo and redo of the deletions, each after the command on a fresh copy.
    for (const Case& c : {cases[1], cases[2]}) {
        double undo = 1e300, redo = 1e300;
        for (int i = 0; i < 5; ++i) {
            Sheet copy = sheet;
            EditSession<Sheet> history;
            history.record(runSheetCommand(copy, c.command, c.col, c.row));
            undo = std::min(undo, seconds([&] { history.undo(copy); }));
            redo = std::min(redo, seconds([&] { history.redo(copy); }));
        }
        const char* what = c.command == SheetCommand::DeleteRow ? "delete_row" : "delete_column";
        std::printf("twoda.undo.%s.%s %.4f s\n", what, name.c_str(), undo);
        std::printf("twoda.redo.%s.%s %.4f s\n", what, name.c_str(), redo);
        std::fflush(stdout);
    }
}

// What a history of 10,000 in-place edits holds beyond the texts typed: the
// texts are in the sheet already, the steps only point at them.
void benchHistoryMemory()
{
    Sheet sheet = makeSheet(Size{1000, 20});
    for (int i = 0; i < 10000; ++i) sheet.setCell(1 + i % 19, 1 + i % 1000, "edit " + std::to_string(i));
    const std::size_t before = mallinfo2().uordblks;
    {
        EditSession<Sheet> history;
        for (int i = 0; i < 10000; ++i)
            history.record(SheetStep::cellEdit(sheet, 1 + i % 19, 1 + i % 1000, sheet.handle(1 + i % 19, 1 + i % 1000),
                                               "Edit cell"));
        const std::size_t after = mallinfo2().uordblks;
        std::printf("history.cell_edits.10000 %.3f MB\n", double(after - before) / (1024.0 * 1024.0));
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--peak") return peakChild(argv[2], argv[3]);
    if (argc == 2 && std::string(argv[1]) == "--commands") {
        benchCommands(Size{100000, 60});
        benchHistoryMemory();
        return 0;
    }
    fs::path dir = fs::temp_directory_path() / ("qm_twoda_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (Size size : {Size{25000, 40}, Size{100000, 60}}) benchSize(size, dir);
    fs::remove_all(dir);
    benchCommands(Size{100000, 60});
    benchHistoryMemory();
    return 0;
}
