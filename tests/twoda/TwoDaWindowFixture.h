#pragma once

// The 2DA editor in a main frame, on real temporary files, with scripted
// message boxes and file dialogs.

#include "Edit2daunit.h"
#include "FrameFixture.h"
#include "SheetGrid.h"
#include "TwoDaDocument.h"

#include <QPointer>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

class TwoDaWindowTest : public FrameTest {
protected:
    // The frame with the 2DA editor open.
    void SetUp() override;

    // A small 2DA file: a header of two columns and rows data rows.
    QString putTable(const QString& name, int rows = 2);

    // Open through the editor, the dialog answering these files.
    void open(const QStringList& paths);
    // Types text into the current cell of the current tab, as a user does,
    // and leaves the cell's editor with Enter.
    void typeIntoCurrentCell(const QString& text);
    SheetGrid* grid() { return form->currentGrid(); }
    SheetGrid* gridAt(int index) { return *form->sheets().Grids.get(std::uint32_t(index)); }
    QStringList captions() const;
    // Which grids are visible, by index.
    QList<int> visibleGrids();
    bool stripsShown() const;
    // Closes the editor's MDI window; true when it closed and was freed.
    bool closeEditor();

    QPointer<TEdit2daForm> form;
};
