// Recovery files and reloads on large documents, each figure the median of
// five runs beside the reads and writes they are measured against:
//   twoda.open.100000x60, twoda.write.100000x60     the 2DA reader and writer
//   recovery.snapshot.2da.100000x60   the copy taken on the window's thread
//   recovery.write.2da.100000x60      writing the recovery file (worker thread)
//   recovery.restore.2da.100000x60    reading it back into a document
//   reload.2da.100000x60              the file read again into the open
//                                     document, its view put back
//   tlk.open.1000000                  a talk table document read
//   recovery.snapshot.tlk.1000000_with_1000_edits, recovery.write...,
//   recovery.restore...               the same for a talk table with 1,000
//                                     entries edited; the first write also
//                                     makes the file's digest
//                                     (recovery.write_first...)
// Figures only; nothing here fails on a time.

#include "ProcessStats.h"
#include "RecoveryFile.h"
#include "SampleSheet.h"
#include "SampleTlk.h"
#include "TlkDocument.h"
#include "TlkRecovery.h"
#include "TlkStep.h"
#include "TwoDaDocument.h"
#include "TwoDaRecovery.h"
#include "TwoDaWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

void print(const std::string& name, double seconds) { printFigure(name, seconds * 1000, "ms", 1); }

void twoDa(const fs::path& dir)
{
    const std::string name = "100000x60";
    const std::string file = (dir / "sample.2da").string();
    {
        Sheet sample = makeSampleSheet(100000, 60);
        Write2da(sample, file);
    }
    print("twoda.open." + name, medianOfFive([&] { TwoDaDocument().read(file); }));
    TwoDaDocument document;
    document.read(file);
    const std::string copy = (dir / "copy.2da").string();
    print("twoda.write." + name, medianOfFive([&] { Write2da(document.sheet(), copy); }));
    document.sheet().setCell(3, 500, "edited");
    document.markModified();

    const std::string recovery = (dir / "sheet.qmrecovery").string();
    print("recovery.snapshot.2da." + name, medianOfFive([&] { TwoDaRecoverySnapshot snapshot(document); }));
    TwoDaRecoverySnapshot snapshot(document);
    print("recovery.write.2da." + name, medianOfFive([&] { snapshot.write(recovery, 0); }));
    print("recovery.restore.2da." + name, medianOfFive([&] { restoreTwoDa(readRecoveryFile(recovery), recovery); }));

    // As the editor reloads a tab: the view kept, the file read again into
    // the same document, the view put back where it fits.
    document.sheet().setFixedCols(2);
    document.sheet().setCurrentCell(5, 50000);
    print("reload.2da." + name, medianOfFive([&] {
              const int fixedRows = document.sheet().fixedRows(), fixedCols = document.sheet().fixedCols();
              const int col = document.sheet().col(), row = document.sheet().row();
              document.read(file);
              Sheet& fresh = document.sheet();
              fresh.setFixedRows(std::min(fixedRows, fresh.rowCount() - 1));
              fresh.setFixedCols(std::min(fixedCols, fresh.colCount() - 1));
              fresh.setCurrentCell(std::clamp(col, fresh.fixedCols(), fresh.colCount() - 1),
                                   std::clamp(row, fresh.fixedRows(), fresh.rowCount() - 1));
          }));
}

void talkTable(const fs::path& dir)
{
    const std::string name = "1000000_with_1000_edits";
    const std::string file = (dir / "sample.tlk").string();
    writeSampleTlk(file, 1000000);
    print("tlk.open.1000000", medianOfFive([&] { TlkDocument().read(file); }));
    TlkDocument document;
    document.read(file);
    for (std::uint32_t k = 0; k < 1000; ++k) {
        const std::uint32_t entry = k * 997;
        TlkRecorder recorder(document.table(), "Edit", entry);
        recorder.setRecord(entry, {"edited text " + std::to_string(k), "vo_" + std::to_string(k), "1.5"});
        document.record(recorder.finish());
    }
    const std::string recovery = (dir / "table.qmrecovery").string();
    print("recovery.snapshot.tlk." + name, medianOfFive([&] { TlkRecoverySnapshot snapshot(document); }));
    TlkRecoverySnapshot snapshot(document);
    auto start = Clock::now();
    snapshot.write(recovery, 0);
    print("recovery.write_first.tlk." + name, secondsSince(start));
    print("recovery.write.tlk." + name, medianOfFive([&] { snapshot.write(recovery, 0); }));
    printFigure("recovery.size.tlk." + name, double(fs::file_size(recovery)) / 1024, "KB", 1);
    print("recovery.restore.tlk." + name, medianOfFive([&] {
              TlkDocument restored;
              restoreTlk(readRecoveryFile(recovery), recovery, restored);
          }));
}

} // namespace

int main()
{
    const fs::path dir = fs::temp_directory_path() / ("qm_recovery_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    twoDa(dir);
    talkTable(dir);
    fs::remove_all(dir);
    return 0;
}
