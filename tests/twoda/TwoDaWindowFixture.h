#pragma once

// The 2DA editor in a main frame, on real temporary files, with scripted
// message boxes and file dialogs.

#include "Edit2daunit.h"
#include "Mainunit.h"
#include "ScriptedDialogs.h"
#include "SheetGrid.h"

#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class TwoDaWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString exeFolder() const { return dir_.path() + "/exe/"; }
    QString dataFolder() const { return dir_.path() + "/data/"; }
    QString settingsPath() const { return exeFolder() + "varnholdstd.conf"; }
    // Writes a file into the data folder (or a folder below it); returns its path.
    QString putFile(const QString& name, const std::string& bytes);
    // A small 2DA file: a header of two columns and rows data rows.
    QString putTable(const QString& name, int rows = 2);
    static std::string fileBytes(const QString& path);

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
    void expectLastBox(const QString& caption, const QString& text, int buttons, MsgIcon icon) const;

    ScriptedDialogs dialogs;
    std::unique_ptr<TMainForm> frame;
    QPointer<TEdit2daForm> form;

private:
    QTemporaryDir dir_;
};
