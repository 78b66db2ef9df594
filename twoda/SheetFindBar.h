#pragma once

#include "SheetFindSession.h"
#include "TextMatcher.h"

#include <QString>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QToolButton;

// The 2DA editor's find bar: the find text, its options and the scope, the
// steps back and forth, what the last step came to, and the replace row.
// It only shows and asks: SheetFindFlow does the work. Enter asks for the
// next match, Shift+Enter for the previous one, Escape closes the bar.
class SheetFindBar : public QWidget {
    Q_OBJECT
public:
    explicit SheetFindBar(QWidget* parent);

    QLineEdit* FindEdit = nullptr;
    QCheckBox* MatchCase = nullptr;
    QCheckBox* WholeCell = nullptr;
    QCheckBox* RegularExpression = nullptr;
    QComboBox* Scope = nullptr;
    QToolButton* PreviousButton = nullptr;
    QToolButton* NextButton = nullptr;
    QLabel* Status = nullptr;
    QToolButton* CloseButton = nullptr;
    QWidget* ReplaceRow = nullptr;
    QLineEdit* ReplaceEdit = nullptr;
    QToolButton* ReplaceButton = nullptr;
    QToolButton* ReplaceAllButton = nullptr;
    // The buttons' actions, which a long loop locks.
    QList<QAction*> actions() const;

    MatchOptions options() const;
    FindScope scope() const;
    // The texts as typed, in UTF-8.
    std::string findText() const;
    std::string replacement() const;

    void showReplaceRow(bool shown);
    bool replaceRowShown() const;
    // What the last step came to; an error in red.
    void setStatus(const QString& text, bool error = false);

signals:
    // The find text or an option changed.
    void queryChanged();
    void scopeChanged();
    void previousRequested();
    void nextRequested();
    void replaceRequested();
    void replaceAllRequested();
    void closeRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
