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

    // What the reader left out of the tab's file: its lines and whether the
    // text after a NUL byte. A save over that file would drop it, so the
    // first one asks; once the user agreed, the loss is forgotten.
    struct PartNotRead {
        std::size_t lines = 0;
        bool afterNul = false;
        QString path; // the file that still holds it
        bool any() const { return lines > 0 || afterNul; }
    };
    const PartNotRead& partNotRead() const { return partNotRead_; }
    void setPartNotRead(PartNotRead part) { partNotRead_ = std::move(part); }

private:
    Sheet sheet_;
    SheetGridModel model_;
    SheetHistory history_;
    QString path_;
    PartNotRead partNotRead_;
};
