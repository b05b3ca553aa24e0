#include "shell/FrmBalanceCalculator.h"

#include "shell/ReturnsActivation.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "platform/ControlEvents.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/SelStart.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLineEdit* box(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

void greyReadOnly(QLineEdit* e) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, QColor(208, 208, 208));
    e->setPalette(p);
}

}  // namespace

FrmBalanceCalculator::FrmBalanceCalculator(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmBalanceCalculator"));
    setAttribute(Qt::WA_DeleteOnClose);
    ReturnsActivation::install(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    FraHeading = new QFrame(this);
    FraHeading->setObjectName(QStringLiteral("FraHeading"));
    FraHeading->setAutoFillBackground(true);
    QPalette hp = FraHeading->palette();
    hp.setColor(QPalette::Window, palette().color(QPalette::Highlight));
    FraHeading->setPalette(hp);
    cmdOk = new QPushButton(QStringLiteral("X"), FraHeading);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    QFont xf(QStringLiteral("System"));
    xf.setPointSizeF(9.75);
    xf.setBold(true);
    cmdOk->setFont(xf);
    cmdOk->setFixedSize(22, 20);
    auto* heading = new QHBoxLayout(FraHeading);
    heading->setContentsMargins(2, 2, 2, 2);
    heading->addStretch();
    heading->addWidget(cmdOk);

    FraMain = new QFrame(this);
    FraMain->setObjectName(QStringLiteral("FraMain"));
    TxtAmountReceived = box(FraMain, "TxtAmountReceived");
    TxtAmountReceived->setMaxLength(15);
    TxtBillAmount = box(FraMain, "TxtBillAmount");
    greyReadOnly(TxtBillAmount);
    TxtBalance = box(FraMain, "TxtBalance");
    greyReadOnly(TxtBalance);
    QFont bf(QStringLiteral("MS Sans Serif"));
    bf.setPointSizeF(8.25);
    bf.setBold(true);
    TxtBalance->setFont(bf);
    auto* grid = new QGridLayout(FraMain);
    grid->addWidget(new QLabel(QStringLiteral("Amount Received")), 0, 0);
    grid->addWidget(TxtAmountReceived, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Bill Amount")), 1, 0);
    grid->addWidget(TxtBillAmount, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Balance To Be Paid")), 2, 0);
    grid->addWidget(TxtBalance, 2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FraHeading);
    layout->addWidget(FraMain);
    setFixedSize(300, 150);

    connect(cmdOk, &QPushButton::clicked, this, [this] { close(); });
    connect(TxtAmountReceived, &QLineEdit::textChanged, this, &FrmBalanceCalculator::sbCalcBalance);
    connect(TxtBillAmount, &QLineEdit::textChanged, this, &FrmBalanceCalculator::sbCalcBalance);
    connect(ControlEvents::of(TxtAmountReceived), &ControlEvents::KeyPress, this, [this](int& ascii) {
        // The caret of a selection stands at its start.
        const int caret = SelStart(*TxtAmountReceived);
        ascii = fnAmountKeyFilter(ascii, TxtAmountReceived->text(), caret, gDecimalPlaces);
    });
    for (QLineEdit* e : {TxtAmountReceived, TxtBillAmount, TxtBalance})
        connect(ControlEvents::of(e), &ControlEvents::GotFocus, this, [e] { QTimer::singleShot(0, e, [e] { e->selectAll(); }); });
    KeyPreview::install(this, [this](int& code, int) {
        if (code == KeyCodes::vbKeyEscape) {
            code = 0;
            cmdOk->click();
        } else if (code == KeyCodes::vbKeyReturn) {
            code = 0;
            sbSendTab();
        }
    });

    // Loading: the amount received starts at zero, which works out the balance once.
    TxtAmountReceived->setText(fnFormatNumber(QStringLiteral("0")));
}

void FrmBalanceCalculator::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    sbCentreForm(this);
    TxtAmountReceived->setFocus(Qt::OtherFocusReason);
    TxtAmountReceived->selectAll();
}

QString FrmBalanceCalculator::balanceText(const QString& received, const QString& bill) {
    const Money balance = Money::fromLeadingNumber(received) - Money::fromLeadingNumber(bill);
    return fnFormatNumber(balance.toString(3));
}

void FrmBalanceCalculator::sbCalcBalance() {
    TxtBalance->setText(balanceText(TxtAmountReceived->text(), TxtBillAmount->text()));
    QPalette p = TxtBalance->palette();
    p.setColor(QPalette::Text, Val(TxtBalance->text()) > 0 ? QColor(0, 0, 255) : QColor(255, 0, 0));
    TxtBalance->setPalette(p);
}

int FrmBalanceCalculator::fnAmountKeyFilter(int keyAscii, const QString& text, int caret, int decimals) {
    if (keyAscii == 8) return keyAscii;
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    if (!digit && keyAscii != '.') return 0;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (keyAscii == '.') return point >= 0 ? 0 : keyAscii;
    if (point >= 0 && text.size() - point - 1 >= decimals && caret > point) return 0;
    return keyAscii;
}
