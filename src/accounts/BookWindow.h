#pragma once

#include "core/ui/ControlTypes.h"
#include "reports/ReportCaller.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QBoxLayout;

// What the book windows that ask for a period (the cash and bank book
// frmCashBook, the day book frmDBook) share: the frame Frame1, the From and To
// pickers (Enter moves on, a date is kept in the financial period), Show and
// Close with their row, the tab order, the load, the Show right, the period
// check, and the show itself (the busy pointer, and a book that could not be
// read says so). Each window adds its own choices and books.
class BookWindow : public QWidget, public ReportCaller {
    Q_OBJECT
public:
    Q_INVOKABLE void Form_Load();
    virtual void cmdShow_Click() = 0;
    void cmdshow_Click() override { cmdShow_Click(); }

    QGroupBox* Frame1 = nullptr;
    DatePicker* dtpFrom = nullptr;
    DatePicker* dtpTo = nullptr;
    QPushButton* cmdShow = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    // Frame1 (untitled), made with the window.
    explicit BookWindow(QWidget* parent);

    // dtpFrom and dtpTo in `parent`, with their tips.
    void makeDates(QWidget* parent, const QString& fromTip, const QString& toTip);
    // cmdShow and cmdClose, wired.
    void makeButtons();
    // The window's layout: `criteria` above the buttons' row; the tab order
    // follows `order`, then Show and Close.
    void layOut(QBoxLayout* outer, QList<QWidget*> order);

    // The window's own load (its lists and choices); the period follows it:
    // from the start of the financial period to today (kept in the period).
    virtual void loadChoices() {}
    void showEvent(QShowEvent* e) override;

    // The message, after the mouse pointer is back to normal.
    void message(const QString& text);
    // The Show right of the window's menu id; without it, says so and false.
    bool holdsShowRight();
    // From after To: says so, the focus to From, false.
    bool periodInOrder();
    // Builds and shows a book under the busy pointer; a failure is shown and
    // no short book is left on screen.
    void showing(const std::function<void()>& show);

private:
    bool loaded_ = false;
};
