#pragma once

#include <QSize>

class QAction;
class QEvent;
class QObject;
class TTlkEditForm;

// The talk table editor's StrRef jump and text search: their controls on
// the tool bar, their keys (Ctrl+G, Ctrl+F, F3, Enter in the boxes), the
// search as a long loop and its result shown for a moment.
class TlkSearchBar {
public:
    explicit TlkSearchBar(TTlkEditForm& form);

    // Adds the controls to the form's tool bar, after its commands.
    void build();
    // Goto StrRef (the "Go" after the StrRef box).
    void gotoStrRef();
    // Find string, from the row after the current one (the "Go" after "Where").
    void find();
    void hideResult();
    // The form's size hint, wide enough for the result as well.
    QSize widenedHint(QSize hint) const;
    // Enter in one of the boxes; true when the event was taken.
    bool takesKey(QObject* watched, QEvent* event);

private:
    TTlkEditForm& form_;
    QAction* resultItem_ = nullptr;
    bool searching_ = false;
};
