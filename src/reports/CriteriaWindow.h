#pragma once

#include "core/ui/ControlTypes.h"
#include "platform/MsgBox.h"

#include <QWidget>

#include <functional>
#include <initializer_list>
#include <tuple>
#include <utility>

class QGridLayout;
class QHBoxLayout;

// The frame of a report's criteria window: its object name and caption, a
// window that deletes itself on close, a load that runs once (when first
// shown), messages titled with the caption, and the pieces every criteria
// window lays out alike (the button row under the frames, the frames and rows
// stacked, the tab order as one chain). The window makes its own controls in
// its own order and keeps its own Show, Print and Export, each checking its
// right as it runs.
//
// With `watchKeys` the window sees keys before its controls (the
// application's filter, taken off again as the window goes): Enter moves on
// and Esc clicks the close button, as `CriteriaControls::windowKey` does; a
// window with other keys overrides `eventFilter`.
//
// The report criteria windows stand on `reports/CriteriaWindow` (a `QWidget`), as the voucher windows
// stand on their entry frame: the window passes its object name and caption, makes its own controls in its
// own order and keeps its own Show, Print and Export (each checking its right with
// `RightsHook::windowHoldsButton` as it runs).
class CriteriaWindow : public QWidget {
    Q_OBJECT
public:
    CriteriaWindow(const char* name, const QString& caption, QWidget* parent);
    ~CriteriaWindow() override;

    // Fills the window's lists and first values; runs once, when the window
    // is first shown.
    Q_INVOKABLE void Form_Load();

    // The Show and Close buttons and the free period's From and To pickers of
    // the windows that have them under these names (none in the others); the
    // window makes the buttons, periodFrame the pickers.
    QPushButton* cmdShow = nullptr;
    QPushButton* cmdClose = nullptr;
    DatePicker* dtpPeriodFrom = nullptr;
    DatePicker* dtpPeriodTo = nullptr;

    // The voucher number choice on its page: the options optVNoAll "All" and
    // optVNoSingle "Single", and beside the second the digits box `boxName`
    // of up to 9 digits, in a grid whose third row takes the space left.
    struct NumberChoice {
        QRadioButton* all;
        QRadioButton* single;
        QLineEdit* box;
        QGridLayout* grid;
    };
    static NumberChoice numberChoice(QWidget* page, const char* boxName, const QString& allTip,
                                     const QString& singleTip, const QString& boxTip);

    // The stock lists' product options in a grid on `frame`: optAll "All"
    // (when asked for) on top, then optGroup "Select Group" with the group
    // list `groupList` and optProduct "Select Product" with the box
    // txtProduct and its Browse button cmdBrowse "F2" (the product row above
    // the group row when `productFirst`).
    struct ProductOptions {
        QRadioButton* all = nullptr;
        QRadioButton* group = nullptr;
        QRadioButton* product = nullptr;
        QLineEdit* box = nullptr;
        QPushButton* browse = nullptr;
        BCombo* groups = nullptr;
        QGridLayout* grid = nullptr;
        // The controls in that order, for std::tie into the window's members.
        auto pieces() const { return std::tuple(all, group, product, box, browse, groups); }
    };
    static ProductOptions productOptions(QWidget* frame, const char* groupList, const QString& groupTip, bool withAll,
                                         bool productFirst = false);

protected:
    virtual void load() = 0;
    // Whether the window has loaded (or is loading).
    bool loaded() const { return loaded_; }
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // An information box (or one with the MsgBox icon `icon`) titled with the
    // window's caption (the pointer back to normal).
    void message(const QString& text, int icon = MsgBox::Information);
    // Runs `step`; a failure is shown in that box (with `icon`, titled
    // `title` when given) and the window goes on. False when the step failed.
    bool attempt(const std::function<void()>& step, int icon = MsgBox::Information, const QString& title = {});
    // Whether the login holds the window's button right `right` ('H' Show,
    // 'P' Print) as the button runs; without it the no-right message.
    bool holdsButton(QChar right);
    // A choice refused: the message, then the focus back on `focus` (when
    // given and enabled).
    void refuse(const QString& text, QWidget* focus);
    // The product options read before a stock list: with `product` chosen a
    // product must be typed ("Enter a product"), with `group` a group chosen
    // ("Select a group"); else refused. True when the choice stands.
    bool productChosen(const QAbstractButton* product, QLineEdit* box, const QAbstractButton* group, BCombo* groups);
    // Enter (a key code) while the focus is on one of `controls` or inside it:
    // the key taken and Tab sent in its place. True when taken.
    static bool enterMovesOn(int& code, std::initializer_list<QWidget*> controls);
    // Enter in the picker moves the focus on to `next` (the picker's own
    // fields would take a Tab).
    void enterMovesTo(DatePicker* picker, QWidget* next);
    // The window's keys through the application's filter, Esc clicking `close`.
    void watchKeys(QAbstractButton* close);

    // The buttons in a row, centred.
    static QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons);
    // The buttons in a row at its right end.
    static QHBoxLayout* rightButtonRow(std::initializer_list<QPushButton*> buttons);
    // The frame's grid of rows, each a control with the one beside it (none
    // for a row of one).
    static QGridLayout* rowsGrid(QWidget* frame, std::initializer_list<std::pair<QWidget*, QWidget*>> rows);
    // The window's frames and rows (widgets or layouts) stacked top to bottom.
    void stack(std::initializer_list<QObject*> parts);
    // The tab order, control after control.
    static void tabChain(std::initializer_list<QWidget*> order);
    // The period frame "fraPeriod" captioned `title`: the pickers
    // dtpPeriodFrom and dtpPeriodTo (the members) with their tips beside the labels
    // lblPerFrom "From" and lblPerTo "To", in one row or one under the other.
    struct PeriodFrame {
        QGroupBox* frame;
        DatePicker* from;
        DatePicker* to;
    };
    PeriodFrame periodFrame(const QString& fromTip, const QString& toTip, bool oneRow,
                            const QString& title = QStringLiteral("Period"));
    // The options make one choice of their own: choosing one clears the others
    // and no other option. Options that stand on the window (or in a frame)
    // beside frames of options of their own need it, since the options of a
    // frame inside are otherwise taken into their choice.
    void oneChoice(std::initializer_list<QRadioButton*> options);
    // Each option, as it is chosen, runs `react`.
    void whenChosen(std::initializer_list<QRadioButton*> options, const std::function<void()>& react);
    // Each pick list left with a typed text takes the entry of that text.
    void takeTypedEntries(std::initializer_list<BCombo*> lists);

private:
    QAbstractButton* close_ = nullptr;
    bool loaded_ = false;
};
