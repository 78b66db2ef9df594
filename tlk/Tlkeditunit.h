#pragma once

#include "EditorWindow.h"
#include "TlkDocument.h"
#include "TlkGridModel.h"

#include <QString>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTimer;
class QToolBar;
class QToolButton;
class StringGrid;
class TTERForm;
class TlkAppendFlow;
class TlkDiskFollow;
class TlkLinks;
class TlkRowCommands;
class TlkSearchBar;
struct TlkRecord;
struct TlkReadPoints;

// The talk table editor: one talk table document shown as a grid of four
// columns, one row per StrRef, with the document's life cycle (new, open,
// save, save as, close). The row commands, the StrRef jump with the search,
// and the append are jobs of their own (TlkRowCommands, TlkSearchBar,
// TlkAppendFlow) on the same window.
class TTlkEditForm : public EditorWindow {
    Q_OBJECT
public:
    explicit TTlkEditForm(EditorHost& host);
    ~TTlkEditForm() override;

    // The document's state, as the window's.
    bool Modified() const { return doc_.modified(); }
    bool OpenedFromFile() const { return doc_.openedFromFile(); }
    QString FileName() const;
    const TlkDocument& document() const { return doc_; }

    // Components.
    QToolBar* ToolBar1 = nullptr;
    QAction* tbNewFile = nullptr;
    QAction* tbOpenFile = nullptr;
    QAction* tbAppendFile = nullptr;
    QAction* tbSave = nullptr;
    QAction* tbSaveAs = nullptr;
    QAction* tbAddRow = nullptr;
    QAction* tbEditRow = nullptr;
    QAction* tbClearRow = nullptr;
    QLineEdit* Edit1 = nullptr;      // Goto StrRef
    QToolButton* SpeedButton1 = nullptr;
    QLineEdit* Edit2 = nullptr;      // Find string
    QComboBox* ComboBox1 = nullptr;  // where to search
    QToolButton* SpeedButton2 = nullptr;
    QLabel* Label6 = nullptr;        // find result
    QTimer* Timer1 = nullptr;
    StringGrid* StringGrid1 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;        // "modified"
    QLabel* ProgressLabel = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QAction* ReplaceAction = nullptr; // Ctrl+H: the Replace dialog

    // Handlers.
    void tbNewFileClick();
    void tbOpenFileClick();
    void tbSaveClick();
    void tbSaveAsClick();
    void tbAddRowClick();
    void tbEditRowClick();
    void tbClearRowClick();
    void tbAppendFileClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Timer1Timer();
    // Asked before the window closes, also when the frame closes; false refuses.
    bool FormCloseQuery();
    void FormClose();
    bool StringGrid1SelectCell(int col, int row);

    // Beyond the editor's own commands: takes the last change back or makes
    // it again, and copies the selected rows as tab-separated lines of
    // StrRef, text, sound reference and duration.
    void undo();
    void redo();
    void copyRows();

    void FormatTitle();

    bool mayClose() override;
    void codePageChanged() override;
    // The first talk table opens as Open opens it (after the same question
    // about a modified table); the editor holds one, so the others are named.
    void openFiles(const QStringList& paths) override;
    std::vector<EditorDocument> documents() override;
    std::optional<std::uint64_t> openRestored(RecoveryContents contents, const std::string& file) override;
    TlkDiskFollow& diskFollow() { return *follow_; }
    TalkTableEnd* talkTableEnd() override;
    // Opens path as Open does once its dialog is answered, after the same
    // question about a modified table.
    void openFile(const QString& path);
    // For tests and platforms whose locale differs: the duration texts' separator.
    void setDecimalSeparator(char sep);
    char decimalSeparator() const { return sep_; }
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TlkAppendFlow;
    friend class TlkDiskFollow;
    friend class TlkLinks;
    friend class TlkRowCommands;
    friend class TlkSearchBar;
    friend class TlkReplaceDialog;
    // The sets of commands the long loops lock: the file and row commands
    // (open, append, a search), and those a save locks (Edit Row and Clear
    // Row stay).
    enum CommandSet { FileAndRowCommands, SaveCommands };
    // Open and append: a long loop with the file and row commands locked;
    // however it ends, they are unlocked and the progress display hidden.
    class LockedFileLoop {
    public:
        explicit LockedFileLoop(TTlkEditForm& form)
            : form_(form), loop_(form.loop_), lock_(form.lock_, FileAndRowCommands)
        {
        }
        ~LockedFileLoop() { form_.hideProgress(); }
        LockedFileLoop(const LockedFileLoop&) = delete;
        LockedFileLoop& operator=(const LockedFileLoop&) = delete;

    private:
        TTlkEditForm& form_;
        LongLoop::Scope loop_;
        CommandLock::Scope lock_;
    };

    void buildToolBar();
    void buildPanel();
    void refreshHistoryActions();
    // The document's changes as the window shows them.
    void documentChanged(const DocumentChange& change);
    // After undo or redo: the row of the step is selected.
    void showStepRow(int entry);
    // Reading a file lets messages run between its large reads.
    TlkReadPoints pumpingReadPoints();
    // The same, with the progress of the entries' checks shown.
    TlkReadPoints readingPoints();
    // Save As; true only when the table was written.
    bool saveAs();
    // For New and Open: asks about a modified table; false when the user
    // cancelled, or chose to save and the save did not happen.
    bool mayDiscardTable();
    // New; false when it did not happen.
    bool newTable();
    // Reads path into the table New has just made; a failure is shown.
    void readFile(const QString& path);
    // Writes the table; shows the failure and returns false when it fails.
    bool writeTable(const QString& path);
    void selectRow(int row);
    // The entry of the current row, or -1.
    std::int64_t currentEntry() const;
    QString rowText(int row) const;

    TlkDocument doc_;
    char sep_ = '.';
    std::unique_ptr<TlkGridModel> model_;
    std::unique_ptr<TlkRowCommands> rows_;
    std::unique_ptr<TlkSearchBar> search_;
    std::unique_ptr<TlkAppendFlow> append_;
    std::unique_ptr<TlkDiskFollow> follow_;
    TlkLinks* links_ = nullptr; // the links from 2DA cells to the entries
    QString lastSaveAsName_;
    QString openDialogFolder_; // where the open dialog started last
};

// The window made by the frame's EditTlk action.
extern TTlkEditForm* TlkEditForm;
