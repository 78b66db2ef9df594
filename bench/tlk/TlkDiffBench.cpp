// The talk table diff and merge on 1,000,000 entries, each figure the median
// of five runs, with the open of the same files in the same run:
//   tlk.open.1000000     reading one file
//   tlk.diff.1000000     reading both files and comparing them (1 % of the
//                        entries changed)
//   tlk.merge.1000000    reading the three files and merging them (each
//                        side changed 1 % of the entries, no conflicts)
//   tlk.merge_write.1000000  the same and writing the result
// Figures only; nothing here fails on a time.

#include "ProcessStats.h"
#include "SampleTlk.h"
#include "TlkDiff.h"
#include "TlkTable.h"
#include "TlkFile.h"
#include "TlkMerge.h"
#include "TlkWriter.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::uint32_t kCount = 1000000;

// The table with about 1 % of its entries given a new text, among the
// entries whose StrRef has the parity given (-1: any).
void writeChanged(const std::shared_ptr<const TlkFile>& file, const fs::path& to, int parity, std::mt19937& random)
{
    TlkTable doc;
    doc.assign(file);
    for (std::uint32_t k = 0; k < kCount / 100; ++k) {
        std::uint32_t i = std::uint32_t(random() % kCount);
        if (parity >= 0 && int(i % 2) != parity) i = i + 1 < kCount ? i + 1 : i - 1;
        TlkRecord record = doc.record(i, '.');
        record.text = "changed " + std::to_string(k);
        doc.setRecord(i, record);
    }
    WriteTlk(doc, to.string(), '.');
}

} // namespace

int main()
{
    const fs::path dir = fs::temp_directory_path() / ("qm_tlk_diff_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path base = dir / "base.tlk", changed = dir / "changed.tlk", ours = dir / "ours.tlk",
                   theirs = dir / "theirs.tlk", out = dir / "out.tlk";
    writeSampleTlk(base.string(), kCount);
    std::mt19937 random(2019);
    {
        const auto file = ReadTlk(base.string());
        writeChanged(file, changed, -1, random);
        writeChanged(file, ours, 0, random);
        writeChanged(file, theirs, 1, random);
    }
    const std::string n = std::to_string(kCount);
    printFigure("tlk.open." + n, medianOfFive([&] { ReadTlk(base.string()); }), "s");
    std::size_t changes = 0;
    printFigure("tlk.diff." + n, medianOfFive([&] {
                    changes = diffTlk(*ReadTlk(base.string()), *ReadTlk(changed.string())).changed.size();
                }),
                "s");
    printFigure("tlk.diff." + n + ".changed_entries", double(changes), "entries", 0);
    std::size_t conflicts = 0;
    printFigure("tlk.merge." + n, medianOfFive([&] {
                    conflicts = mergeTlk(ReadTlk(base.string()), ReadTlk(ours.string()), ReadTlk(theirs.string()),
                                         MergeSide::None)
                                    .conflicts.size();
                }),
                "s");
    if (conflicts) std::fprintf(stderr, "the merge found %zu conflicts\n", conflicts);
    printFigure("tlk.merge_write." + n, medianOfFive([&] {
                    TlkMergeResult r = mergeTlk(ReadTlk(base.string()), ReadTlk(ours.string()),
                                                ReadTlk(theirs.string()), MergeSide::None);
                    WriteTlk(r.merged, out.string(), '.');
                }),
                "s");
    fs::remove_all(dir);
    return 0;
}
