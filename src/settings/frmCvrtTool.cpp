#include "settings/frmCvrtTool.h"

#include "core/books/ExchangeRateLookup.h"
#include "core/db/ErrorText.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "settings/ExchangeRates.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

const QString kTitle = QStringLiteral("Currency Converter");
const QString kLimitText = QStringLiteral("Value entered is outside the permited limit");
const Money kLimit = Money::fromText(QStringLiteral("9999999999.99"));

// Shows the currency of that code; false when the list has none.
bool selectCode(QComboBox* list, const QString& code) {
    const int i = list->findData(code.trimmed());
    if (i >= 0) list->setCurrentText(list->itemText(i));
    return i >= 0;
}

// The remembered currency of the list, or its first currency when none is remembered.
bool selectRemembered(QComboBox* list, const QString& code) {
    if (!code.isEmpty()) return selectCode(list, code);
    if (list->count() > 0) list->setCurrentIndex(0);
    return true;
}

}  // namespace

frmCvrtTool::frmCvrtTool(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmCvrtTool"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* form = new QFormLayout(this);
    txtInitVal = new QLineEdit(this);
    txtInitVal->setObjectName(QStringLiteral("txtInitVal"));
    txtInitVal->setMaxLength(13);
    txtInitVal->setToolTip(QStringLiteral("Enter the amount you want to convert"));
    bcSrcCur = new QComboBox(this);
    bcSrcCur->setObjectName(QStringLiteral("bcSrcCur"));
    bcSrcCur->setToolTip(QStringLiteral("Select the currency you want to convert from"));
    bcDesCur = new QComboBox(this);
    bcDesCur->setObjectName(QStringLiteral("bcDesCur"));
    bcDesCur->setToolTip(QStringLiteral("Select the currency you want to convert to"));
    txtFinalVal = new QLineEdit(this);
    txtFinalVal->setObjectName(QStringLiteral("txtFinalVal"));
    txtFinalVal->setReadOnly(true);
    txtFinalVal->setToolTip(QStringLiteral("Converted amount"));
    form->addRow(QStringLiteral("Amount"), txtInitVal);
    form->addRow(QStringLiteral("Source Currency"), bcSrcCur);
    form->addRow(QStringLiteral("Destination Currency"), bcDesCur);
    form->addRow(QStringLiteral("Converted Amount"), txtFinalVal);
    load();
    connect(bcSrcCur, &QComboBox::currentIndexChanged, this, &frmCvrtTool::convert);
    connect(bcDesCur, &QComboBox::currentIndexChanged, this, &frmCvrtTool::convert);
    connect(txtInitVal, &QLineEdit::editingFinished, this, [this] {
        if (Money::fromLeadingNumber(txtInitVal->text().trimmed()) > kLimit) {
            MsgBox::show(kLimitText, MsgBox::Information, kTitle, this);
            txtInitVal->setFocus();
            return;
        }
        convert();
    });
    for (QWidget* w : {static_cast<QWidget*>(txtInitVal), static_cast<QWidget*>(bcSrcCur),
                       static_cast<QWidget*>(bcDesCur), static_cast<QWidget*>(txtFinalVal)})
        w->installEventFilter(this);
    connect(txtInitVal, &QLineEdit::returnPressed, this, [this] {
        if (Money::fromLeadingNumber(txtInitVal->text().trimmed()) <= kLimit) bcSrcCur->setFocus();
    });
}

void frmCvrtTool::load() {
    try {
        for (const auto& [code, iso] : ExchangeRates::currencies(gConn)) {
            bcSrcCur->addItem(iso, code);
            bcDesCur->addItem(iso, code);
        }
        const QString local = ExchangeRates::localCurrency(gConn);
        if (!local.isEmpty()) selectCode(bcDesCur, local);
        const QString lastSource = GetSetting(QStringLiteral("Settings"), QStringLiteral("LastCurrency")).trimmed();
        const QString lastTarget =
            GetSetting(QStringLiteral("Settings"), QStringLiteral("LastTargetCurrency")).trimmed();
        // A remembered source currency the table no longer holds leaves the
        // destination at the local currency.
        if (selectRemembered(bcSrcCur, lastSource)) selectRemembered(bcDesCur, lastTarget);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kTitle, this);
    }
}

QString frmCvrtTool::currencyOf(const QComboBox* list) {
    const int i = list->findText(list->currentText(), Qt::MatchExactly);
    return i >= 0 ? list->itemData(i).toString() : QString();
}

void frmCvrtTool::convert() {
    try {
        const Money amount = Money::fromLeadingNumber(txtInitVal->text().trimmed());
        const auto result = ExchangeRateLookup::convert(gConn, amount, currencyOf(bcSrcCur), currencyOf(bcDesCur));
        txtFinalVal->setText(result ? fnFormatNumber(QVariant(result->toString())) : QStringLiteral("Rate Is Not Available"));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kTitle, this);
    }
}

void frmCvrtTool::closeEvent(QCloseEvent* event) {
    SaveSetting(QStringLiteral("Settings"), QStringLiteral("LastCurrency"), currencyOf(bcSrcCur));
    SaveSetting(QStringLiteral("Settings"), QStringLiteral("LastTargetCurrency"), currencyOf(bcDesCur));
    QWidget::closeEvent(event);
}

namespace {

// Where the caret of a box or list stands; a list without a text box has its
// caret at both ends.
bool caretAtStart(QWidget* w) {
    auto* e = qobject_cast<QLineEdit*>(w);
    if (auto* c = qobject_cast<QComboBox*>(w)) e = c->lineEdit();
    return !e || (e->cursorPosition() == 0 && !e->hasSelectedText());
}

bool caretAtEnd(QWidget* w) {
    auto* e = qobject_cast<QLineEdit*>(w);
    if (auto* c = qobject_cast<QComboBox*>(w)) e = c->lineEdit();
    return !e || e->cursorPosition() == e->text().size();
}

}  // namespace

// Left, Right, Home and Enter move between the amount, the two lists and the
// result as a row of fields.
bool frmCvrtTool::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a list, or reaching the result, converts again with the rates
    // stored now.
    if ((event->type() == QEvent::FocusOut && (watched == bcSrcCur || watched == bcDesCur)) ||
        (event->type() == QEvent::FocusIn && watched == txtFinalVal))
        convert();
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    QWidget* next = nullptr;
    if (w == txtInitVal) {
        if (key == Qt::Key_Right && caretAtEnd(w)) next = bcSrcCur;
    } else if (w == bcSrcCur || w == bcDesCur) {
        const bool source = w == bcSrcCur;
        if (key == Qt::Key_Left && caretAtStart(w)) next = source ? static_cast<QWidget*>(txtInitVal) : bcSrcCur;
        else if ((key == Qt::Key_Right && caretAtEnd(w)) || enter)
            next = source ? static_cast<QWidget*>(bcDesCur) : txtFinalVal;
        else if (key == Qt::Key_Home) next = txtInitVal;
    } else if (w == txtFinalVal) {
        if (key == Qt::Key_Left && caretAtStart(w)) next = bcDesCur;
        else if (key == Qt::Key_Home) next = txtInitVal;
    }
    if (!next) return QWidget::eventFilter(watched, event);
    next->setFocus();
    return true;
}

void frmCvrtTool::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
