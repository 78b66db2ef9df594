/*
 * Builds a recent-files menu with one item per file. A file missing from disk is drawn as a greyed
 * label inside an enabled widget action, so it can still be chosen. Choosing an item opens the
 * file if it is there at that moment; otherwise it takes the file off the list and warns through
 * dialogs, which the items hold by reference.
 */
#include "RecentFilesMenu.h"

#include "Dialogs.h"
#include "PlatformTexts.h"
#include "UiText.h"

#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

using namespace platform::text;

void fillRecentFilesMenu(QMenu& menu, const QList<RecentFile>& files, Dialogs& dialogs)
{
    // The menu's previous items go first, so a refill never doubles them.
    menu.clear();
    if (files.isEmpty()) {
        menu.addAction(uiText(kNoRecentFilesText))->setEnabled(false);
        return;
    }
    for (const RecentFile& file : files) {
        // Checked once, when the menu is filled; the click checks again.
        const bool gone = !QFileInfo(file.path).isFile();
        QAction* action = nullptr;
        if (gone) {
            // Greyed but still chosen: a menu's disabled item could not be,
            // and choosing it is how the user takes it off the list.
            auto* item = new QWidgetAction(&menu);
            auto* label = new QLabel(file.path);
            label->setContentsMargins(24, 3, 12, 3);
            QPalette grey = label->palette();
            grey.setColor(QPalette::WindowText, grey.color(QPalette::Disabled, QPalette::WindowText));
            label->setPalette(grey);
            item->setDefaultWidget(label);
            item->setText(file.path);
            menu.addAction(item);
            action = item;
        } else {
            action = menu.addAction(file.path);
        }
        // The item keeps its gone mark as a property, readable later without asking the disk
        // again.
        action->setProperty("quellmoorFileGone", gone);
        QObject::connect(action, &QAction::triggered, &menu, [file, gone, &dialogs] {
            // A file deleted after filling is forgotten here too; one greyed at fill time is
            // forgotten even if it has come back since.
            if (!gone && QFileInfo(file.path).isFile()) {
                file.open();
                return;
            }
            file.forget();
            dialogs.messageBox(uiText(kErrorCaption), uiText(kRecentFileGoneText).arg(file.path), mbOK,
                               MsgIcon::Warning);
        });
    }
}
