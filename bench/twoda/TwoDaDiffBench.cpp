// The 2DA diff and merge on 100,000 x 60 sheets, each figure the median of
// five runs, with the read of the same files in the same run to compare:
//   twoda.read.100000x60          reading one file
//   twoda.read2.100000x60         reading both files of the diff
//   twoda.diff.100000x60          reading both and comparing them (1 % of the
//                                 cells changed at random, 100 rows inserted
//                                 and 100 deleted in the middle)
//   twoda.diff_only.100000x60     comparing the sheets already read
//   twoda.read3.100000x60         reading the three files of the merge
//   twoda.merge.100000x60         reading the three and merging (each side
//                                 changed 1 % of the cells, no conflicts)
//   twoda.merge_write.100000x60   the same and writing the result
//   twoda.read2.100000x60.peak_rss, twoda.diff.100000x60.peak_rss
//                                 peak memory of a process that reads both
//                                 files, and of one that also compares them
// Figures only; nothing here fails on a time.
//
//   twoda_diff_bench
//   twoda_diff_bench --peak read|diff A B   (internal) one measured process

#include "ProcessStats.h"
#include "SampleSheet.h"
#include "Sheet.h"
#include "SheetDiff.h"
#include "SheetMerge.h"
#include "TwoDaReader.h"
#include "TwoDaWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 60;
const std::string kName = "100000x60";

Sheet readSheet(const fs::path& file)
{
    Sheet sheet;
    Read2da(file.string(), sheet);
    return sheet;
}

// Changes about fraction of the cells, at random, in the rows whose index
// has the parity given (-1: any), so that two sides can change disjoint cells.
void changeCells(Sheet& sheet, double fraction, int parity, std::mt19937& random)
{
    const long long cells = (long long)(sheet.rowCount() - 1) * (sheet.colCount() - 1);
    const long long n = (long long)(double(cells) * fraction);
    for (long long k = 0; k < n; ++k) {
        int row = 1 + int(random() % unsigned(sheet.rowCount() - 1));
        if (parity >= 0 && row % 2 != parity) row = row + 1 < sheet.rowCount() ? row + 1 : row - 1;
        const int col = 1 + int(random() % unsigned(sheet.colCount() - 1));
        sheet.setCell(col, row, "changed" + std::to_string(k));
    }
}

double peakMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

int peakChild(const std::string& what, const std::string& a, const std::string& b)
{
    Sheet sa = readSheet(a);
    Sheet sb = readSheet(b);
    std::size_t changes = 0;
    if (what == "diff") changes = diffSheets(sa, sb).cells.size();
    std::printf("%.1f %zu\n", peakMb(), changes);
    return 0;
}

std::string peakOf(const std::string& what, const fs::path& a, const fs::path& b)
{
    const std::string command = "'" + fs::read_symlink("/proc/self/exe").string() + "' --peak " + what + " '" +
                                a.string() + "' '" + b.string() + "'";
    char buffer[64] = {};
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        ::pclose(pipe);
    }
    return out.empty() ? "?" : out.substr(0, out.find(' '));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--peak") return peakChild(argv[2], argv[3], argv[4]);
    const fs::path dir = fs::temp_directory_path() / ("qm_twoda_diff_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::mt19937 random(2019);
    const fs::path base = dir / "base.2da", changed = dir / "changed.2da", ours = dir / "ours.2da",
                   theirs = dir / "theirs.2da", out = dir / "out.2da";
    {
        Sheet sheet = makeSampleSheet(kRows, kCols);
        Write2da(sheet, base.string());
        Sheet b = sheet;
        changeCells(b, 0.01, -1, random);
        for (int k = 0; k < 100; ++k) b.removeRow(kRows / 3);
        std::vector<std::string> texts;
        for (int k = 0; k < 100; ++k) {
            texts.clear();
            for (int c = 0; c < kCols; ++c) texts.push_back(randomCell(random));
            std::vector<BytesView> views(texts.begin(), texts.end());
            b.insertRow(2 * kRows / 3, views);
        }
        Write2da(b, changed.string());
        Sheet o = sheet;
        changeCells(o, 0.01, 0, random);
        Write2da(o, ours.string());
        Sheet t = sheet;
        changeCells(t, 0.01, 1, random);
        Write2da(t, theirs.string());
    }

    const double read = medianOfFive([&] { readSheet(base); });
    std::printf("twoda.read.%s %.3f s\n", kName.c_str(), read);
    const double read2 = medianOfFive([&] {
        readSheet(base);
        readSheet(changed);
    });
    std::printf("twoda.read2.%s %.3f s\n", kName.c_str(), read2);
    std::size_t cells = 0;
    const double diff = medianOfFive([&] { cells = diffSheets(readSheet(base), readSheet(changed)).cells.size(); });
    std::printf("twoda.diff.%s %.3f s\n", kName.c_str(), diff);
    std::printf("twoda.diff.%s.changed_cells %zu cells\n", kName.c_str(), cells);
    std::printf("twoda.diff.%s.ratio_to_read2 %.2f x\n", kName.c_str(), diff / read2);
    {
        const Sheet a = readSheet(base);
        const Sheet b = readSheet(changed);
        std::printf("twoda.diff_only.%s %.3f s\n", kName.c_str(), medianOfFive([&] { diffSheets(a, b); }));
    }
    std::fflush(stdout);

    const double read3 = medianOfFive([&] {
        readSheet(base);
        readSheet(ours);
        readSheet(theirs);
    });
    std::printf("twoda.read3.%s %.3f s\n", kName.c_str(), read3);
    std::size_t conflicts = 0;
    const double merge = medianOfFive([&] {
        conflicts = mergeSheets(readSheet(base), readSheet(ours), readSheet(theirs), MergeSide::None).conflicts.size();
    });
    std::printf("twoda.merge.%s %.3f s\n", kName.c_str(), merge);
    std::printf("twoda.merge.%s.ratio_to_read3 %.2f x\n", kName.c_str(), merge / read3);
    if (conflicts) std::fprintf(stderr, "the merge found %zu conflicts\n", conflicts);
    const double mergeWrite = medianOfFive([&] {
        SheetMergeResult r = mergeSheets(readSheet(base), readSheet(ours), readSheet(theirs), MergeSide::None);
        Write2da(r.merged, out.string());
    });
    std::printf("twoda.merge_write.%s %.3f s\n", kName.c_str(), mergeWrite);
    std::fflush(stdout);

    std::printf("twoda.read2.%s.peak_rss %s MB\n", kName.c_str(), peakOf("read", base, changed).c_str());
    std::printf("twoda.diff.%s.peak_rss %s MB\n", kName.c_str(), peakOf("diff", base, changed).c_str());
    fs::remove_all(dir);
    return 0;
}
