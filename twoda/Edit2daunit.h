#pragma once

#include "EditorWindow.h"
#include "_2daclassunit.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QTabBar;
class QToolBar;
class QToolButton;
class SheetCommandStrip;
class SheetDiskFollow;
class ProblemsPanel;
class SheetCompareFlow;
class SheetEditCommands;
class SheetFindFlow;
class SheetGrid;
class SheetLinks;
class StringGrid;
class TLMDSpinEdit;
class TwoDaDocument;

// The 2DA editor: any number of 2DA documents, one tab each, the current
// tab's sheet shown as an editable grid, with the commands of the command
// strip and the freezing of the header row and of left columns, the
// everyday table work (SheetEditCommands) and the current tab's problems
// under the grid (ProblemsPanel). The window owns the documents it shows;
// each grid is a view of one.
class TEdit2daForm : public EditorWindow {
    Q_OBJECT
public:
    explicit TEdit2daForm(EditorHost& host);
    ~TEdit2daForm() override;

    // Components.
    QToolBar* ToolBar1 = nullptr;
    QAction* ToolButton1 = nullptr; // New
    QAction* ToolButton2 = nullptr; // Open
    QAction* ToolButton3 = nullptr; // Save
    QAction* ToolButton4 = nullptr; // Save As
    SheetCommandStrip* Panel3 = nullptr; // command strip
    QComboBox* ComboBox1 = nullptr;
    QToolButton* SpeedButton2 = nullptr; // "Do it!"
    QCheckBox* chkFixateHeader = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* Bevel2 = nullptr;
    TLMDSpinEdit* seFixateColumns = nullptr;
    QLabel* Label2 = nullptr;
    QWidget* Panel1 = nullptr; // tab strip
    QTabBar* TabControl1 = nullptr;
    QToolButton* SpeedButton1 = nullptr; // "X"
    QFrame* Panel2 = nullptr;            // the sheets' parent
    QAction* CloseTab = nullptr;
    QAction* NextTab = nullptr;
    QAction* PreviousTab = nullptr;
    QAction* NextDifference = nullptr;     // F8
    QAction* PreviousDifference = nullptr; // Shift+F8

    // Handlers.
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton4Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void TabControl1Changing();
    void TabControl1Change();
    void chkFixateHeaderMouseDown();
    void seFixateColumnsChange();
    void FormClose();
    // Appends a document, a hidden grid showing it and a tab with this
    // caption, and makes the tab current; nullptr (nothing added) when the
    // container is full.
    SheetGrid* AddTab(const QString& caption, std::unique_ptr<TwoDaDocument> document);
    // Marks the document of the grid that raised it modified.
    void GridSetEditText(StringGrid* sender, int col, int row, const QString& text);

    // Files from the frame: each as Open opens it, those that cannot be
    // read named together in one message.
    void openFiles(const QStringList& paths) override;

    // Takes back the current tab's last change, or makes it again.
    void undo();
    void redo();
    // The selected block to the clipboard as tab-separated lines; a block
    // from the clipboard with its top-left corner at the current cell.
    void copyBlock();
    void pasteBlock();

    // The sheet container and the current tab's grid (nullptr: no tab).
    T2da& sheets() { return sheets_; }
    SheetGrid* currentGrid();
    // The everyday table work's commands, and the problems panel.
    SheetEditCommands& editCommands() { return *edits_; }
    ProblemsPanel& problemsPanel() { return *problems_; }
    bool mayClose() override { return closeAllTabs(); }
    void codePageChanged() override;
    std::vector<EditorDocument> documents() override;
    std::optional<std::uint64_t> openRestored(RecoveryContents contents, const std::string& file) override;
    // The grid of the tab whose document has this serial, or nullptr.
    SheetGrid* gridOf(std::uint64_t serial);
    SheetDiskFollow& diskFollow() { return *follow_; }
    SheetsEnd* sheetsEnd() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class SheetDiskFollow;
    friend class SheetLinks;
    friend class SheetCompareFlow;
    friend class SheetEditCommands;
    friend class SheetFindFlow;
    enum class SaveResult { Saved, Cancelled, Failed };
    enum class OpenFailure { StopsTheOpen, IsListed };
    void buildToolBar();
    void buildTabStrip();
    // Save and Save As of the current tab.
    SaveResult save();
    SaveResult saveAs();
    // Writes the grid's document to path; on failure says so and keeps the
    // tab's mark.
    bool writeSheet(SheetGrid& grid, const QString& path);
    // Before a save over the file a tab was opened from, when its reading
    // left a part of it out: asks whether to drop that part; false when not.
    bool mayDropPartNotRead(SheetGrid& grid, const QString& path);
    // What a file that cannot be read does to the rest of an open: the
    // Open dialog's stops it there, the frame's tries every file and lists
    // the failures in one message.
    void openEach(const QStringList& paths, OpenFailure onFailure);
    // Reads one file into a new tab; the reason when it could not be read
    // (no tab is added then), else a null text.
    QString openFile(const QString& path);
    // Closes the current tab, asking first when it is modified; false when
    // the tab stays (its save failed or was cancelled).
    bool closeCurrentTab();
    // The question about a modified current tab; false when it must stay.
    bool mayCloseCurrentTab();
    void removeCurrentTab();
    bool closeAllTabs();
    // The tab's name: the file-name part of the document's path, "new.2da"
    // for a new sheet.
    QString fileNameOf(SheetGrid& grid) const;
    void refreshCaption(SheetGrid* grid);
    int indexOf(const SheetGrid* grid) const;
    // Shows the current tab's grid, focused, with the freeze controls in line.
    void showCurrentGrid();
    void syncFreezeControls(SheetGrid& grid);
    void setStripsVisible(bool visible);
    void refuseTooManyTabs(const QStringList& notOpened);
    void switchTab(int step);
    // Names the history's next steps in the actions' texts.
    void refreshHistoryActions();

    T2da sheets_;
    // The documents of the tabs, in tab order; grid i shows document i.
    std::vector<std::unique_ptr<TwoDaDocument>> documents_;
    QAction* panel3Item_ = nullptr;
    // Tab changes made by the window itself raise no tab-switch handlers.
    bool quietTabs_ = false;
    QString openDialogFolder_; // set once, when the window is made
    std::unique_ptr<SheetDiskFollow> follow_;
    SheetLinks* links_ = nullptr; // the StrRef cells' links to the talk table
    std::unique_ptr<SheetCompareFlow> compare_;
    // The everyday table work, and the problems of the current tab under the grid.
    ProblemsPanel* problems_ = nullptr;
    std::unique_ptr<SheetEditCommands> edits_;
    // Find and replace; goes first, while the documents are still there.
    std::unique_ptr<SheetFindFlow> find_;
};

// The window made by the frame's Edit2da action.
extern TEdit2daForm* Edit2daForm;
