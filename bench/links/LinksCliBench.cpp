// quellmoor-cli strref-uses on a talk table of a million entries and 100
// 2DA files of 2,000 rows by 40 columns, three of them StrRef columns,
// beside the plain reads of the same files (ReadTlk and Read2da in this
// process) as the reference. Each figure is the median of five runs.
// Prints `name value unit` lines.
// Usage: links_cli_bench [FOLDER] (files are kept in FOLDER when one is given).

#include "ChildProcess.h"
#include "ProcessStats.h"
#include "SampleSheet.h"
#include "SampleTlk.h"
#include "TlkFile.h"
#include "TwoDaReader.h"
#include "TwoDaWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kEntries = 1000000;
constexpr int kFiles = 100;
constexpr int kRows = 2000;
constexpr int kCols = 40;
constexpr int kRuns = 5;
const char* const kStrRefColumns[] = {"Column5", "Column15", "Column25"};

// A sample sheet whose StrRef columns hold numbers of entries (a few past
// the last) and now and then "****".
void writeSheet(const std::string& path, int seed)
{
    Sheet sheet = makeSampleSheet(kRows, kCols);
    std::mt19937 random(static_cast<unsigned>(seed));
    for (const char* name : kStrRefColumns) {
        const int col = std::atoi(name + 6);
        for (int r = 1; r <= kRows; ++r)
            sheet.setCell(col, r, random() % 10 == 0 ? std::string("****") : std::to_string(random() % (kEntries + 50000)));
    }
    Write2da(sheet, path);
}

void print(const std::string& name, double value, const char* unit) { std::printf("%s %.3f %s\n", name.c_str(), value, unit); }

} // namespace

int main(int argc, char** argv)
{
    fs::path dir;
    if (argc > 1) {
        dir = argv[1];
        fs::create_directories(dir);
    } else {
        std::string tmpl = (fs::temp_directory_path() / "qmlinksbench-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) return 1;
        dir = tmpl;
    }
    const std::string tlk = (dir / "dialog.tlk").string();
    writeSampleTlk(tlk, kEntries);
    std::vector<std::string> files;
    for (int f = 0; f < kFiles; ++f) {
        files.push_back((dir / ("table" + std::to_string(f) + ".2da")).string());
        writeSheet(files.back(), f);
    }

    std::vector<double> reads;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        auto table = ReadTlk(tlk);
        for (const std::string& file : files) {
            Sheet sheet;
            Read2da(file, sheet);
        }
        reads.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }

    std::vector<std::string> args{"strref-uses", tlk};
    args.insert(args.end(), files.begin(), files.end());
    for (const char* name : kStrRefColumns) args.insert(args.end(), {"--strref-column", name});
    const std::string out = (dir / "uses.txt").string();
    auto timeRuns = [&](const std::vector<std::string>& arguments) {
        std::vector<double> times;
        for (int run = 0; run < kRuns; ++run) {
            const ChildResult r = runChild(QUELLMOOR_CLI, arguments, out);
            if (r.status != 0) {
                std::fprintf(stderr, "strref-uses failed with status %d\n", r.status);
                std::exit(1);
            }
            times.push_back(r.seconds);
        }
        return median(times);
    };
    const double uses = timeRuns(args);
    std::ifstream printed(out, std::ios::binary);
    const double lines = double(std::count(std::istreambuf_iterator<char>(printed), {}, '\n'));
    args.push_back("--unused");
    const double unused = timeRuns(args);

    const std::string name = "1000000tlk.100files";
    print("cli.strref_uses." + name, uses, "s");
    print("cli.strref_uses.unused." + name, unused, "s");
    print("read_files." + name, median(reads), "s");
    print("cli.strref_uses." + name + ".ratio_to_read", uses / median(reads), "x");
    print("cli.strref_uses." + name + ".lines", lines, "lines");
    if (argc <= 1) fs::remove_all(dir);
    return 0;
}
