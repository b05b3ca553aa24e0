#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QEvent;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QWidget;

// The keys of the stock report windows, one filter configured per control.
// The window hands it every key its own controls receive (before they do);
// a key is found on the control it was pressed on, or on the configured
// control holding it (a pick list's edit box, a date picker's text).
//
// - Enter moves on as Tab does (once, or twice), or sends the focus straight
//   to a control (a control that cannot take it is passed over: nothing
//   happens), or runs an action. A date picker first reads a date typed into
//   it; one it refuses keeps the focus there. Only Enter moves on: the
//   digit 9 is a character like any other.
// - F2 runs an action (the product list, emptying the product box).
// - Tab may run an action that sends the focus on (a tab strip's); when it
//   answers false the Tab moves on as everywhere.
// - The product box may take typed letters in capitals, and turn a product
//   code into the product's name as the focus leaves it.
// - Esc presses the window's Close button (its cancel button), or runs an
//   action (closing the window); a pick list's open list and a date being
//   typed take their own Esc first.
// - Every key may go to sbKeyNavigate first (the product master's F5 and
//   quote keys).
// Keys no rule names pass on to the control.
class StockReportKeys : public QObject {
    Q_OBJECT
public:
    explicit StockReportKeys(QWidget* window);

    StockReportKeys& enterTabs(QWidget* control, int times = 1);
    StockReportKeys& enterFocus(QWidget* control, QWidget* target);
    StockReportKeys& enterRuns(QWidget* control, std::function<void()> action);
    StockReportKeys& f2Runs(QWidget* control, std::function<void()> action);
    StockReportKeys& tabRuns(QWidget* control, std::function<bool()> action);
    StockReportKeys& productBox(QLineEdit* box, bool upperCase, bool codeToName);
    StockReportKeys& escPresses(QPushButton* closeButton);
    StockReportKeys& escRuns(std::function<void()> action);
    StockReportKeys& navigateKeys();

    // True when the key was handled (the control does not see it).
    bool handle(QObject* watched, QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Rule {
        std::function<void()> enter;
        std::function<void()> f2;
        std::function<bool()> tab;
    };
    QWidget* controlOf(QObject* watched) const;
    bool handleKey(QWidget* target, QKeyEvent* key);

    QWidget* window_;
    QHash<QWidget*, Rule> rules_;
    QPointer<QLineEdit> productBox_;
    bool upperCase_ = false;
    bool codeToName_ = false;
    QPointer<QPushButton> closeButton_;
    std::function<void()> escape_;
    bool navigate_ = false;
};
