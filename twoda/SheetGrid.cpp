#include "SheetGrid.h"

#include "PathParts.h"
#include "TwoDaTexts.h"
#include "UiText.h"

using namespace twoda::text;

SheetGrid::SheetGrid(QWidget* parent, const CodePage& codePage)
    : StringGrid(parent), model_(sheet_, codePage)
{
    setModel(&model_);
}

QString SheetGrid::fileName() const
{
    if (path_.isEmpty()) return uiText(kNewSheetName);
    return fileNameOf(path_);
}
