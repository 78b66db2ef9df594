/*
 * Connects the find bar to a SheetFindSession over the editor's open tabs. It registers the find
 * keys, turns the bar's signals into steps, replaces and Replace All, and reports the outcome in
 * the bar or in a message box. Each command first passes through ready(), then runs inside a Loop
 * that holds the editor's long loop and hands the session a pump. Bar changes that arrive while
 * the editor is busy only set pending_ and are taken in ended(). A SheetFindHighlight per grid
 * reads shown_ and the session to paint marks.
 */
#include "SheetFindFlow.h"

#include "Edit2daunit.h"
#include "PlatformTexts.h"
#include "SearchErrors.h"
#include "SheetFindBar.h"
#include "SheetFindHighlight.h"
#include "SheetGrid.h"
#include "TwoDaDocument.h"
#include "TwoDaTexts.h"
#include "UiText.h"
#include "WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>

#include <optional>

using namespace platform::text;
using namespace twoda::text;

namespace {

// The command set a search locks. The window names its sets where it uses
// them; this number keeps out of the way of a list of them from 0.
constexpr int kSearchCommands = 1000;

} // namespace

// A command of the bar as a long loop: the editor is busy while it runs.
// Once it lets messages run (after about 15 ms), and only then, the tabs and
// the grids are disabled, the commands locked and the bar says that it
// searches, so that a step of a few milliseconds flickers nothing.
class SheetFindFlow::Loop {
public:
    // The LongLoop scope is held for the whole command, and the focused widget is remembered
    // because disabling the panels can take the focus away.
    explicit Loop(SheetFindFlow& flow)
        : flow_(flow), form_(flow.form_), loop_(flow.form_.loop_), focus_(QApplication::focusWidget())
    {
    }
    ~Loop()
    {
        // A loop that never let messages run changed nothing, so there is nothing to undo.
        if (!frozen_) return;
        form_.Panel1->setEnabled(true);
        form_.Panel2->setEnabled(true);
        // The lock and cursor go before the focus is given back; loop_, declared before them, is
        // released after them when the Loop is destroyed.
        lock_.reset();
        cursor_.reset();
        if (focus_ && focus_->isVisible()) focus_->setFocus();
    }
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    SearchPump pump()
    {
        // The pump captures this, so it serves only work done while the Loop lives, as in run().
        return [this] {
            MessagePump& pump = form_.loop_.pump();
            // The first due call freezes the editor before any message runs, so no click can reach
            // a tab or grid that is still enabled.
            if (!pump.due()) return;
            if (!frozen_) freeze();
            pump.run();
        };
    }

private:
    void freeze()
    {
        frozen_ = true;
        QList<QAction*> locked = flow_.bar_->actions();
        locked << flow_.FindAction << flow_.ReplaceAction << flow_.FindNextAction << flow_.FindPreviousAction
               << form_.ToolButton1 << form_.ToolButton2 << form_.ToolButton3 << form_.ToolButton4 << form_.CloseTab
               << form_.NextTab << form_.PreviousTab;
        if (form_.PasteAction) locked << form_.PasteAction;
        // The set is defined afresh at each freeze, since the paste action may or may not exist.
        form_.lock_.define(kSearchCommands, locked);
        lock_.emplace(form_.lock_, kSearchCommands);
        cursor_.emplace();
        flow_.bar_->setStatus(uiText(kSearchingText));
        // Nothing is typed into a sheet, and no other tab is shown, while
        // the search looks at it.
        form_.Panel1->setEnabled(false);
        form_.Panel2->setEnabled(false);
    }

    SheetFindFlow& flow_;
    TEdit2daForm& form_;
    LongLoop::Scope loop_;
    QPointer<QWidget> focus_;
    std::optional<CommandLock::Scope> lock_;
    std::optional<WaitCursor> cursor_;
    bool frozen_ = false;
};

