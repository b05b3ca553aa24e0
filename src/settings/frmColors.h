#pragma once

#include "core/ui/GridColours.h"

#include <QWidget>

#include <array>

class QComboBox;
class QPushButton;
class QTableWidget;

// "Set Form Colors": the text, back and grid-line colours of the item grids of
// the 26 window entries (GridColours). The three pickers cpText, cpBack and
// cpGrid open the colour dialog; they, "Set for All" and "Set All Defaults"
// change a working copy that only Apply and OK write, all entries at once.
// Apply and OK need the Save right of the menu the window acts under.
class frmColors : public QWidget {
    Q_OBJECT
public:
    explicit frmColors(QWidget* parent = nullptr);

    // A picker's new colour (0 text, 1 back, 2 grid), as the colour dialog gives it.
    void setPickerColour(int picker, quint32 colour);
    bool CmdApply_Click();
    void cmdOK_Click();
    void cmdForAll_Click();
    void CmdDefault_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void sbShowColors(int entry);
    void sbPreview();

    QComboBox* cboInvoice = nullptr;
    std::array<QPushButton*, 3> pickers{};
    QPushButton* CmdApply = nullptr;
    QTableWidget* flxPreview = nullptr;
    std::array<GridColours::Colours, 26> copy_{};
    GridColours::Colours shown_;
};
