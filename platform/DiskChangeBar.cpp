/*
 * A warm-coloured bar with a label and two buttons. It keeps one pending offer per document serial
 * and shows the offer of the serial last passed to showFor. Answering either button withdraws the
 * shown offer; Reload then also calls the reload callback with that serial.
 */
#include "DiskChangeBar.h"

#include "PlatformTexts.h"
#include "UiText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace platform::text;

DiskChangeBar::DiskChangeBar(QWidget* parent, std::function<void(std::uint64_t serial)> reload)
    : QFrame(parent), reload_(std::move(reload))
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    setAutoFillBackground(true);
    QPalette warm = palette();
    warm.setColor(QPalette::Window, QColor(255, 240, 200));
    warm.setColor(QPalette::WindowText, Qt::black);
    setPalette(warm);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    text = new QLabel(this);
    text->setWordWrap(true);
    layout->addWidget(text, 1);
    reloadButton = new QPushButton(uiText(kReloadLoseMineText), this);
    keepButton = new QPushButton(uiText(kKeepMineText), this);
    layout->addWidget(reloadButton);
    layout->addWidget(keepButton);
    connect(reloadButton, &QPushButton::clicked, this, [this] {
        // The serial is copied before withdraw, and the bar hides before the reload callback runs.
        const std::uint64_t serial = shown_;
        withdraw(serial);
        reload_(serial);
    });
    // Keep mine only drops the offer; the document keeps its changes.
    connect(keepButton, &QPushButton::clicked, this, [this] { withdraw(shown_); });
    // Starts hidden until an offer is shown.
    hide();
}

void DiskChangeBar::offer(std::uint64_t serial, const QString& name)
{
    offers_[serial] = name;
    // Makes the offered document the one shown, so the bar appears at once.
    showFor(serial);
}

void DiskChangeBar::withdraw(std::uint64_t serial)
{
    offers_.erase(serial);
    // Withdrawing the shown document's offer finds nothing and hides the bar; other documents
    // leave the bar as it is.
    if (serial == shown_) showFor(serial);
}

void DiskChangeBar::showFor(std::uint64_t serial)
{
    // Recorded even when there is no offer, so a later withdraw or offer for this serial keeps the
    // bar in step.
    shown_ = serial;
    auto it = offers_.find(serial);
    if (it == offers_.end()) {
        hide();
        return;
    }
    text->setText(uiText(kChangedOnDiskText).arg(it->second));
    show();
}