SheetFindFlow::SheetFindFlow(TEdit2daForm& form)
    : form_(form), bar_(new SheetFindBar(&form)), session_([&form] {
          std::vector<TwoDaDocument*> open;
          for (const auto& d : form.documents_) open.push_back(d.get());
          return open;
      })
{
    // Hidden until Ctrl+F or Ctrl+H; shown_ starts false, so no marks are painted either.
    bar_->hide();
    FindAction = form_.addEditorKey(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { open(false); });
    FindAction->setText(uiText(kFindMenuText));
    ReplaceAction = form_.addEditorKey(QKeySequence(Qt::CTRL | Qt::Key_H), [this] { open(true); });
    ReplaceAction->setText(uiText(kReplaceMenuText));
    FindNextAction = form_.addEditorKey(QKeySequence(Qt::Key_F3), [this] { next(); });
    FindPreviousAction = form_.addEditorKey(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { previous(); });
    connect(bar_, &SheetFindBar::queryChanged, this, &SheetFindFlow::settingsChanged);
    connect(bar_, &SheetFindBar::scopeChanged, this, &SheetFindFlow::settingsChanged);
    connect(bar_, &SheetFindBar::nextRequested, this, &SheetFindFlow::next);
    connect(bar_, &SheetFindBar::previousRequested, this, &SheetFindFlow::previous);
    connect(bar_, &SheetFindBar::replaceRequested, this, &SheetFindFlow::replace);
    connect(bar_, &SheetFindBar::replaceAllRequested, this, &SheetFindFlow::replaceAll);
    connect(bar_, &SheetFindBar::closeRequested, this, &SheetFindFlow::close);
}

SheetFindFlow::~SheetFindFlow() = default;

QList<QAction*> SheetFindFlow::menuActions() const { return {FindAction, ReplaceAction}; }

void SheetFindFlow::gridAdded(SheetGrid& grid)
{
    auto& mark = marks_[&grid];
    // The highlight holds shown_ by reference, so opening and closing the bar turns every grid's
    // marks on and off without touching them.
    mark = std::make_unique<SheetFindHighlight>(session_, grid.document(), shown_);
    grid.addDecoration(mark.get());
    // The grid goes before its document, and the document with its tab.
    TwoDaDocument* document = &grid.document();
    const SheetGrid* key = &grid;
    // The lambda keeps the document and grid addresses by value, as only those are needed once the
    // grid object is gone; forget() drops the session's hold on the document and erase() drops the
    // highlight.
    connect(&grid, &QObject::destroyed, this, [this, document, key] {
        session_.forget(*document);
        marks_.erase(key);
    });
}

void SheetFindFlow::codePageChanged()
{
    // The same find text matches other bytes now.
    settingsChanged();
}

FindOrigin SheetFindFlow::origin()
{
    SheetGrid* grid = form_.currentGrid();
    if (!grid) return {};
    const CellPlace cell{grid->col(), grid->row()};
    const GridRect selected = grid->selection();
    // Without a selection the block is just the current cell, so a Block scope then covers that
    // one cell.
    const CellRect block = selected.isEmpty() ? CellRect{cell.col, cell.row, cell.col, cell.row}
                                              : CellRect{selected.left, selected.top, selected.right, selected.bottom};
    return {&grid->document(), cell, block};
}

void SheetFindFlow::settingsChanged()
{
    // While a command runs, the change waits in pending_ so the session's query and scope are not
    // swapped under the search.
    if (form_.isBusy()) {
        pending_ = true;
        return;
    }
    pending_ = false;
    // Scope goes in before the query; a changed scope clears the session's start, so begin() below
    // restarts from the current cell.
    session_.setScope(bar_->scope());
    takeQuery();
    // Only while the bar is open does a change restart the search from the cursor.
    if (shown_ && form_.currentGrid()) session_.begin(origin());
    repaintMarks();
}

bool SheetFindFlow::takeQuery()
{
    try {
        // On a refused pattern the session is left without a matcher, which ready() reads as
        // nothing to search for.
        session_.setQuery(bar_->findText(), bar_->options(), form_.codePage());
        bar_->setStatus({});
        return true;
    } catch (const PatternError& e) {
        bar_->setStatus(QString::fromUtf8(e.what()), true);
        return false;
    }
}

bool SheetFindFlow::ready()
{
    if (form_.isBusy()) return false;
    // F3 or Shift+F3 with the bar closed opens it first, with the replace row as it last was.
    if (!shown_) open(bar_->replaceRowShown());
    // A change left pending, or a query never taken, is taken now; if the text is still refused,
    // the command stops here.
    if (pending_ || !session_.matcher()) {
        settingsChanged();
        if (!session_.matcher()) return false;
    }
    // An edit in progress is in the sheets before they are searched.
    for (std::uint32_t i = 0; i < form_.sheets_.Count(); ++i) (*form_.sheets_.Grids.get(i))->finishEditing();
    return true;
}

void SheetFindFlow::ended()
{
    // Settings changed while the loop ran are applied only now that it has ended.
    if (pending_) settingsChanged();
}

void SheetFindFlow::open(bool replacing)
{
    if (form_.isBusy()) return;
    bar_->showReplaceRow(replacing);
    bar_->show();
    shown_ = true;
    bar_->FindEdit->setFocus(Qt::ShortcutFocusReason);
    // With the text selected, typing replaces the previous query.
    bar_->FindEdit->selectAll();
    if (pending_) settingsChanged();
    // Whether this restarts at the current cell or keeps the last match is begin()'s choice: it
    // restarts only if the origin moved or the search was never started.
    if (form_.currentGrid()) session_.begin(origin());
    repaintMarks();
}

