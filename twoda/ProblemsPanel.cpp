/*
 * Runs a live lint over one watched document and shows the result. watch subscribes to the
 * document's changes. Each change that touches cells, counts or the read's notes marks the list
 * stale and starts a single-shot timer with zero interval. lintSome then advances the lint one
 * step per timeout and restarts the timer until advance reports it is done; only then are the
 * model and the title filled. Steps are scheduled only while the panel is visible, and showEvent
 * picks up work left while it was hidden.
 */
#include "ProblemsPanel.h"

#include "ProblemListModel.h"
#include "TwoDaDocument.h"
#include "TwoDaLiveLint.h"
#include "TwoDaTexts.h"
#include "UiText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

using namespace twoda::text;

ProblemsPanel::ProblemsPanel(QWidget* parent, const CodePageChoice& codePage)
    : QWidget(parent), codePage_(codePage)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 0, 0, 0);
    title_ = new QLabel(this);
    bar->addWidget(title_, 1);
    hide_ = new QToolButton(this);
    hide_->setText(uiText(kHideProblemsCaption));
    hide_->setToolTip(uiText(kHideProblemsHint));
    hide_->setAutoRaise(true);
    connect(hide_, &QToolButton::clicked, this, &ProblemsPanel::hideRequested);
    bar->addWidget(hide_);
    layout->addLayout(bar);

    model_ = new ProblemListModel(codePage_, this);
    list_ = new QTreeView(this);
    list_->setModel(model_);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->header()->setStretchLastSection(true);
    list_->setColumnWidth(0, 220);
    // Three lines of problems at the least, so that the list never vanishes
    // at the window's smallest.
    list_->setMinimumHeight(list_->fontMetrics().height() * 5);
    connect(list_, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        // The view shows model_ directly, with no sorting or filter between them, so the view's
        // row is the position in problems().
        if (index.isValid()) emit goToProblem(model_->problems()[std::size_t(index.row())]);
    });
    layout->addWidget(list_, 1);

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    // With a zero interval the timeout comes on a later turn of the event loop, so input and
    // painting run between lint steps.
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, &ProblemsPanel::lintSome);
    // The title shows the count from the start, 0 while the model is empty.
    showCount();
}

ProblemsPanel::~ProblemsPanel()
{
    // Drops the subscription on the document before the panel and its lambda go.
    watch(nullptr);
}

void ProblemsPanel::watch(TwoDaDocument* document)
{
    // The same document again keeps the lint's progress and the subscription as they are.
    if (document == document_) return;
    if (document_) document_->changes().unsubscribe(subscription_);
    document_ = document;
    // The old lint and list are cleared before anything of the new document is made, so none of
    // the previous document's problems stay on show.
    lint_.reset();
    notes_ = nullptr;
    model_->setProblems({});
    if (document_) {
        lint_ = std::make_unique<TwoDaLiveLint>(document_->sheet(), document_->readNotes(), options());
        notes_ = document_->readNotes();
        // The lambda uses this panel and document_, which is why the subscription must be dropped
        // before either goes.
        subscription_ = document_->changes().subscribe([this](const DocumentChange& change) {
            // Typing marks the document modified at every key: only a change
            // of the cells, the counts or the notes has the list made again.
            bool changed = change.has(DocumentChange::Counts) || change.lastRow >= change.firstRow;
            // The lint is told which cells or counts changed, so it can relint only what the
            // change touched.
            if (changed) lint_->changed(change);
            // A save may take the read's notes away.
            if (change.has(DocumentChange::Modified) && document_->readNotes() != notes_) {
                notes_ = document_->readNotes();
                lint_->setNotes(notes_);
                changed = true;
            }
            if (!changed) return;
            stale_ = true;
            scheduleLint();
        });
    }
    // Also set when document is nullptr; upToDate still reports true then, because there is no
    // lint.
    stale_ = true;
    showCount();
    scheduleLint();
}

QSize ProblemsPanel::sizeHint() const
{
    // The width is the default one; the height is the title plus eight text lines, so the grid
    // above keeps most of the room.
    return {QWidget::sizeHint().width(), title_->sizeHint().height() + list_->fontMetrics().height() * 8};
}

void ProblemsPanel::codePageChanged()
{
    model_->codePageChanged();
}

bool ProblemsPanel::upToDate() const
{
    // With no document watched there is nothing to catch up with.
    return !lint_ || !stale_;
}

int ProblemsPanel::count() const
{
    return model_->rowCount();
}

void ProblemsPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    scheduleLint();
}

void ProblemsPanel::scheduleLint()
{
    // All three conditions are needed to start the timer. A panel that is hidden when a change
    // comes resumes in showEvent.
    if (lint_ && stale_ && isVisible()) timer_->start();
}

void ProblemsPanel::setOptionsSource(std::function<TwoDaLintOptions()> source)
{
    optionsSource_ = std::move(source);
    optionsChanged();
}

void ProblemsPanel::optionsChanged()
{
    if (!lint_) return;
    lint_->setOptions(options());
    stale_ = true;
    scheduleLint();
}

void ProblemsPanel::lintSome()
{
    if (!lint_ || !stale_) return;
    // Asked again before every step, not only in optionsChanged, because a talk table is good only
    // until the next message runs.
    lint_->setTalkTable(options().talkTable);
    // false means blocks remain. The timer runs again, and the list keeps its older contents until
    // the whole document is linted.
    if (!lint_->advance()) {
        timer_->start();
        return;
    }
    model_->setProblems(lint_->problems());
    stale_ = false;
    showCount();
}

void ProblemsPanel::showCount()
{
    title_->setText(uiText(kProblemsTitle).arg(count()));
}
