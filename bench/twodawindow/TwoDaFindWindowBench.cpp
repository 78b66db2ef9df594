// The find bar over every open tab of the 2DA editor: three sheets of
// 100,000 x 60 and two of 25,000 x 40 (23,000,000 cells, about 5 % of them
// "some text N"), opened as a user opens them:
//   twoda.window.find.every_tab            a regular expression no cell matches: every cell looked at
//   twoda.window.find_count.every_tab      the first match and the count of all of them
//   twoda.window.replace_all.every_tab     every "some text" replaced, one step in each tab
// each with .max_gap, the longest time the event loop waited meanwhile.

#include "TwoDaFindWindowBench.h"

#include "SampleSheet.h"
#include "SheetFindBar.h"
#include "SheetGrid.h"
#include "TwoDaWindowRig.h"
#include "TwoDaDocument.h"
#include "TwoDaWriter.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

int benchFindWindow(const QString& folder)
{
    QStringList paths;
    for (auto [rows, cols] : {std::pair{100000, 60}, std::pair{25000, 40}}) {
        const QString path = folder + QString("/%1x%2.2da").arg(rows).arg(cols);
        Sheet sheet = makeSampleSheet(rows, cols);
        Write2da(sheet, QFile::encodeName(path).toStdString());
        paths << path << path;
    }
    paths << paths.first();
    Window window(folder + "/");
    for (const QString& path : paths) window.open(path);
    auto* bar = window.form->findChild<SheetFindBar*>();
    if (!bar || window.form->TabControl1->count() != 5) {
        std::fprintf(stderr, "the tabs did not open\n");
        return 1;
    }
    bar->Scope->setCurrentIndex(int(FindScope::AllTabs));
    auto run = [&](QToolButton* button, const std::string& name) {
        LoopGaps gaps;
        const double time = gaps.measure([&] { button->defaultAction()->trigger(); });
        print("twoda.window." + name + ".every_tab", time, "s");
        print("twoda.window." + name + ".every_tab.max_gap", gaps.maxGapMs(), "ms", 1);
        std::fprintf(stderr, "%s: %s\n", name.c_str(), bar->Status->text().toUtf8().constData());
    };

    bar->RegularExpression->setChecked(true);
    bar->FindEdit->setText("^[a-z]+_\\d+$");
    run(bar->NextButton, "find");
    bar->RegularExpression->setChecked(false);
    bar->FindEdit->setText("some text");
    run(bar->NextButton, "find_count");
    bar->ReplaceEdit->setText("any text");
    run(bar->ReplaceAllButton, "replace_all");
    for (int tab = 0; tab < 5; ++tab)
        if (!window.form->sheets().GetGrid(std::uint32_t(tab))->document().history().canUndo())
            std::fprintf(stderr, "tab %d was not changed\n", tab);
    return 0;
}
