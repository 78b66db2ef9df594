#pragma once

#include "StrRefLinks.h"
#include "TlkStrRefTable.h"

#include <QList>
#include <QObject>

#include <optional>

class QAction;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TTlkEditForm;

// The talk table editor's end of the links between the cells of 2DA
// columns that hold StrRefs and its entries: the table as the 2DA editor
// reads it, the entry shown when the 2DA editor asks, "Copy StrRef"
// (Ctrl+Shift+C), and "Find uses" (Shift+F12) with its list of the cells
// that use the selected entry, each a way to its cell through the frame.
class TlkLinks : public QObject, public TalkTableEnd {
    Q_OBJECT
public:
    explicit TlkLinks(TTlkEditForm& form);

    // The list of uses, below the grid; hidden until the first Find uses.
    QWidget* usesPanel() const { return panel_; }
    // The grid's right-click items.
    QList<QAction*> menuActions() const { return {copyStrRef_, findUses_}; }

    // The selected entry's StrRef to the clipboard.
    void copyStrRef();
    // Lists the cells of the open 2DA tabs, in columns marked as holding
    // StrRefs, that hold the selected entry's StrRef. A long loop: window
    // messages run between rows, the 2DA tabs keep their shape meanwhile.
    void findUses();

    const TalkTableEntries& talkTableEntries() const override;
    ChangeNotifier& talkTableChanges() override;
    bool showEntry(std::uint32_t strRef) override;

private:
    void goToUse(const QTreeWidgetItem& item);

    TTlkEditForm& form_;
    QAction* copyStrRef_;
    QAction* findUses_;
    QWidget* panel_;
    QLabel* title_;
    QTreeWidget* list_;
    // The table with the window's decimal separator, which tests may set.
    mutable std::optional<TlkStrRefTable> entries_;
    mutable char entriesSeparator_ = 0;
};
