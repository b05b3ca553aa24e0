#include "accounts/ClosingStockBox.h"

#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/stock/ClosingStock.h"
#include "core/ui/WindowSetup.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <exception>

Money gClosingStock;

std::optional<bool> closingStockAutomatic(Connection& conn) {
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT ParamName, ParamValue FROM ParamList WHERE ParamName = ?"), {QStringLiteral("CSTOCK")});
    if (rs.eof()) return std::nullopt;
    return rs.value(1).toString().trimmed() == QLatin1String("A");
}

QString GiveAbsAmount(Money amount, const QString&) {
    QString text = amount.toString(qBound(1, int(gDecimalPlaces), 3));
    if (text.startsWith(QLatin1Char('-'))) text.remove(0, 1);
    return text;
}

ClosingStockBox::ClosingStockBox(QWidget* window, const QString& boxTip, const QString& labelCaption,
                                 const QString& buttonTip)
    : QObject(window), window_(window) {
    ncClStk = new NumericText(window);
    ncClStk->setObjectName(QStringLiteral("ncClStk"));
    ncClStk->setToolTipText(boxTip);
    lblClStk = new QLabel(labelCaption, window);
    lblClStk->setObjectName(QStringLiteral("lblClStk"));
    cmdCalculate = new QPushButton(QStringLiteral("&Calculate"), window);
    cmdCalculate->setObjectName(QStringLiteral("cmdCalculate"));
    cmdCalculate->setToolTip(buttonTip);
    cmdCalculate->setAutoDefault(true);

    connect(ncClStk, &NumericText::KeyDown, this, [this](int& code, int&) {
        if (code != KeyCodes::vbKeyReturn && (code < KeyCodes::vbKeyLeft || code > KeyCodes::vbKeyDown)) return;
        if (!withinLimit()) {
            ncClStk->setFocus();
            return;
        }
        code = 0;
        sbSendTab();
    });
    connect(ncClStk, &NumericText::Validate, this, [this](bool& cancel) {
        if (!withinLimit()) cancel = true;
    });
    connect(ncClStk->Text1, &QLineEdit::textEdited, this, [this] { typed_ = true; });
}

bool ClosingStockBox::standsFor(const QDate& to) const {
    if (typed_) return true;
    if (ncClStk->Text() == calculatedText_) return calculatedFor_ == to;
    return !value().isZero();
}

Money ClosingStockBox::value() const { return Money::fromLeadingNumber(ncClStk->Text()); }

bool ClosingStockBox::withinLimit() {
    if (value() <= kClosingStockLimit) return true;
    message(QStringLiteral("Value entered is outside the permited limit"), MsgBox::Information);
    return false;
}

void ClosingStockBox::message(const QString& text, int icon) {
    MsgBox::show(text, MsgBox::OkOnly | icon, window_->windowTitle(), window_);
}

bool ClosingStockBox::applyMode(Connection& conn, bool& automatic) {
    const std::optional<bool> mode = closingStockAutomatic(conn);
    if (!mode) return false;
    automatic = *mode;
    lblClStk->setEnabled(!automatic);
    ncClStk->setEnabled(!automatic);
    return true;
}

void ClosingStockBox::calculate(Connection& conn, const QDate& periodFrom, const QDate& to) {
    Screen::setMousePointer(Screen::vbHourglass);
    try {
        bool automatic = false;
        if (!applyMode(conn, automatic)) {
            Screen::setMousePointer(Screen::vbDefault);
            return;
        }
        if (automatic || gClosingStock.isZero()) gClosingStock = GiveClosingStockValue(conn, periodFrom, to);
        ncClStk->setText(fnFormatNumber(gClosingStock));
        calculatedFor_ = to;
        calculatedText_ = ncClStk->Text();
        typed_ = false;
        Screen::setMousePointer(Screen::vbDefault);
    } catch (const std::exception& e) {
        Screen::setMousePointer(Screen::vbDefault);
        message(errorText(e), MsgBox::Critical);
    }
}
