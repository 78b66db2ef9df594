#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QToolButton;
class TLMDSpinEdit;

// The 2DA editor's command strip: the command list with "Do it!", and the
// freezing of the header row and of left columns. It only builds and lays
// out its controls; the window handles them.
class SheetCommandStrip : public QWidget {
    Q_OBJECT
public:
    explicit SheetCommandStrip(QWidget* parent);

    QComboBox* ComboBox1 = nullptr;
    QToolButton* SpeedButton2 = nullptr; // "Do it!"
    QCheckBox* chkFixateHeader = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* Bevel2 = nullptr;
    TLMDSpinEdit* seFixateColumns = nullptr;
    QLabel* Label2 = nullptr;

signals:
    // A press of any mouse button on "Fixate Header", or Space while it has
    // the focus; the box's tick is the window's to set.
    void fixateHeaderPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
