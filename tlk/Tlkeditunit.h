#pragma once

#include "ChildEditor.h"
#include "CodePage.h"
#include "LongLoop.h"
#include "TlkHistory.h"
#include "TlkDocument.h"
#include "TlkGridModel.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class Dialogs;
class QAction;
class QComboBox;
class QKeySequence;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTimer;
class QToolBar;
class QToolButton;
class StringGrid;
class EditorHost;
class TTERForm;
struct TlkRecord;
struct TlkReadPoints;

// The talk table editor: one talk table shown as a grid of four columns, one
// row per StrRef, with the document's life cycle (new, open, save, save as,
// close), the row commands, the StrRef jump, the search and the append.
class TTlkEditForm : public QWidget, public ChildEditor {
    Q_OBJECT
public:
    explicit TTlkEditForm(EditorHost& host);
    ~TTlkEditForm() override;

    // Document state.
    bool Modified = false;
    bool OpenedFromFile = false;
    QString FileName;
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

    // Beyond the Part's commands: takes the last change back or makes it
    // again, and copies the selected rows as tab-separated lines of StrRef,
    // text, sound reference and duration.
    void undo();
    void redo();
    void copyRows();
    QAction* UndoAction = nullptr;
    QAction* RedoAction = nullptr;
    QAction* CopyAction = nullptr;
    const TlkHistory& history() const { return history_; }

    // Enables or disables the first count tool bar items.
    void SetToolbarItemsEnabled(int count, bool enabled);
    void FormatTitle();

    // A long loop (open, save, append, search) is running.
    bool isBusy() const override { return loop_.isBusy(); }
    // A close asked for during a long loop: target is closed once it ends.
    void holdCloseUntilLoopEnds(QWidget* target) override;
    bool mayClose() override;
    void codePageChanged() override;
    // Opens path as Open does once its dialog is answered, after the same
    // question about a modified table.
    void openFile(const QString& path);
    // For tests and platforms whose locale differs: the duration texts' separator.
    void setDecimalSeparator(char sep);
    char decimalSeparator() const { return sep_; }
    const CodePage& codePage() const { return *codePage_; }
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class LockedFileLoop;
    void buildToolBar();
    // A key that reaches this editor while the focus is in it.
    void buildHistoryAndClipboard();
    void refreshHistoryActions();
    // A change made: kept in the history, the document marked modified.
    void changed(TlkStep step);
    // After undo or redo: the grid shows the document, the row of the step
    // is selected.
    void showStep(const TlkStep& step);
    // Ctrl+G and Ctrl+F: into the box, its text selected for typing over.
    void focusBox(QLineEdit* box);
    void buildPanel();
    void setModified();
    // Reading a file lets messages run between its large reads.
    TlkReadPoints pumpingReadPoints();
    // Save As; true only when the table was written (false when the dialog
    // was cancelled or the write failed).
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
    // After the document changed its row count.
    void documentReset();
    void showProgress(const QString& caption, int maximum, bool resetPosition);
    void hideProgress();
    void selectRow(int row);
    // The current row when it is an entry row, else -1.
    int entryRow() const;
    // Shows why no entry can be added to a full table; true when full.
    bool refuseWhenFull();
    TlkRecord recordOf(const TTERForm& form) const;
    QString rowText(int row) const;

    EditorHost& host_;
    Dialogs& dialogs_;
    TlkDocument doc_;
    const CodePage* codePage_;
    char sep_ = '.';
    std::unique_ptr<TlkGridModel> model_;
    LongLoop loop_;
    TlkHistory history_;
    QList<QAction*> toolbarItems_;
    QString lastSaveAsName_;
    // FileName is a file the user chose (opened or saved as), not the
    // "new.tlk" that New makes up.
    bool fileNameChosen_ = false;
    QAction* label6Item_ = nullptr;
    bool searching_ = false;
    QString openDialogFolder_; // where the open dialog started last
};

// The window made by the frame's EditTlk action.
extern TTlkEditForm* TlkEditForm;
