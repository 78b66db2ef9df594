#pragma once

#include "TextMatcher.h"
#include "TlkSearchReplace.h"

#include <QDialog>

#include <optional>
#include <string_view>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TTlkEditForm;

// The talk table editor's Replace dialog (Ctrl+H), beside its Find box: the
// find text and its options, the field searched (the text or the sound
// reference), Find Next from the current row with wrap-around, Replace (the
// current row when it matches, then the next match) and Replace All as one
// step of the table's history. The searches run in the editor's long loop;
// a replacement refused stops before anything changes, in a box that names
// the entry. It stays open beside the window until closed (Escape).
class TlkReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit TlkReplaceDialog(TTlkEditForm& form);
    // Shows the editor's dialog, made on first use, with its find text
    // selected.
    static TlkReplaceDialog* open(TTlkEditForm& form);

    QLineEdit* FindEdit = nullptr;
    QLineEdit* ReplaceEdit = nullptr;
    QCheckBox* MatchCase = nullptr;
    QCheckBox* WholeText = nullptr;
    QCheckBox* RegularExpression = nullptr;
    QComboBox* Field = nullptr;
    QPushButton* FindNextButton = nullptr;
    QPushButton* ReplaceButton = nullptr;
    QPushButton* ReplaceAllButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QLabel* Status = nullptr;

    void findNext();
    void replace();
    void replaceAll();

private:
    TlkField field() const;
    // The find text compiled; nothing when it is refused (the reason shown).
    std::optional<TextMatcher> matcher();
    void setStatus(const QString& text, bool error = false);
    // Runs work in the editor's long loop, its progress shown under caption
    // once it lets messages run. A refused pattern is said in the dialog, a
    // refused entry in a box; false then.
    template <typename Work>
    bool run(std::string_view caption, Work&& work);

    TTlkEditForm& form_;
};
