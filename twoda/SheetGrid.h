#pragma once

#include "Sheet.h"
#include "SheetHistory.h"
#include "SheetGridModel.h"
#include "StringGrid.h"

#include <QString>

class CodePage;

// The grid of one 2DA tab: it holds the tab's sheet (the only owner of its
// counts, frozen counts, current cell and modified flag) and the full path
// of the tab's file.
class SheetGrid : public StringGrid {
    Q_OBJECT
public:
    SheetGrid(QWidget* parent, const CodePage& codePage);

    Sheet& sheet() { return sheet_; }
    const Sheet& sheet() const { return sheet_; }
    SheetGridModel& sheetModel() { return model_; }
    // The tab's own history of changes; it goes with the tab.
    SheetHistory& history() { return history_; }

    // The file the tab was opened from or last saved to; empty for a new
    // sheet.
    const QString& path() const { return path_; }
    void setPath(const QString& path) { path_ = path; }
    // The tab's name: the file-name part of the path, "new.2da" for a new sheet.
    QString fileName() const;

private:
    Sheet sheet_;
    SheetGridModel model_;
    SheetHistory history_;
    QString path_;
};
