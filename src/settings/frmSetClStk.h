#pragma once

#include <QWidget>

#include <array>

class QPushButton;
class QRadioButton;

// "Closing Stock Settings": the closing-stock mode alone (CSTOCK, "A"
// automatic, "M" manual). Loading creates the row with "A" when it is missing.
// Choosing a mode lights Apply; Ok stores and closes, Apply stores and stays,
// Cancel and Esc close without storing. Ok and Apply need the Save right of the
// menu the window acts under; a failed store keeps the window open and Apply lit.
// The buttons form the array cmdSet (0 Ok, 1 Cancel, 2 Apply), the options
// optClStk (0 Automatic, 1 Manual); elements carry their index in "Index".
class frmSetClStk : public QWidget {
    Q_OBJECT
public:
    explicit frmSetClStk(QWidget* parent = nullptr);

    void cmdSet_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void load();
    bool sbSave();

    std::array<QRadioButton*, 2> optClStk{};
    std::array<QPushButton*, 3> cmdSet{};
};
