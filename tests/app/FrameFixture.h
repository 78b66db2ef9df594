#pragma once

// The main frame as the program starts it, on real temporary files, with
// scripted message boxes and file dialogs (also for errors that escape a
// handler), and a way to restart it: the base of every window test.

#include "Mainunit.h"
#include "ScriptedDialogs.h"
#include "TestFiles.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Texts in test output as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class TEdit2daForm;
class TTlkEditForm;

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString exeFolder() const { return dir_.path() + "/exe/"; }
    QString dataFolder() const { return dir_.path() + "/data/"; }
    QString settingsPath() const { return exeFolder() + "varnholdstd.conf"; }
    // XDG_STATE_HOME and XDG_DATA_HOME while the test runs.
    QString stateFolder() const { return dir_.path() + "/state"; }
    QString recoveryFolder() const { return stateFolder() + "/quellmoor-toolkit/recovery/"; }
    QString recentlyUsedFile() const { return dir_.path() + "/share/recently-used.xbel"; }
    // Makes the frame; a frame already running goes first, its windows
    // with it, as when the program ends and starts again.
    void startFrame();
    // Writes a file into the data folder (or a folder below it); returns its path.
    QString putFile(const QString& name, const std::string& bytes);
    static std::string fileBytes(const QString& path) { return readBytes(path); }

    // The code page menu's item of that usual name, triggered as a click does.
    void chooseCodePage(std::string_view displayName);
    // The checked items of the code page menu, by their texts.
    QStringList checkedCodePages() const;

    // The open editor of each kind, nullptr when there is none.
    TTlkEditForm* tlkEditor() const;
    TEdit2daForm* twoDaEditor() const;

    // The last message box shown, checked in full.
    void expectLastBox(const QString& caption, const QString& text, int buttons, MsgIcon icon) const;

    ScriptedDialogs dialogs;
    std::unique_ptr<TMainForm> frame;

private:
    QTemporaryDir dir_;
};
