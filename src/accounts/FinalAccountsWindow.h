#pragma once

#include "core/ui/ControlTypes.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

class ClosingStockBox;
class FrmReport;
class QVBoxLayout;

// What the two final-accounts windows (frmRptBS, frmRptPL) share: the Summary
// and Detail options, the closing-stock box, Show (or Generate) and Close, how
// they are laid out and tabbed under the window's dates, Esc and Enter, the
// load, their messages, the Show right their Show and Calculate buttons ask,
// date pickers kept inside the financial period, Calculate, and the report
// window a statement opens in.
//
// `FinalAccountsWindow` also makes their shared controls (the Summary and Detail options, the
// closing-stock box, Show and Close: `makeControls`, with each window's texts), lays them out under the
// window's dates with one tab order (`layOut`), loads the window (`Form_Load`: keys, Summary, the window's
// `setDates`, centring, its `loaded`), answers Esc and Enter, and opens a statement's report window with
// the company's name, address and page caption (`openReport`).
class FinalAccountsWindow : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE void Form_Load();
    // Show (Generate) and Calculate: need the Show right of the window's menu id.
    virtual void cmdShow_Click() = 0;
    virtual void cmdCalculate_Click() = 0;

protected:
    using QWidget::QWidget;

    // The window's own texts of the shared controls.
    struct Texts {
        QString summaryTip;
        QString detailTip;
        QString closingBoxTip;
        QString closingCaption;
        QString calculateTip;
        QString showCaption;
        QString showTip;
    };
    // optSummary, optDetails, the closing-stock box, cmdShow and cmdTB (Close),
    // wired to Show, Calculate and close.
    void makeControls(const Texts& texts);
    // Under the dates the window put into `outer`: the options, the closing
    // stock and the buttons; the tab order runs from `dates` down to Close.
    void layOut(QVBoxLayout* outer, const QList<QWidget*>& dates);

    // The window's dates as it opens, and what it does once loaded.
    virtual void setDates() = 0;
    virtual void loaded() = 0;
    void showEvent(QShowEvent* e) override;

    // The message, after the mouse pointer is back to normal.
    void message(const QString& text, const QString& title, int icon);
    // The Show right of the window's menu id; without it, says so and false.
    bool holdsShowRight();
    // Calculate: with the Show right, the closing stock valued afresh as on `to`.
    void calculateClosingStock(const QDate& to);
    // Before Show: a statement as on `to` never goes without its closing stock.
    // A figure the user typed, or one calculated as on `to`, stands; otherwise
    // (none yet, or calculated for another day) it is calculated first, as
    // Calculate does.
    void closingStockForShow(const QDate& to);
    // A new report window for a statement: its report (id, text width), paper,
    // the company's name and address and the page caption (captionBack; with
    // bold, the address and caption bold). The rows are the caller's.
    FrmReport& openReport(int reportId, int textWidth, const QString& caption, int captionBack, bool bold = false);

    ClosingStockBox* closing_ = nullptr;
    QRadioButton* optSummary = nullptr;
    QRadioButton* optDetails = nullptr;
    QPushButton* cmdShow = nullptr;
    QPushButton* cmdTB = nullptr;
    // Enter moves on from these (as Tab would not from a picker).
    QList<QWidget*> enterMovesOn_;

private:
    void onKey(int& code, int shift);
    bool loaded_ = false;
};
