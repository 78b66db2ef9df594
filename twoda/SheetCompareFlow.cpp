#include "SheetCompareFlow.h"

#include "Dialogs.h"
#include "Edit2daunit.h"
#include "ErrorDisplay.h"
#include "PathParts.h"
#include "SheetCompareView.h"
#include "SheetGrid.h"
#include "TwoDaDocument.h"
#include "TwoDaReader.h"
#include "TwoDaTexts.h"
#include "UiText.h"
#include "WaitCursor.h"

#include <QAction>
#include <QFile>

#include <chrono>
#include <future>

using namespace twoda::text;

SheetCompareFlow::SheetCompareFlow(TEdit2daForm& form)
    : form_(form)
{
    action_ = new QAction(uiText(kCompareWithFileCaption), &form_);
    action_->setCheckable(true);
    QObject::connect(action_, &QAction::triggered, &form_, [this] { compareOrDrop(); });
    form_.NextDifference = form_.addEditorKey(QKeySequence(Qt::Key_F8), [this] { step(true); });
    form_.PreviousDifference = form_.addEditorKey(QKeySequence(Qt::SHIFT | Qt::Key_F8), [this] { step(false); });
}

QAction* SheetCompareFlow::menuAction()
{
    SheetGrid* grid = form_.currentGrid();
    action_->setChecked(grid && grid->comparison());
    return action_;
}

void SheetCompareFlow::compareOrDrop()
{
    SheetGrid* grid = form_.currentGrid();
    if (form_.isBusy() || !grid) return;
    if (const SheetCompareView* shown = grid->comparison()) {
        const QString name = shown->otherName();
        grid->dropComparison();
        form_.host_.showStatus(uiText(kComparisonDroppedText).arg(name));
        return;
    }
    FileDialogRequest request;
    request.title = uiText(kCompareDialogTitle);
    request.filter = uiText(kTwoDaFilter);
    request.defaultExt = uiText(kTwoDaDefaultExt);
    const std::string& own = grid->document().path();
    request.folder = own.empty() ? form_.host_.initialFolder(EditorKind::TwoDa)
                                 : folderOf(QFile::decodeName(QByteArray::fromStdString(own)));
    const QStringList chosen = form_.dialogs_.openFiles(request);
    if (chosen.isEmpty()) return;
    const QString path = chosen.first();
    const QString name = fileNameOf(path);
    // Edits in place end first: the comparison is of the sheet as it is.
    grid->finishEditing();
    std::unique_ptr<SheetComparison> comparison;
    {
        LongLoop::Scope loop(form_.loop_);
        WaitCursor wait;
        grid->setEnabled(false);
        try {
            Sheet other;
            // A comparison with part of a file would show what is missing
            // as deleted: a file that cannot be read whole is refused.
            if (const std::optional<TwoDaLeftOut> leftOut =
                    Read2daWhole(localPath(path), other, [this] { form_.loop_.pump().pump(); })) {
                grid->setEnabled(true);
                form_.showError(uiText(kCompareNotWholeText).arg(name, QString::fromStdString(leftOut->description())));
                return;
            }
            // The diff of a large sheet takes longer than a window may wait
            // (0.4 s for 100,000 rows of 60 cells): it runs beside the
            // window's messages. The sheet cannot change meanwhile: the
            // loop holds the editor's commands and the grid takes no input.
            const Sheet& shown = grid->sheet();
            auto work = std::async(std::launch::async, [&other, &shown] {
                return std::make_unique<SheetComparison>(std::move(other), shown);
            });
            while (work.wait_for(std::chrono::milliseconds(15)) != std::future_status::ready) form_.loop_.pump().run();
            comparison = work.get();
        } catch (const std::exception& e) {
            grid->setEnabled(true);
            form_.showError(exceptionText(e));
            return;
        }
        grid->setEnabled(true);
    }
    // The tab may have gone while messages ran.
    if (grid != form_.currentGrid()) return;
    grid->compareWith(std::move(comparison), name);
    grid->setFocus();
    form_.host_.showStatus(grid->comparison()->summary());
}

void SheetCompareFlow::step(bool forward)
{
    SheetGrid* grid = form_.currentGrid();
    if (form_.isBusy() || !grid) return;
    const SheetCompareView* shown = grid->comparison();
    if (!shown) {
        form_.host_.showStatus(uiText(kNoComparisonText));
        return;
    }
    const int firstCol = std::max(1, grid->sheet().fixedCols());
    const std::optional<SheetComparison::Stop> stop =
        shown->comparison().step({grid->col(), grid->row()}, forward, firstCol);
    if (!stop) {
        form_.host_.showStatus(uiText(kNoDifferenceText).arg(shown->otherName()));
        return;
    }
    grid->setCurrentCell(stop->place.col, stop->place.row);
    form_.host_.showStatus(stop->wrapped ? uiText(forward ? kDifferencesFromStartText : kDifferencesFromEndText)
                                         : QString());
}
