#pragma once

#include <QString>
#include <QStringList>

// Buttons of a message box; combine them with |. messageBox returns one.
enum MsgButton { mbOK = 1, mbCancel = 2, mbYes = 4, mbNo = 8 };
// Not a button: combined with the buttons, closing the box without one
// (Escape, the window's close) answers mbCancel although the box offers no
// Cancel, so a question whose No discards work can tell the two apart.
inline constexpr int mbClosedIsCancel = 0x100;
// Not a button: No is the default button (Enter presses it), for a question
// whose Yes loses something.
inline constexpr int mbDefaultNo = 0x200;
// The buttons a box shows, without its options.
inline int shownButtons(int buttons) { return buttons & (mbOK | mbCancel | mbYes | mbNo); }
enum class MsgIcon { None, Error, Question, Warning, Information };

struct FileDialogRequest {
    QString title;
    // Description|pattern pairs: "Tlk files (*.tlk)|*.tlk|All files (*.*)|*.*".
    QString filter;
    QString folder;   // starting folder
    QString fileName; // preset file name (may be a full path)
    QString defaultExt; // added to a typed name that has no extension
    bool multiSelect = false;
    bool confirmOverwrite = false;
};

// The one way windows talk to the user with message boxes and file dialogs,
// so that tests can answer them (ScriptedDialogs).
class Dialogs {
public:
    virtual ~Dialogs();
    // Returns the button pressed. Closing the box without a button gives
    // mbCancel when Cancel is offered or mbClosedIsCancel given, else mbNo
    // when No is offered, else mbOK.
    // details: a longer text the box offers on request (empty: none).
    virtual int messageBox(const QString& caption, const QString& text, int buttons, MsgIcon icon,
                           const QString& details = QString()) = 0;
    // A box whose buttons are choices named by the caller, in their order;
    // returns the index of the one pressed. Closing the box without one
    // answers the last choice, which must be the one that changes nothing.
    virtual int choose(const QString& caption, const QString& text, const QStringList& choices, MsgIcon icon,
                       const QString& details = QString()) = 0;
    // The chosen files, in the dialog's order; empty when cancelled.
    virtual QStringList openFiles(const FileDialogRequest& request) = 0;
    // The chosen path; empty when cancelled.
    virtual QString saveFile(const FileDialogRequest& request) = 0;
};

// What closing a box with these buttons answers.
int closedBoxAnswer(int buttons);