void SheetFindFlow::close()
{
    bar_->hide();
    shown_ = false;
    // The highlights now read shown_ as false, so this repaint clears the current grid's marks.
    repaintMarks();
    if (SheetGrid* grid = form_.currentGrid())
        grid->setFocus();
    else
        form_.setFocus();
}

void SheetFindFlow::next() { step(SearchDirection::Forward); }

void SheetFindFlow::previous() { step(SearchDirection::Backward); }

template <typename Work>
bool SheetFindFlow::run(Work&& work, Refusal refusal)
{
    try {
        // The Loop lives inside try, so it is destroyed, and the editor unfrozen, before a handler
        // shows a message box.
        Loop loop(*this);
        work(loop.pump());
        return true;
    } catch (const PatternError& e) {
        bar_->setStatus(QString::fromUtf8(e.what()), true);
    } catch (const SearchError& e) {
        // Steps report a refused cell in the bar; the replace commands, which change sheets, use a
        // box.
        if (refusal == Refusal::InABox)
            form_.showError(QString::fromUtf8(e.what()));
        else
            bar_->setStatus(QString::fromUtf8(e.what()), true);
    }
    return false;
}

void SheetFindFlow::step(SearchDirection direction)
{
    if (!ready()) return;
    FindResult result;
    // result is only read when run reports that the work finished without a throw.
    if (run([&](const SearchPump& pump) { result = session_.step(direction, origin(), pump); }, Refusal::InTheBar))
        show(result, direction);
    ended();
}

void SheetFindFlow::replace()
{
    if (!ready()) return;
    FindResult result;
    if (run([&](const SearchPump& pump) { result = session_.replace(bar_->replacement(), origin(), pump); },
            Refusal::InABox))
        show(result, SearchDirection::Forward);
    ended();
}

void SheetFindFlow::replaceAll()
{
    if (!ready()) return;
    ReplaceAllResult result;
    if (run([&](const SearchPump& pump) { result = session_.replaceAll(bar_->replacement(), origin(), pump); },
            Refusal::InABox)) {
        // cells counts the cells changed across the searched tabs, documents the tabs that got at
        // least one edit.
        bar_->setStatus(uiText(kReplacedAllText).arg(result.cells).arg(result.documents));
        repaintMarks();
    }
    ended();
}

void SheetFindFlow::show(const FindResult& result, SearchDirection direction)
{
    // No match: the status says so, and the repaint drops the current mark the session has
    // cleared.
    if (!result.match) {
        bar_->setStatus(uiText(kNoMatchText));
        repaintMarks();
        return;
    }
    showMatch(*result.match);
    // index and total come from the session's numbering; the wrap note follows the direction, so a
    // forward step past the last match reads as wrapped to the start.
    QString text = uiText(kMatchOfText).arg(result.index).arg(result.total);
    if (result.wrapped)
        text += uiText(direction == SearchDirection::Forward ? kWrappedToStartText : kWrappedToEndText);
    bar_->setStatus(text);
}

void SheetFindFlow::showMatch(const FindMatch& match)
{
    int tab = -1;
    for (std::size_t i = 0; i < form_.documents_.size(); ++i)
        if (form_.documents_[i].get() == match.document) tab = int(i);
    // A match in a document with no tab is not shown.
    if (tab < 0) return;
    if (tab != form_.TabControl1->currentIndex()) {
        // The tab shown takes the focus; the bar keeps it when it had it.
        QPointer<QWidget> focus = QApplication::focusWidget();
        form_.TabControl1->setCurrentIndex(tab);
        if (focus && focus->isVisible()) focus->setFocus();
    }
    SheetGrid* grid = form_.currentGrid();
    const Sheet& sheet = grid->sheet();
    const CellPlace place = match.place;
    // A frozen cell never becomes current: it is scrolled to and marked,
    // and stays the bar's current match.
    if (place.col >= sheet.fixedCols() && place.row >= sheet.fixedRows()) grid->setCurrentCell(place.col, place.row);
    grid->scrollCellIntoView(place.col, place.row);
    // The origin after the move is told to the session; begin() restarts a search whenever the
    // origin differs from the one it last kept.
    session_.shown(origin());
    repaintMarks();
}

void SheetFindFlow::repaintMarks()
{
    // Only the current grid is visible, so only it is redrawn; other grids paint their marks when
    // shown.
    if (SheetGrid* grid = form_.currentGrid()) grid->decorationsChanged();
}
