#pragma once

#include "EditorHost.h"
#include "FileKind.h"
#include "IniFile.h"
#include "RecoveryFile.h"

#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class CodePage;
class Dialogs;
class QAction;
class QActionGroup;
class QDragEnterEvent;
class QDropEvent;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;
class QToolBar;
class EditorWindow;
class RecoveryKeeper;
class FrameLinks;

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
    QStringList recentFiles(EditorKind kind) const override;
    void noteRecentFile(EditorKind kind, const QString& path) override;
    void forgetRecentFile(EditorKind kind, const QString& path) override;
    // The recovery files of the run's modified documents.
    RecoveryKeeper& recovery() { return *recovery_; }
    StrRefLinks& strRefLinks() override;
    const CodePage& codePage() const override { return *codePage_; }
    // Shows the open editors' texts through page from now on and writes it
    // to the settings file; a failed write is shown, the page applies anyway.
    void setCodePage(const CodePage& page);
    QMdiArea* mdiArea() const { return mdiArea_; }
    // Writes a key of section "settings" at once. Throws IniWriteError.
    void writeSetting(const QString& key, const QString& value);

    void ExitExecute();
    void EditTlkExecute();
    void Edit2daExecute();

    // Hands each file to the editor of its kind (its openFiles), making
    // the editors that are not open; files of neither kind, and folders, are
    // named in a message.
    void openFiles(const QStringList& paths);
    // The program's arguments: files, relative ones taken from the current
    // folder.
    void openArguments(const QStringList& arguments);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Files dropped on the frame open as openFiles does.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void LoadSettings(const QString& exeFolder);
    void buildMenu();
    void updateWindowMenu();
    void buildCodePageMenu();
    void fillRecentMenu();
    // Starts keeping recovery files and, once the frame is up, offers those
    // of runs that ended without closing.
    void startRecovery();
    void checkCodePageItem();
    bool anyEditorBusy() const;
    // Puts an editor's window into the frame at its designed size.
    QMdiSubWindow* addEditorWindow(QWidget* form, QSize designed);
    void placeEditorWindow(QMdiSubWindow* sub);
    // One kind of editor the frame holds: its action, how it is made, the
    // files it opens and its window while it is open. The frame knows its
    // editors by this registry only.
    struct EditorSlot {
        EditorKind kind;
        FileKind files;
        RecoveryKind recovered;     // the kind of its recovery files
        std::string_view recentKey; // of its recent files in the settings file
        std::string_view mimeType;  // of its files in the desktop's recently-used list
        QAction* action;
        std::function<EditorWindow*()> make;
        std::function<QSize(EditorWindow&)> designedSize;
        QPointer<EditorWindow> window;
    };
    void registerEditors();
    EditorSlot& editorSlot(EditorKind kind);
    const EditorSlot& editorSlot(EditorKind kind) const;
    EditorWindow* openEditor(EditorKind kind);
    // The editor of a kind, made when it is not open, brought to the front.
    EditorWindow* editorFor(EditorKind kind);

    Dialogs& dialogs_;
    QString exeFolder_;
    QMdiArea* mdiArea_ = nullptr;
    QMenu* N7 = nullptr;
    QMenu* recentMenu_ = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QAction* nextChild_ = nullptr; // Ctrl+Tab and Ctrl+F6
    const CodePage* codePage_;
    QMenu* codePageMenu_ = nullptr;
    QActionGroup* codePageItems_ = nullptr;
    std::vector<EditorSlot> editors_;
    std::unique_ptr<RecoveryKeeper> recovery_;
    std::unique_ptr<FrameLinks> links_;
};

// The frame's single instance.
extern TMainForm* MainForm;
