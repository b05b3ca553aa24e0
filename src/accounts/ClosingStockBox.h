#pragma once

#include "core/numbers/Money.h"
#include "core/ui/ControlTypes.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class Connection;
class NumericText;

// The last computed closing stock, shared by the profit and loss and the
// balance-sheet windows for as long as the program runs.
extern Money gClosingStock;

// The company's closing-stock mode (ParamList "CSTOCK"): true for automatic
// (the value "A"), false for manual (any other value), none without a row.
// Errors reach the caller.
std::optional<bool> closingStockAutomatic(Connection& conn);

// The largest amount the closing-stock box takes.
inline const Money kClosingStockLimit = Money::fromText(QStringLiteral("9999999999.99"));

// An amount without its sign, in the company's form ("0.00" for 2 decimals).
QString GiveAbsAmount(Money amount, const QString& unusedPattern = QString());

// The closing-stock box ncClStk, its label lblClStk and the Calculate button
// cmdCalculate of a final-accounts window: the mode, the limit check, and the
// figure the statements read.
class ClosingStockBox : public QObject {
    Q_OBJECT
public:
    ClosingStockBox(QWidget* window, const QString& boxTip, const QString& labelCaption, const QString& buttonTip);

    NumericText* box() const { return ncClStk; }
    QLabel* label() const { return lblClStk; }
    QPushButton* button() const { return cmdCalculate; }

    // The figure the statements use: the box's leading number, 0 when none.
    Money value() const;
    // Applies the mode to the box and label; false without a mode row.
    bool applyMode(Connection& conn, bool& automatic);
    // Calculate's work: gClosingStock valued on `to` against the period's
    // receipts, written into the box in the company's form with its sign (a
    // negative stock stays negative in both windows). Errors are shown, titled
    // with the window's caption.
    void calculate(Connection& conn, const QDate& periodFrom, const QDate& to);
    // Whether the box's figure is within the limit; says so when not.
    bool withinLimit();
    // Whether the box's figure stands for a statement as on `to`: typed by
    // the user since the last calculation, calculated as on `to`, or any
    // other figure but 0 that no calculation put there. An empty box, 0 (as
    // the window opens) or a figure calculated as on another day does not.
    bool standsFor(const QDate& to) const;

private:
    void message(const QString& text, int icon);

    std::optional<QDate> calculatedFor_;
    QString calculatedText_;
    bool typed_ = false;

    QWidget* window_;
    NumericText* ncClStk;
    QLabel* lblClStk;
    QPushButton* cmdCalculate;
};
