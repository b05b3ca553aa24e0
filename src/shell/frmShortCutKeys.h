#pragma once

#include <QWidget>

class FlexGrid;
class QPushButton;

// The shortcut keys window: the common keys of the program's windows and their
// actions, as a fixed list.
class frmShortCutKeys : public QWidget {
    Q_OBJECT
public:
    explicit frmShortCutKeys(QWidget* parent = nullptr);

    // The window caption: the heading over the key and action columns.
    static QString caption();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();

    FlexGrid* flxShortKey = nullptr;
    QPushButton* cmdclose = nullptr;
    bool loaded_ = false;
};

// Paints every odd row (the second, fourth, ...) of the grid white, in every column.
void MSFlexGridColors(FlexGrid* grid);
