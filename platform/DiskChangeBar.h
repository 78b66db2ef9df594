#pragma once

#include <QFrame>

#include <cstdint>
#include <functional>
#include <map>

class QLabel;
class QPushButton;

// The bar above a grid that says a document's file was changed by another
// program while the document holds changes of its own: "Reload (lose my
// changes)" or "Keep mine". It remembers the offer for each document until
// it is answered, and shows the one of the document on screen.
class DiskChangeBar : public QFrame {
    Q_OBJECT
public:
    // reload: the user chose to take the file as it is now.
    DiskChangeBar(QWidget* parent, std::function<void(std::uint64_t serial)> reload);

    // The document's file changed; name: the file's name, as shown.
    void offer(std::uint64_t serial, const QString& name);
    // The offer is answered or gone (the document reloaded, saved or closed).
    void withdraw(std::uint64_t serial);
    // Shows the offer of the document on screen, if it has one.
    void showFor(std::uint64_t serial);
    bool offered(std::uint64_t serial) const { return offers_.count(serial) > 0; }

    QLabel* text = nullptr;
    QPushButton* reloadButton = nullptr;
    QPushButton* keepButton = nullptr;

private:
    std::function<void(std::uint64_t)> reload_;
    std::map<std::uint64_t, QString> offers_;
    std::uint64_t shown_ = 0;
};
