#pragma once

#include "TwoDaLint.h"

#include "TwoDaProblem.h"

#include <QWidget>

#include <functional>
#include <memory>

class CodePageChoice;
class ProblemListModel;
class QLabel;
class QTimer;
class QToolButton;
class QTreeView;
class TwoDaDocument;
class TwoDaLiveLint;
struct TwoDaReadNotes;

// The 2DA editor's panel under the grid that lists the problems of the
// current tab's document as it is edited (see TwoDaLiveLint), with the
// read's own notes kept from the open. Its title holds the count. After each
// change it lints a block of rows per turn of the event loop, so that the
// window never waits on it, and shows the list once the lint has caught up;
// while hidden it does nothing. A double click on a problem asks to go to
// its cell or line.
class ProblemsPanel : public QWidget {
    Q_OBJECT
public:
    ProblemsPanel(QWidget* parent, const CodePageChoice& codePage);
    ~ProblemsPanel() override;

    // Lints this document from now on (nullptr: none), which must outlive
    // the watch: a document goes only after watch(nullptr).
    void watch(TwoDaDocument* document);
    // Where the lint's options come from (the StrRef columns marked, the
    // talk table open), asked afresh before each block of rows: a talk table
    // is good only until the next message runs.
    void setOptionsSource(std::function<TwoDaLintOptions()> source);
    // The options changed (a mark, the talk table or its entries): the
    // document is linted again.
    void optionsChanged();
    // The messages shown again through the code page chosen now.
    void codePageChanged();

    // Whether the list shows the document as it is: the lint has caught up
    // with the last change.
    bool upToDate() const;
    int count() const;
    QLabel* title() const { return title_; }
    QTreeView* list() const { return list_; }
    QToolButton* hideButton() const { return hide_; }
    // A few lines of problems: the grid above takes the room there is.
    QSize sizeHint() const override;

signals:
    // A double click on a problem.
    void goToProblem(const TwoDaProblem& problem);
    // The panel's own button asks to hide it.
    void hideRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // One block of rows; the list and the title once the lint has caught up.
    void lintSome();
    void scheduleLint();
    void showCount();

    TwoDaLintOptions options() const { return optionsSource_ ? optionsSource_() : TwoDaLintOptions{}; }

    const CodePageChoice& codePage_;
    std::function<TwoDaLintOptions()> optionsSource_;
    TwoDaDocument* document_ = nullptr;
    int subscription_ = 0;
    std::unique_ptr<TwoDaLiveLint> lint_;
    const TwoDaReadNotes* notes_ = nullptr;
    // A change is not yet in the list shown.
    bool stale_ = false;
    ProblemListModel* model_ = nullptr;
    QLabel* title_ = nullptr;
    QToolButton* hide_ = nullptr;
    QTreeView* list_ = nullptr;
    QTimer* timer_ = nullptr;
};
