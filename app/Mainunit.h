#pragma once

#include "EditorHost.h"
#include "IniFile.h"

#include <QMainWindow>
#include <QString>

class CodePage;
class Dialogs;
class QAction;
class QActionGroup;
class QMdiArea;
class QMenu;
class QStatusBar;
class QToolBar;

// The main frame: an MDI frame with the menu, tool bar and status bar, the
// actions that open the two editors (one window of each kind at a time), the
// code page both editors show texts in, and the settings file with the
// editors' initial folders and the code page.
class TMainForm : public QMainWindow, public EditorHost {
    Q_OBJECT
public:
    // exeFolder: the executable's folder with its trailing "/"; the settings
    // file lives there.
    TMainForm(Dialogs& dialogs, const QString& exeFolder, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Members the editors use.
    IniFile Settings;
    QString TlkInitialDirectory;
    QString _2daInitialDirectory;
    QAction* Exit = nullptr;
    QAction* EditTlk = nullptr;
    QAction* Edit2da = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    Dialogs& dialogs() const override { return dialogs_; }
    QString initialFolder(EditorKind kind) const override;
    void storeInitialFolder(EditorKind kind, const QString& folder) override;
    void editorClosed(EditorKind kind) override;
    void setWaitCursor(bool wait) override;
    void showStatus(const QString& text) override;
    const CodePage& codePage() const override { return *codePage_; }
    // Shows the open editors' texts through page from now on and writes it
    // to the settings file; a failed write is shown, the page applies anyway.
    void setCodePage(const CodePage& page);
    QMdiArea* mdiArea() const { return mdiArea_; }
    // Writes a key of section "settings" at once; the in-memory folder has
    // been set by the caller. Throws IniWriteError.
    void writeSetting(const QString& key, const QString& value);

    void ExitExecute();
    void EditTlkExecute();
    void Edit2daExecute();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void LoadSettings(const QString& exeFolder);
    void buildMenu();
    void updateWindowMenu();
    void buildCodePageMenu();
    void checkCodePageItem();

    Dialogs& dialogs_;
    QString exeFolder_;
    QMdiArea* mdiArea_ = nullptr;
    QMenu* N7 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QAction* nextChild_ = nullptr; // Ctrl+Tab and Ctrl+F6
    const CodePage* codePage_;
    QMenu* codePageMenu_ = nullptr;
    QActionGroup* codePageItems_ = nullptr;
};

// The frame's single instance.
extern TMainForm* MainForm;
