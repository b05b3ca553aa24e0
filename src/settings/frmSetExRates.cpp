#include "settings/frmSetExRates.h"

#include "core/controls/NumericText.h"
#include "core/controls/OleColor.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/numbers/Money.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/GridColours.h"
#include "core/ui/WindowSetup.h"
#include "libs/currency/OnLineExRates.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/ProgramError.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Set Exchange Rates");
const Money kLimit = Money::fromText(QStringLiteral("9999999999.99"));
constexpr int kSource = 2, kDestination = 3, kRate = 4;

}  // namespace

frmSetExRates::frmSetExRates(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("frmSetExRates"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    flxExRates = named(new FlexGrid(this), "flxExRates");
    cmdGetTable = named(new QPushButton(QStringLiteral("&Get Rates From Net"), this), "cmdGetTable",
                        QStringLiteral("Click to get currency rates from net(ALT + G)"));
    bcCurrency = named(new BCombo(flxExRates->parentWidget()), "bcCurrency");
    TxtRate = named(new NumericText(this), "TxtRate");
    TxtRate->setMaxLength(13);
    // Rates keep the decimals typed (up to four), not the company's.
    TxtRate->setNoNumberModifiers(true);
    cmdOk = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOk",
                  QStringLiteral("Click OK  to save data (ALT + O)"));
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel",
                      QStringLiteral("Click to cancel the activity (ALT+C)"));
    prgRates = named(new QProgressBar(this), "prgRates");
    prgRates->hide();
    cmdConverter = named(new QPushButton(QStringLiteral("Converter"), this), "cmdConverter",
                         QStringLiteral("Click to get currency rates from net(ALT + G)"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdGetTable);
    buttons->addWidget(cmdConverter);
    buttons->addWidget(prgRates, 1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(flxExRates, 1);
    outer->addLayout(buttons);
    resize(Twips::toPixels(7245), Twips::toPixels(3285));

    flxExRates->setCols(5);
    flxExRates->setFixedRows(1);
    flxExRates->setFixedCols(2);
    flxExRates->setFormatString(QStringLiteral(
        "   |   SlNo   |Source Currency                           |Destination Currency                        |  Rate  "
        "                "));
    flxExRates->setColWidth(1, 0);
    bcCurrency->hide();
    TxtRate->hide();
    gridView_.setGrid(flxExRates);

    connect(flxExRates, &FlexGrid::EnterCell, this, &frmSetExRates::enterCell);
    connect(flxExRates, &FlexGrid::LeaveCell, this, &frmSetExRates::leaveCell);
    connect(flxExRates, &FlexGrid::Scroll, this, [this] {
        bcCurrency->hide();
        TxtRate->hide();
    });
    connect(bcCurrency, &BCombo::Click, this, [this] {
        if (!entering_ && bcCurrency->isVisible() && flxExRates->Row() > 0 && (flxExRates->Col() == kSource || flxExRates->Col() == kDestination))
            flxExRates->setTextMatrix(flxExRates->Row(), flxExRates->Col(), chosenCode());
    });
    connect(bcCurrency, &BCombo::KeyDown, this, &frmSetExRates::currencyKeyDown);
    connect(TxtRate, &NumericText::KeyDown, this, &frmSetExRates::rateKeyDown);
    connect(cmdGetTable, &QPushButton::clicked, this, &frmSetExRates::cmdGetTable_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmSetExRates::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSetExRates::cmdCancel_Click);
    connect(cmdConverter, &QPushButton::clicked, this, &frmSetExRates::cmdConverter_Click);
    load();
}

// ---- loading ------------------------------------------------------------------------------

void frmSetExRates::load() {
    sbCentreForm(this);
    const GridColours::Colours colours = GridColours::readGridColours(QStringLiteral("Exchange Rate"));
    flxExRates->setForeColor(OleColor::toColor(colours.text));
    flxExRates->setBackColor(OleColor::toColor(colours.back));
    flxExRates->setGridColor(OleColor::toColor(colours.grid));
    gridView_.ClearGrid(kSource);
    flxExRates->setTextMatrix(1, 1, QString());
    try {
        addcombo();
        addgrid();
    } catch (const std::exception& e) {
        MsgBox::show(numberedErrorText(e), MsgBox::Information, fnAppTitle(), this);
    }
    flxExRates->setRow(1);
    flxExRates->setCol(kSource);
}

void frmSetExRates::addcombo() {
    bcCurrency->Clear();
    Recordset rs = gConn.openRecordset(QStringLiteral("SELECT Code, Description FROM CurCodes"));
    for (; !rs.eof(); rs.moveNext()) {
        bcCurrency->AddItem(rs.text(QStringLiteral("Description")).trimmed());
        bcCurrency->setItemText(bcCurrency->NewIndex(), rs.text(QStringLiteral("Code")).trimmed());
    }
}

void frmSetExRates::addgrid() {
    const QList<ExchangeRates::Row> stored = ExchangeRates::load(gConn);
    if (stored.isEmpty()) {
        flxExRates->setTextMatrix(1, kDestination, localCurrency());
        return;
    }
    flxExRates->setRows(int(stored.size()) + 2);
    for (int i = 0; i < stored.size(); ++i) {
        const int r = i + 1;
        flxExRates->setTextMatrix(r, 0, QString());
        flxExRates->setTextMatrix(r, kSource, stored[i].source);
        flxExRates->setTextMatrix(r, kDestination, stored[i].destination);
        flxExRates->setTextMatrix(r, kRate, stored[i].rate);
    }
    flxExRates->setTextMatrix(flxExRates->Rows() - 1, 0, QStringLiteral("x"));
    gridView_.FillSlNoRow(1);
}

QString frmSetExRates::localCurrency() const {
    const QString local = ExchangeRates::localCurrency(gConn);
    return local.isEmpty() ? gLocalCurrency : local;
}

// ---- the row check and the cells ----------------------------------------------------------

QList<ExchangeRates::Row> frmSetExRates::rows() const {
    QList<ExchangeRates::Row> out;
    for (int r = 1; r < flxExRates->Rows(); ++r)
        out << ExchangeRates::Row{flxExRates->TextMatrix(r, kSource), flxExRates->TextMatrix(r, kDestination),
                                  flxExRates->TextMatrix(r, kRate), flxExRates->TextMatrix(r, 0)};
    return out;
}

void frmSetExRates::sbvalidate(int row) {
    if (row < 1 || row >= flxExRates->Rows()) return;
    QList<ExchangeRates::Row> all = rows().mid(0, row);
    ExchangeRates::checkRow(all, row - 1);
    const ExchangeRates::Row& checked = all.last();
    flxExRates->setTextMatrix(row, 0, checked.mark);
    flxExRates->setTextMatrix(row, kDestination, checked.destination);
    flxExRates->setTextMatrix(row, kRate, checked.rate);
}

// The Code of the first currency shown as `text`; empty when none is.
QString frmSetExRates::codeOfText(const QString& text) const {
    const int i = bcCurrency->ListTextIndex(text.trimmed());
    return i >= 0 && !text.trimmed().isEmpty() ? bcCurrency->ItemText(i) : QString();
}

void frmSetExRates::enterCell() {
    const int r = flxExRates->Row();
    const int c = flxExRates->Col();
    if (r < 1 || fetching_) return;
    if (c == kSource || c == kDestination) {
        if (c == kDestination && flxExRates->TextMatrix(r, c).trimmed().isEmpty())
            flxExRates->setTextMatrix(r, c, localCurrency());
        const QString code = flxExRates->TextMatrix(r, c).trimmed();
        entering_ = true;
        gridView_.GridEnterCell(bcCurrency, c, QString());
        // The list shows the currency's description (the code itself when the
        // list has no such currency); the cell keeps the code.
        const int item = code.isEmpty() ? -1 : bcCurrency->ItemTextIndex(code);
        if (item >= 0) {
            bcCurrency->setListIndex(item);
        } else {
            bcCurrency->setListIndex(-1);
            bcCurrency->setText(code);
        }
        enteredCode_ = code;
        enteredText_ = bcCurrency->Text();
        entering_ = false;
    } else if (c == kRate) {
        gridView_.GridEnterCell(TxtRate, c, QString());
    }
}

// The code the pick list stands for: the code it was entered with while its
// text is unchanged, else the code of the currency it shows (empty for none).
QString frmSetExRates::chosenCode() const {
    const QString text = bcCurrency->Text();
    return text == enteredText_ ? enteredCode_ : codeOfText(text);
}

void frmSetExRates::leaveCell() {
    const int r = flxExRates->Row();
    const int c = flxExRates->Col();
    if (r < 1 || fetching_) return;
    flxExRates->bringBackScrolledEditors();  // what a scroll put away is written now
    if ((c == kSource || c == kDestination) && bcCurrency->isVisible()) {
        const QString code = chosenCode();
        gridView_.GridLeaveCell(bcCurrency, c, false, QString());
        flxExRates->setTextMatrix(r, c, code);
        sbvalidate(r);
    } else if (c == kRate && TxtRate->isVisible()) {
        gridView_.GridLeaveCell(TxtRate, c, false, QString());
        sbvalidate(r);
    }
}

void frmSetExRates::currencyKeyDown(int& code, int& shift) {
    const int pressed = code;
    gridView_.GridNavigate(bcCurrency, code, shift, kRate, kSource, 0, 0, false);
    if (code == KeyCodes::vbKeyTab) cmdOk->setFocus();
    if (pressed == KeyCodes::vbKeyDelete && shift == 1) flxExRates->setFocus();
}

bool frmSetExRates::rateOutsideLimit() {
    if (Money::fromLeadingNumber(TxtRate->Text().trimmed()) <= kLimit) return false;
    MsgBox::show(kLimitText, MsgBox::Information, fnAppTitle(), this);
    TxtRate->setFocus();
    return true;
}

void frmSetExRates::rateKeyDown(int& code, int& shift) {
    const bool enter = code == KeyCodes::vbKeyReturn;
    if (enter && rateOutsideLimit()) {
        code = 0;
        return;
    }
    const int rowsBefore = flxExRates->Rows();
    gridView_.GridNavigate(TxtRate, code, shift, kRate, kSource, 0, 0, true);
    // A new last row's destination starts as the local currency.
    const int last = flxExRates->Rows() - 1;
    if ((flxExRates->Rows() > rowsBefore || (enter && flxExRates->Row() == last)) &&
        flxExRates->TextMatrix(last, kDestination).trimmed().isEmpty())
        flxExRates->setTextMatrix(last, kDestination, localCurrency());
}

// ---- buttons --------------------------------------------------------------------------------

void frmSetExRates::cmdGetTable_Click() {
    flxExRates->bringBackScrolledEditors();  // a rate a scroll put away is checked as a shown one
    if (TxtRate->isVisible() && rateOutsideLimit()) return;
    leaveCell();  // the cell being edited counts as left
    if (OnLineExRates::rateServiceBase().isEmpty()) {
        MsgBox::show(QStringLiteral("No address is set for the exchange-rate service."), MsgBox::Information, kTitle,
                     this);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fetching_ = true;
    for (QWidget* w : {static_cast<QWidget*>(flxExRates), static_cast<QWidget*>(bcCurrency),
                       static_cast<QWidget*>(TxtRate)})
        w->setEnabled(false);
    bcCurrency->hide();
    TxtRate->hide();
    OnLineExRates service;
    service.setConnection(&gConn);
    service.setRetryQuestion([this](const QString& failure) {
        QApplication::restoreOverrideCursor();
        const int answer = MsgBox::show(failure, MsgBox::RetryCancel | MsgBox::Critical, QStringLiteral("DEZA Error!"), this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return answer == MsgBox::Retry;
    });
    const int last = flxExRates->Rows() - 1;
    prgRates->setRange(0, last);
    prgRates->setValue(0);
    prgRates->show();
    QString missing;
    try {
        for (int i = 1; i <= last; ++i) {
            prgRates->setValue(i);
            const QString source = flxExRates->TextMatrix(i, kSource);
            const QString destination = flxExRates->TextMatrix(i, kDestination);
            if (source.trimmed().isEmpty() || destination.trimmed().isEmpty()) continue;
            Money rate;
            service.GetValue(source, destination, rate);
            // Only a rate above 0 is a rate; the service's -2 and the like are none.
            if (rate > Money()) {
                flxExRates->setTextMatrix(i, kRate, rate.toString());
                sbvalidate(i);
            } else {
                missing += QStringLiteral(",%1").arg(i);
            }
        }
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MsgBox::show(numberedErrorText(e), MsgBox::Information, fnAppTitle(), this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    prgRates->hide();
    QApplication::restoreOverrideCursor();
    fetching_ = false;
    for (QWidget* w : {static_cast<QWidget*>(flxExRates), static_cast<QWidget*>(bcCurrency),
                       static_cast<QWidget*>(TxtRate)})
        w->setEnabled(true);
    if (!missing.isEmpty())
        MsgBox::show(QStringLiteral("Rates not available for Row(s)") + missing, MsgBox::Information, windowTitle(),
                     this);
    flxExRates->setFocus();
}

void frmSetExRates::cmdOk_Click() {
    if (!holdsButtonRight(this, QLatin1Char('S'), kTitle)) return;
    flxExRates->bringBackScrolledEditors();  // a rate a scroll put away is checked as a shown one
    if (TxtRate->isVisible() && rateOutsideLimit()) return;
    leaveCell();  // the cell being edited counts as left
    const Outcome out = ExchangeRates::save(gConn, rows());
    if (!out.ok()) {
        out.show(this, fnAppTitle());
        return;
    }
    close();
}

void frmSetExRates::cmdCancel_Click() {
    close();
    if (QWidget* main = WindowRegistry::mainWindow()) main->setFocus();
}

void frmSetExRates::cmdConverter_Click() {
    try {
        QWidget* converter = WindowRegistry::window(QStringLiteral("frmCvrtTool"));
        if (!converter) return;
        RightsHook::actUnderOpener(converter, this);
        converter->show();
        converter->raise();
        converter->activateWindow();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, fnAppTitle(), this);
    }
}

bool frmSetExRates::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) sbvalidate(1);
    return QWidget::event(event);
}

// The editor of the first cell takes the focus once the window shows.
void frmSetExRates::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) return;
    shown_ = true;
    enterCell();
}

void frmSetExRates::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}
