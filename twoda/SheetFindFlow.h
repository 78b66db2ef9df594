#pragma once

#include "SheetFindSession.h"

#include <QList>
#include <QObject>

#include <map>
#include <memory>

class QAction;
class SheetFindBar;
class SheetFindHighlight;
class SheetGrid;
class TEdit2daForm;

// The 2DA editor's find and replace: the find bar under the command strip,
// its keys (Ctrl+F, Ctrl+H, F3, Shift+F3; Enter, Shift+Enter and Escape in
// the bar), the marks on the grids, and the steps of a SheetFindSession run
// in the editor's long loop, so that a search of every tab or a Replace All
// lets the window's messages run.
class SheetFindFlow : public QObject {
    Q_OBJECT
public:
    explicit SheetFindFlow(TEdit2daForm& form);
    ~SheetFindFlow() override;

    SheetFindBar* bar() const { return bar_; }
    // Find and Replace, for the grid's menu.
    QList<QAction*> menuActions() const;
    // A tab's grid was made: it shows the marks, and its document is let go
    // of when it goes.
    void gridAdded(SheetGrid& grid);
    void codePageChanged();

    // Ctrl+F (without the replace row) and Ctrl+H (with it).
    void open(bool replacing);
    void close();
    void next();
    void previous();
    void replace();
    void replaceAll();

    QAction* FindAction = nullptr;
    QAction* ReplaceAction = nullptr;
    QAction* FindNextAction = nullptr;
    QAction* FindPreviousAction = nullptr;

private:
    class Loop;
    FindOrigin origin();
    // The bar's scope, text and options to the session (the reason a text
    // is refused shown in the bar); while a loop runs, once it has ended.
    void settingsChanged();
    bool takeQuery();
    // Before a command of the bar: opens it, takes what changed, ends an
    // edit in progress; false when there is nothing to search for.
    bool ready();
    void ended();
    // Runs a command in the long loop with the pump it passes to work. A
    // refused find text or replacement is said in the bar, a refused cell
    // or a search stopped where refusal says; false then.
    enum class Refusal { InTheBar, InABox };
    template <typename Work>
    bool run(Work&& work, Refusal refusal);
    void step(SearchDirection direction);
    void show(const FindResult& result, SearchDirection direction);
    void showMatch(const FindMatch& match);
    void repaintMarks();

    TEdit2daForm& form_;
    SheetFindBar* bar_;
    SheetFindSession session_;
    std::map<const SheetGrid*, std::unique_ptr<SheetFindHighlight>> marks_;
    bool shown_ = false;
    // The bar changed while a loop ran, or the session has not taken it yet.
    bool pending_ = true;
};
