/*
 * Makes, hands out and destroys the sheet grids held in Grids. AddGrid gives each new grid the
 * same look and options, keeps it hidden and appends it. GetGrid and DeleteGrid look grids up by
 * index and report a wrong index in an error box instead of throwing.
 */
#include "_2daclassunit.h"

#include "PlatformTexts.h"
#include "Dialogs.h"
#include "SheetGrid.h"
#include "TwoDaTexts.h"

#include "UiText.h"

#include <QLayout>

using namespace platform::text;
using namespace twoda::text;

T2da::T2da(Dialogs& dialogs, const CodePage& codePage)
    : dialogs_(dialogs), codePage_(&codePage)
{
}

SheetGrid* T2da::AddGrid(QWidget* panel)
{
    // A full container makes no grid and shows no message; the caller gets nullptr.
    if (Grids.full()) return nullptr;
    auto* grid = new SheetGrid(panel, *codePage_);
    grid->setFrameShape(QFrame::NoFrame);
    grid->setCellColor(QColor(255, 255, 232)); // 15269887
    grid->setDefaultColWidth(100);
    grid->setDefaultRowHeight(18);
    // Range selection is the one option beyond the sheet settings: a block
    // of cells is selected for copying; commands still act on the current cell.
    grid->setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goDrawFocusSelected |
                     goColSizing | goEditing | goTabs | goThumbTracking | goRangeSelect);
    // The grid stays hidden until its tab is shown.
    grid->hide();
    if (panel->layout()) panel->layout()->addWidget(grid);
    Grids.add(grid);
    return grid;
}

SheetGrid* T2da::GetGrid(std::uint32_t index)
{
    if (std::optional<SheetGrid*> grid = Grids.get(index)) return *grid;
    dialogs_.messageBox(uiText(kErrorCaption), uiText(kGetGridIndexText), mbOK, MsgIcon::Error);
    return nullptr;
}

void T2da::DeleteGrid(std::uint32_t index)
{
    std::optional<SheetGrid*> grid = Grids.remove(index);
    if (!grid) {
        dialogs_.messageBox(uiText(kErrorCaption), uiText(kDeleteGridIndexText), mbOK, MsgIcon::Error);
        return;
    }
    // The slot is removed before the delete, so Grids never holds the destroyed pointer.
    delete *grid;
}
