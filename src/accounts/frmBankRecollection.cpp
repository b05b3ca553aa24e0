#include "accounts/frmBankRecollection.h"

#include "accounts/TreeLedgers.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/controls/NumericText.h"
#include "core/controls/OleColor.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/db/Transaction.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/ListFilling.h"
#include "core/ui/PeriodDateBox.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "platform/LinePrinter.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

const QString kDate = QStringLiteral("dd/MMM/yyyy");
const QString kWidthKey = QStringLiteral("Bank Recollection");
constexpr int kShift = 1;
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

const ColumnWidthKey kWidthKeys[] = {{0, "Date"},    {1, "PName"},    {2, "Chq Amt"},  {3, "Chq No"},
                                     {4, "Cleared"}, {5, "Clr Date"}, {11, "Bounced"}, {12, "Bounced Date"}};

using BankReconciliation::isYes;
QDate cellDate(const QString& t) { return QDate::fromString(t.trimmed(), kDate); }

QLabel* label(const QString& text, const char* name, QWidget* parent) { return named(new QLabel(text, parent), name); }

void fillLedgers(BCombo* list, std::initializer_list<qint16> heads) {
    const QList<LedgerChoice> ledgers = treeLedgers(gConn, heads);
    list->Clear();
    for (const LedgerChoice& l : ledgers) {
        list->AddItem(l.name);
        list->setItemText(list->NewIndex(), l.code);
    }
}

// A colour setting of the window: "0", "-1" or no value gives the default.
QColor settingColour(const QString& key, const QColor& fallback) {
    const QString v = GetSetting(QStringLiteral("Bank Reconciliation"), key).trimmed();
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok || n == 0 || n == -1) return fallback;
    return OleColor::toColor(quint32(n));
}

}  // namespace

QString frmBankRecollection::amountText(Money m) { return amountText(m, QLocale::system()); }

QString frmBankRecollection::amountText(Money m, const QLocale& loc) { return groupedAmountText(m, loc); }

frmBankRecollection::frmBankRecollection(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmBankRecollection"));
    setWindowTitle(QStringLiteral("Bank Reconciliation"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Each time it becomes the active window, also among the main window's.
    whenActivated(this, [this] { Form_Activate(); });
    lblBank = label(QStringLiteral("Banks"), "lblBank", this);
    bcBankAcc = named(new BCombo(this), "bcBankAcc", QStringLiteral("Select a Bank Account"));
    auto* lblPartyAcc = label(QStringLiteral("Party"), "lblPartyAcc", this);
    bcPartyAcc = named(new BCombo(this), "bcPartyAcc", QStringLiteral("Select a Party Account"));
    auto* Label1 = label(QStringLiteral("From"), "Label1", this);
    dtpFrom = named(new DatePicker(this), "dtpFrom", QStringLiteral("Select from date"));
    auto* Label2 = label(QStringLiteral("To"), "Label2", this);
    dtpTo = named(new DatePicker(this), "dtpTo", QStringLiteral("Select to Date"));
    auto* Frame1 = named(new QGroupBox(QStringLiteral("Select"), this), "Frame1");
    optReciepts = named(new QRadioButton(QStringLiteral("&Receipts"), Frame1), "optReciepts",
                        QStringLiteral("Select if only recieved cheques needed"));
    optPayments = named(new QRadioButton(QStringLiteral("Pay&ments"), Frame1), "optPayments",
                        QStringLiteral("Select if only given cheques needed"));
    optAll = named(new QRadioButton(QStringLiteral("&All"), Frame1), "optAll",
                   QStringLiteral("Select if both recieved and given cheques needed"));
    cmdShow = named(new QPushButton(QStringLiteral("S&how"), this), "cmdShow", QStringLiteral("Click to show cheques"));
    cmdclose = named(new QPushButton(QStringLiteral("C&lose"), this), "cmdclose", QStringLiteral("Alt + L to close"));
    CmdPrint = named(new QPushButton(QStringLiteral("&Print"), this), "CmdPrint", QStringLiteral("(Alt + P) to Print"));
    CmdPrint->setEnabled(false);
    CmdSave = named(new QPushButton(QStringLiteral("&Save"), this), "CmdSave", QStringLiteral("Alt + S to save"));
    flxDetails = named(new FlexGrid(this), "flxDetails");
    flxDetails->setFont(QFont(QStringLiteral("Arial")));
    chkCleared = named(new QCheckBox(QStringLiteral("Cleared"), flxDetails), "chkCleared", QStringLiteral("Check if Cleared"));
    chkBounced = named(new QCheckBox(QStringLiteral("Bounced"), flxDetails), "chkBounced", QStringLiteral("Check if Bounced"));
    dtpClearDate = named(new DatePicker(flxDetails), "dtpClearDate", QStringLiteral("Select clear date"));
    DTPBounced = named(new DatePicker(flxDetails), "DTPBounced", QStringLiteral("Select Bounced  date"));
    for (QCheckBox* b : {chkCleared, chkBounced}) b->setAutoFillBackground(true);
    for (DatePicker* p : {dtpFrom, dtpTo, dtpClearDate, DTPBounced}) p->setCustomFormat(kDate);
    lblClearCnt = label(QString(), "lblClearCnt", this);
    lblnocleared = label(QString(), "lblnocleared", this);
    lblbounced = label(QString(), "lblbounced", this);
    lblOPBCap = label(QStringLiteral("Opening Balance as on "), "lblOPBCap", this);
    lblOPBAmt = label(QString(), "lblOPBAmt", this);
    lblBankBkCap = label(QStringLiteral("Balance as per Bank Book :  "), "lblBankBkCap", this);
    lblBankBook = label(QString(), "lblBankBook", this);
    lblStatCap = label(QStringLiteral("Balance as per Bank Statement :  "), "lblStatCap", this);
    lblBankStat = label(QString(), "lblBankStat", this);
    lblRecCap = label(QStringLiteral("Bank Reconciliation Difference :  "), "lblRecCap", this);
    lblRecDiff = label(QString(), "lblRecDiff", this);
    auto* lblBStat = label(QStringLiteral("Balance as per Bank Statement"), "lblBStat", this);
    numBnkStBal = named(new NumericText(this), "numBnkStBal");
    tmrEscape = new QTimer(this);
    tmrEscape->setObjectName(QStringLiteral("tmrEscape"));
    tmrEscape->setInterval(1000);
    tmrEscape->setSingleShot(true);
    // The timer does nothing when it runs out: the first Esc's mark stays, and
    // any later Esc closes the window.

    auto* criteria = new QGridLayout;
    criteria->addWidget(lblBank, 0, 0);
    criteria->addWidget(bcBankAcc, 0, 1);
    criteria->addWidget(lblPartyAcc, 0, 2);
    criteria->addWidget(bcPartyAcc, 0, 3);
    criteria->addWidget(Label1, 1, 0);
    criteria->addWidget(dtpFrom, 1, 1);
    criteria->addWidget(Label2, 1, 2);
    criteria->addWidget(dtpTo, 1, 3);
    auto* opts = new QHBoxLayout(Frame1);
    for (QRadioButton* o : {optReciepts, optPayments, optAll}) opts->addWidget(o);
    criteria->addWidget(Frame1, 0, 4, 2, 1);
    criteria->addWidget(cmdShow, 0, 5);
    auto* counts = new QHBoxLayout;
    counts->addWidget(new QLabel(QStringLiteral("Cleared :  "), this));
    counts->addWidget(lblClearCnt);
    counts->addWidget(new QLabel(QStringLiteral("Non Cleared :  "), this));
    counts->addWidget(lblnocleared);
    counts->addWidget(new QLabel(QStringLiteral("Bounced :  "), this));
    counts->addWidget(lblbounced);
    counts->addStretch();
    auto* foot = new QGridLayout;
    int row = 0;
    for (auto [cap, val] : {std::pair{lblOPBCap, lblOPBAmt}, std::pair{lblBankBkCap, lblBankBook},
                            std::pair{lblStatCap, lblBankStat}, std::pair{lblRecCap, lblRecDiff}}) {
        foot->addWidget(cap, row, 0);
        val->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        foot->addWidget(val, row++, 1);
    }
    foot->addWidget(lblBStat, 0, 2);
    foot->addWidget(numBnkStBal, 0, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {CmdSave, CmdPrint, cmdclose}) buttons->addWidget(b);
    auto* main = new QVBoxLayout(this);
    main->addLayout(criteria);
    main->addWidget(flxDetails, 1);
    main->addLayout(counts);
    main->addLayout(foot);
    main->addLayout(buttons);
    resize(960, 560);

    static const QStringList captions = {
        QStringLiteral("Cheque Date"),  QStringLiteral("Party Name"),     QStringLiteral("Cheque Amount"),
        QStringLiteral("Cheque No"),    QStringLiteral("Cleared or Not"), QStringLiteral("Clearing Date"),
        QStringLiteral("PdcCode"),      QStringLiteral("VType"),          QStringLiteral("Vno"),
        QStringLiteral("Status"),       QStringLiteral("SLNO"),           QStringLiteral("Bounced or Not"),
        QStringLiteral("Bounced Date"), QStringLiteral("Bstatus")};
    static const int blanks[] = {13, 11, 4, 3, 1, 2, 0, 0, 0, 0, 0, 0, 1, 0};
    flxDetails->setCols(ColCount);
    flxDetails->setRows(2);
    flxDetails->setFixedRows(1);
    flxDetails->setFixedCols(0);
    const QFontMetrics fm(flxDetails->font());
    for (int c = 0; c < ColCount; ++c) {
        flxDetails->setTextMatrix(0, c, captions.at(c));
        flxDetails->setColWidth(c, Twips::fromPixels(fm.horizontalAdvance(captions.at(c) + QString(blanks[c], QLatin1Char(' '))) + 8));
        flxDetails->setColAlignment(c, c == ColAmount ? 7 : 1);
    }
    for (QWidget* e : {static_cast<QWidget*>(chkCleared), static_cast<QWidget*>(chkBounced),
                       static_cast<QWidget*>(dtpClearDate), static_cast<QWidget*>(DTPBounced)})
        e->hide();

    connect(cmdShow, &QPushButton::clicked, this, &frmBankRecollection::cmdShow_Click);
    connect(CmdSave, &QPushButton::clicked, this, &frmBankRecollection::CmdSave_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &frmBankRecollection::CmdPrint_Click);
    connect(cmdclose, &QPushButton::clicked, this, [this] {
        if (MsgBox::show(QStringLiteral("Do you want to close the form"), MsgBox::YesNo | MsgBox::Question, windowTitle(),
                         this) != MsgBox::No)
            close();
    });
    connect(flxDetails, &FlexGrid::EnterCell, this, &frmBankRecollection::sbShowEditor);
    connect(flxDetails, &FlexGrid::LeaveCell, this, &frmBankRecollection::sbHideEditors);
    connect(flxDetails, &FlexGrid::Scroll, this, &frmBankRecollection::sbHideEditors);
    connect(chkCleared, &QCheckBox::clicked, this, [this](bool on) { markToggled(true, on); });
    connect(chkBounced, &QCheckBox::clicked, this, [this](bool on) { markToggled(false, on); });
    connect(dtpClearDate, &DatePicker::Change, this, [this] { dateChanged(dtpClearDate); });
    connect(DTPBounced, &DatePicker::Change, this, [this] { dateChanged(DTPBounced); });
    connect(dtpClearDate, &DatePicker::Validate, this, [this](bool& cancel) { cancel = !dateLeaving(dtpClearDate); });
    connect(DTPBounced, &DatePicker::Validate, this, [this](bool& cancel) { cancel = !dateLeaving(DTPBounced); });
    keepTypedInPeriod({dtpClearDate, DTPBounced});
    keepTypedInPeriod({dtpFrom, dtpTo});
    connect(numBnkStBal, &NumericText::GotFocus, this, [this] {
        numBnkStBal->setSelStart(0);
        numBnkStBal->setSelLength(int(numBnkStBal->Text().size()));
    });
    connect(numBnkStBal, &NumericText::LostFocus, this, &frmBankRecollection::statementLeft);
    qApp->installEventFilter(this);
}

void frmBankRecollection::showEvent(QShowEvent* e) {
    Form_Load();
    QWidget::showEvent(e);
}

void frmBankRecollection::closeEvent(QCloseEvent* e) {
    if (!blnWidthRestored && loaded_) saveWidths();
    qApp->removeEventFilter(this);
    QWidget::closeEvent(e);
}

// Each activation refills the pick lists, so ledgers added or renamed at
// another window show; the grid keeps its list. The bank and party chosen
// stay chosen while they are still listed.
void frmBankRecollection::Form_Activate() {
    if (!loaded_) return;
    try {
        const QString bank = bcBankAcc->ListIndex() >= 0 ? bcBankAcc->ItemText(bcBankAcc->ListIndex()) : QString();
        const QString party = bcPartyAcc->ListIndex() >= 0 ? bcPartyAcc->ItemText(bcPartyAcc->ListIndex()) : QString();
        sbFillBanks();
        sbFillParties();
        if (const int i = bank.isEmpty() ? -1 : bcBankAcc->ItemTextIndex(bank); i >= 0) bcBankAcc->setListIndex(i);
        if (const int i = party.isEmpty() ? -1 : bcPartyAcc->ItemTextIndex(party); i >= 0) bcPartyAcc->setListIndex(i);
    } catch (const std::exception& ex) {
        MsgBox::show(errorText(ex), MsgBox::Critical, windowTitle(), this);
    }
}

bool frmBankRecollection::eventFilter(QObject* watched, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (e->type() != QEvent::KeyPress || !w || !(w == this || isAncestorOf(w))) return QWidget::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const int shift = (k->modifiers() & Qt::ShiftModifier ? 1 : 0) | (k->modifiers() & Qt::ControlModifier ? 2 : 0) |
                      (k->modifiers() & Qt::AltModifier ? 4 : 0);
    if (k->key() == Qt::Key_Escape) {
        if (!escMark_) {
            escMark_ = true;
            tmrEscape->start();
        } else {
            escMark_ = false;
            tmrEscape->stop();
            close();
        }
        return true;
    }
    if (k->text() == QLatin1String("\\")) return true;
    if (k->key() == Qt::Key_R && shift == 6) {
        sbRestoreColWidths();
        return true;
    }
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (enter && (w == dtpFrom || w == dtpTo || w == optAll || w == optReciepts || w == optPayments ||
                  bcBankAcc->isAncestorOf(w) || w == bcBankAcc || bcPartyAcc->isAncestorOf(w) || w == bcPartyAcc ||
                  w == numBnkStBal || numBnkStBal->isAncestorOf(w))) {
        focusNextChild();
        return true;
    }
    for (QWidget* editor : {static_cast<QWidget*>(chkCleared), static_cast<QWidget*>(chkBounced),
                            static_cast<QWidget*>(dtpClearDate)}) {
        if (w == editor || editor->isAncestorOf(w)) {
            int key = 0;
            switch (k->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: key = KeyCodes::vbKeyReturn; break;
            case Qt::Key_Left: key = KeyCodes::vbKeyLeft; break;
            case Qt::Key_Right: key = KeyCodes::vbKeyRight; break;
            case Qt::Key_Up: key = KeyCodes::vbKeyUp; break;
            case Qt::Key_Down: key = KeyCodes::vbKeyDown; break;
            default: return QWidget::eventFilter(watched, e);
            }
            editorKey(editor, key, shift);
            if (key == 0) return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void frmBankRecollection::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    try {
        sbCentreForm(this);
        loadWidths();
        sbSetDefaults();
        sbClearGrid();
        sbFillBanks();
        sbFillParties();
        blnWidthRestored = false;
        flxDetails->setForeColor(settingColour(QStringLiteral("FC"), palette().color(QPalette::WindowText)));
        flxDetails->setBackColor(settingColour(QStringLiteral("BC"), QColor(192, 192, 192)));
        flxDetails->setGridColor(settingColour(QStringLiteral("Grid"), QColor(255, 255, 255)));
        const QDate latest = GivePeriodDate(QDate::currentDate());
        dtpFrom->setMaxDate(latest);
        dtpTo->setMaxDate(latest);
        sbSetDefaults();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Critical, windowTitle(), this);
    }
}

void frmBankRecollection::sbSetDefaults() {
    dtpFrom->setValue(gPeriodFrom);
    dtpTo->setValue(GivePeriodDate(QDate::currentDate()));
    optAll->setChecked(true);
}

void frmBankRecollection::sbFillBanks() {
    fillLedgers(bcBankAcc, {10, 59});
    lblBank->setText(QStringLiteral("Bank Account"));
    if (bcBankAcc->ListCount() > 0) bcBankAcc->setListIndex(0);
}

void frmBankRecollection::sbFillParties() {
    fillLedgers(bcPartyAcc, {24, 9});
    bcPartyAcc->setListIndex(-1);
}

void frmBankRecollection::loadWidths() { loadColumnWidths(flxDetails, kWidthKey, kWidthKeys); }

void frmBankRecollection::saveWidths() { saveColumnWidths(flxDetails, kWidthKey, kWidthKeys); }

void frmBankRecollection::sbRestoreColWidths() {
    clearColumnWidths(kWidthKey, kWidthKeys);
    blnWidthRestored = true;
    MsgBox::show(QStringLiteral("Restored column width will be applied to the grid when you Reopen the form."),
                 MsgBox::Information, windowTitle(), this);
}

void frmBankRecollection::sbClearGrid() {
    dtpClearDate->hide();
    loading_ = true;
    dtpClearDate->setValue(QDate::currentDate());
    loading_ = false;
    flxDetails->setRows(1);
    flxDetails->setRows(2);
    for (int c = 0; c < ColCount; ++c) flxDetails->setTextMatrix(1, c, QString());
    if (!blnWidthRestored && loaded_) saveWidths();
    flxDetails->setRowHeight(-1, Twips::fromPixels(dtpClearDate->sizeHint().height()));
    for (int c : {ColPdcCode, ColVType, ColVNo, ColStatus, ColSlNo, ColBStatus}) flxDetails->setColWidth(c, 0);
}

// ---- listing ----------------------------------------------------------------------------------------

void frmBankRecollection::cmdShow_Click() {
    if (!holdsButtonRight(this, QLatin1Char('H'), windowTitle())) return;
    if (dtpTo->Value() < dtpFrom->Value()) {
        MsgBox::show(QStringLiteral("Form Date should be less than To Date"), MsgBox::Information, windowTitle(), this);
        dtpFrom->setFocus();
        return;
    }
    if (bcBankAcc->ListIndex() < 0) {
        MsgBox::show(QStringLiteral("Select a Bank Account"), MsgBox::Information, windowTitle(), this);
        bcBankAcc->setFocus();
        return;
    }
    try {
        const QString bank = bcBankAcc->ItemText(bcBankAcc->ListTextIndex(bcBankAcc->Text()) >= 0
                                                     ? bcBankAcc->ListTextIndex(bcBankAcc->Text())
                                                     : bcBankAcc->ListIndex());
        balances_.opening = BankReconciliation::openingBalance(gConn, bank, dtpFrom->Value(), dtpTo->Value());
        const QDate openingDate = BankReconciliation::openingBalanceDate(gConn, bank, dtpFrom->Value(), dtpTo->Value());
        lblOPBCap->setText(QStringLiteral("Opening Balance as on ") + openingDate.toString(kDate) + QStringLiteral(" :  "));
        lblOPBAmt->setText(amountText(balances_.opening));
        lblBankStat->setText(amountText(balances_.statement));
        counts_ = {};
        balances_.receipts = Money();
        balances_.payments = Money();
        const BankReconciliation::Kinds kinds = optReciepts->isChecked()   ? BankReconciliation::Kinds::Receipts
                                                : optPayments->isChecked() ? BankReconciliation::Kinds::Payments
                                                                           : BankReconciliation::Kinds::All;
        const QString party = bcPartyAcc->ListIndex() >= 0 ? bcPartyAcc->ItemText(bcPartyAcc->ListIndex()) : QString();
        const QList<BankCheque> cheques =
            BankReconciliation::list(gConn, bank, dtpFrom->Value(), dtpTo->Value(), kinds, party);
        if (cheques.isEmpty()) {
            sbClearGrid();
            MsgBox::show(QStringLiteral("No Cheques"), MsgBox::Information, windowTitle(), this);
            dtpFrom->setFocus();
            CmdPrint->setEnabled(false);
            return;
        }
        CmdPrint->setEnabled(true);
        fillGrid(cheques, kinds == BankReconciliation::Kinds::All);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Critical, windowTitle(), this);
    }
}

void frmBankRecollection::fillGrid(const QList<BankCheque>& cheques, bool prefixed) {
    sbClearGrid();
    const int col = flxDetails->Col();
    loading_ = true;
    for (const BankCheque& c : cheques) {
        const int r = flxDetails->Rows() - 1;
        auto set = [&](int column, const QString& t) { flxDetails->setTextMatrix(r, column, t); };
        set(ColChqDate, c.chequeDate.isValid() ? c.chequeDate.toString(kDate) : QString());
        set(ColParty, c.partyName);
        set(ColAmount, (prefixed ? (c.transType == QLatin1String("BP") ? QStringLiteral("Cr ") : QStringLiteral("Dr ")) : QString()) +
                           amountText(c.amount));
        set(ColChqNo, c.chequeNo);
        set(ColCleared, c.cleared ? QStringLiteral("Yes") : QStringLiteral("No"));
        set(ColClearDate, c.cleared && c.clearDate.isValid() ? c.clearDate.toString(kDate) : QString());
        set(ColPdcCode, QString::number(c.pdcCode));
        set(ColVType, c.transType);
        set(ColVNo, QString::number(c.vno));
        set(ColStatus, c.cleared ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        set(ColSlNo, QString::number(c.slNo));
        set(ColBounced, c.bounced ? QStringLiteral("Yes") : QString());
        set(ColBouncedDate, c.bounced ? c.bouncedDate.toString(kDate) : QString());
        set(ColBStatus, c.bounced ? QStringLiteral("TRUE") : QStringLiteral("False"));
        colourRow(r, c.bounced ? kRed : c.cleared ? kBlue : kBlack);
        flxDetails->setRows(r + 2);
        flxDetails->setRowHeight(r + 1, Twips::fromPixels(dtpClearDate->sizeHint().height()));
        if (c.transType == QLatin1String("BR")) balances_.receipts += c.amount;
        if (c.transType == QLatin1String("BP")) balances_.payments += c.amount;
    }
    counts_ = BankReconciliation::countsOf(cheques);
    loading_ = false;
    flxDetails->setRow(flxDetails->Rows() - 2);
    flxDetails->setCol(col);
    sbHideEditors();
    sbShowCounts();
}

void frmBankRecollection::colourRow(int row, const QColor& colour) {
    for (int c = 0; c < ColCount; ++c) flxDetails->setCellForeColorAt(row, c, colour);
}

void frmBankRecollection::sbShowCounts() {
    lblClearCnt->setText(QString::number(counts_.cleared));
    lblnocleared->setText(QString::number(counts_.open));
    lblbounced->setText(QString::number(counts_.bounced));
    lblBankBook->setText(amountText(balances_.bankBook()));
    lblRecDiff->setText(amountText(balances_.difference()));
}

void frmBankRecollection::statementLeft() {
    balances_.statement = Money::fromLeadingNumber(numBnkStBal->Text()).roundedHalfAway(2);
    lblBankStat->setText(amountText(balances_.statement));
    lblRecDiff->setText(amountText(balances_.difference()));
}

// ---- marking ----------------------------------------------------------------------------------------

void frmBankRecollection::sbHideEditors() {
    for (QWidget* e : {static_cast<QWidget*>(chkCleared), static_cast<QWidget*>(chkBounced),
                       static_cast<QWidget*>(dtpClearDate), static_cast<QWidget*>(DTPBounced)})
        e->hide();
}

void frmBankRecollection::sbShowEditor() {
    if (loading_) return;
    sbHideEditors();
    const int r = flxDetails->Row();
    if (r < 1 || r >= flxDetails->Rows() - 1) return;
    auto cell = [&](int c) { return flxDetails->TextMatrix(r, c); };
    QWidget* editor = nullptr;
    loading_ = true;
    switch (flxDetails->Col()) {
    case ColCleared:
        chkCleared->setChecked(isYes(cell(ColCleared)));
        editor = chkCleared;
        break;
    case ColClearDate:
        if (isYes(cell(ColCleared))) {
            if (cellDate(cell(ColClearDate)).isValid()) dtpClearDate->setValue(cellDate(cell(ColClearDate)));
            editor = dtpClearDate;
        }
        break;
    case ColBounced:
        if (!cell(ColChqNo).trimmed().isEmpty()) {
            chkBounced->setChecked(isYes(cell(ColBounced)));
            editor = chkBounced;
        }
        break;
    case ColBouncedDate:
        if (!cell(ColChqNo).trimmed().isEmpty() && isYes(cell(ColBounced))) {
            if (cellDate(cell(ColBouncedDate)).isValid()) DTPBounced->setValue(cellDate(cell(ColBouncedDate)));
            editor = DTPBounced;
        }
        break;
    default: break;
    }
    loading_ = false;
    if (!editor) return;
    editor->setGeometry(QRect(Twips::toPixels(flxDetails->CellLeft()), Twips::toPixels(flxDetails->CellTop()),
                              Twips::toPixels(flxDetails->CellWidth()), Twips::toPixels(flxDetails->CellHeight())));
    editor->show();
    editor->raise();
    editor->setFocus();
}

void frmBankRecollection::markToggled(bool clearedBox, bool ticked) {
    const int r = flxDetails->Row();
    if (r < 1 || r >= flxDetails->Rows() - 1) return;
    const QString today = QDate::currentDate().toString(kDate);
    const bool wasCleared = isYes(flxDetails->TextMatrix(r, ColCleared));
    const bool wasBounced = isYes(flxDetails->TextMatrix(r, ColBounced));
    auto set = [&](int c, const QString& t) { flxDetails->setTextMatrix(r, c, t); };
    if (clearedBox) {
        if (ticked) {
            set(ColCleared, QStringLiteral("Yes"));
            set(ColClearDate, today);
            set(ColBounced, QString());
            set(ColBouncedDate, QString());
            colourRow(r, kBlue);
            ++counts_.cleared;
            if (wasBounced) --counts_.bounced;
            else --counts_.open;
        } else {
            set(ColCleared, QStringLiteral("No"));
            set(ColClearDate, QString());
            colourRow(r, kBlack);
            --counts_.cleared;
            if (wasBounced) ++counts_.bounced;
            else ++counts_.open;
        }
    } else {
        if (ticked) {
            set(ColBounced, QStringLiteral("Yes"));
            set(ColBouncedDate, today);
            set(ColCleared, QStringLiteral("No"));
            set(ColClearDate, QString());
            colourRow(r, kRed);
            ++counts_.bounced;
            if (!wasCleared) --counts_.open;
            else --counts_.cleared;
        } else {
            set(ColBounced, QStringLiteral("No"));
            set(ColBouncedDate, QString());
            colourRow(r, kBlack);
            --counts_.bounced;
            ++counts_.open;
        }
    }
    sbShowCounts();
}

void frmBankRecollection::dateChanged(DatePicker* picker) {
    if (loading_) return;
    const int r = flxDetails->Row();
    if (r < 1 || r >= flxDetails->Rows() - 1) return;
    const QDate chequeDate = cellDate(flxDetails->TextMatrix(r, ColChqDate));
    if (!chequeDate.isValid()) return;
    const int col = picker == dtpClearDate ? ColClearDate : ColBouncedDate;
    if (picker->Value() >= chequeDate) {
        flxDetails->setTextMatrix(r, col, picker->Value().toString(kDate));
        return;
    }
    MsgBox::show(picker == dtpClearDate ? QStringLiteral("Cleared Date should be greater than Cheque Date")
                                        : QStringLiteral("Bounced Date should be greater than Cheque Date"),
                 MsgBox::Information, windowTitle(), this);
    loading_ = true;
    // Today is taken even where it lies past the period the picker keeps to.
    const QDate today = QDate::currentDate();
    picker->setDateRange(std::min(picker->MinDate(), today), std::max(picker->MaxDate(), today));
    picker->setValue(today);
    loading_ = false;
    picker->setFocus();
    if (picker == dtpClearDate) flxDetails->setTextMatrix(r, col, QDate::currentDate().toString(kDate));
}

bool frmBankRecollection::dateLeaving(DatePicker* picker) {
    const int r = flxDetails->Row();
    if (r < 1 || r >= flxDetails->Rows() - 1) return true;
    const QDate chequeDate = cellDate(flxDetails->TextMatrix(r, ColChqDate));
    if (!chequeDate.isValid() || picker->Value() >= chequeDate) return true;
    MsgBox::show(picker == dtpClearDate ? QStringLiteral("Cleared Date should be greater than Cheque Date")
                                        : QStringLiteral("Bounced Date should be greater than Cheque Date"),
                 MsgBox::Information, windowTitle(), this);
    return false;
}

int frmBankRecollection::giveNextOpenRow(int row, bool forward) const {
    const int last = flxDetails->Rows() - 2;
    auto open = [&](int r) {
        return flxDetails->TextMatrix(r, ColStatus).trimmed().compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0;
    };
    if (forward) {
        for (int r = row + 1; r <= last; ++r)
            if (open(r)) return r;
    } else {
        for (int r = row - 1; r >= 1; --r)
            if (open(r)) return r;
    }
    return row;
}

void frmBankRecollection::moveToRow(int row) {
    flxDetails->setFocus();
    if (row == flxDetails->Row())
        sbShowEditor();
    else
        flxDetails->setRow(row);
}

void frmBankRecollection::editorKey(QWidget* editor, int& key, int shift) {
    const int r = flxDetails->Row();
    if (editor == chkCleared || editor == chkBounced) {
        if (shift != 0) return;
        auto* box = static_cast<QCheckBox*>(editor);
        if (key == KeyCodes::vbKeyReturn || key == KeyCodes::vbKeyRight) {
            key = 0;
            if (box->isChecked()) {
                flxDetails->setFocus();
                flxDetails->setCol(flxDetails->Col() + 1);
            } else {
                moveToRow(giveNextOpenRow(r, true));
            }
        } else if (key == KeyCodes::vbKeyUp) {
            key = 0;
            moveToRow(giveNextOpenRow(r, false));
        } else if (key == KeyCodes::vbKeyDown) {
            key = 0;
            moveToRow(giveNextOpenRow(r, true));
        }
        return;
    }
    // The clear-date picker.
    if ((key == KeyCodes::vbKeyReturn && shift == 0) || (key == KeyCodes::vbKeyDown && shift == kShift)) {
        key = 0;
        moveToRow(giveNextOpenRow(r, true));
    } else if ((key == KeyCodes::vbKeyUp || key == KeyCodes::vbKeyRight) && shift == kShift) {
        key = 0;
        moveToRow(giveNextOpenRow(r, false));
    } else if (key == KeyCodes::vbKeyLeft && shift == kShift) {
        key = 0;
        flxDetails->setFocus();
        flxDetails->setCol(ColCleared);
    }
}

// ---- save and print ---------------------------------------------------------------------------------

void frmBankRecollection::CmdSave_Click() {
    if (!holdsButtonRight(this, QLatin1Char('S'), windowTitle())) return;
    sbHideEditors();
    QList<BankCheque> cheques;
    const int last = flxDetails->Rows() - 2;
    for (int r = 1; r <= last; ++r) {
        auto cell = [&](int c) { return flxDetails->TextMatrix(r, c); };
        BankCheque c;
        c.pdcCode = cell(ColPdcCode).trimmed().toInt();
        c.slNo = cell(ColSlNo).trimmed().toInt();
        c.transType = cell(ColVType).trimmed().toUpper();
        c.vno = cell(ColVNo).trimmed().toInt();
        c.chequeNo = cell(ColChqNo);
        c.cleared = isYes(cell(ColCleared));
        c.clearDate = cellDate(cell(ColClearDate));
        c.bounced = isYes(cell(ColBounced));
        c.bouncedDate = cellDate(cell(ColBouncedDate));
        cheques << c;
    }
    Transaction::discardLeftover(gConn);
    QList<bool> stored;
    int gone = 0;
    QStringList clearingFailures;
    const Outcome out = BankReconciliation::save(gConn, cheques, &stored, &gone, &clearingFailures);
    for (const QString& failure : clearingFailures) MsgBox::show(failure, MsgBox::Critical, windowTitle(), this);
    // The rows saved are marked stored-cleared, also when a later row failed.
    for (int r = 1; r <= last; ++r)
        if (stored.value(r - 1)) flxDetails->setTextMatrix(r, ColStatus, QStringLiteral("TRUE"));
    if (!out.ok()) {
        out.show(this, windowTitle());
        return;  // the marks stay for another try; the rows before the failing one are saved
    }
    if (gone > 0) MsgBox::show(BankReconciliation::goneText(gone), MsgBox::Information, windowTitle(), this);
    try {
        sbResetAfterSave();
        sbFillBanks();
        sbFillParties();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Critical, windowTitle(), this);
    }
}

void frmBankRecollection::sbResetAfterSave() {
    sbSetDefaults();
    for (QLabel* l : {lblClearCnt, lblnocleared, lblbounced, lblBankBook, lblRecDiff, lblOPBAmt}) l->setText(QString());
    numBnkStBal->setText(QString());
    bcPartyAcc->setListIndex(-1);
    sbClearGrid();
    dtpFrom->setFocus();
}

void frmBankRecollection::CmdPrint_Click() {
    if (!holdsButtonRight(this, QLatin1Char('P'), windowTitle())) return;
    QList<QStringList> rows;
    for (int r = 1; r < flxDetails->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < ColCount; ++c) cells << flxDetails->TextMatrix(r, c);
        rows << cells;
    }
    const QList<BankReconciliation::PrintLine> lines = BankReconciliation::printLines(
        dtpFrom->Value(), dtpTo->Value(), rows,
        {lblClearCnt->text(), lblnocleared->text(), lblbounced->text(), lblBankBook->text(), lblBankStat->text(),
         lblRecDiff->text()});
    try {
        LinePrinter printer;
        for (const BankReconciliation::PrintLine& l : lines) {
            printer.setFontName(l.cpi == 12 ? QStringLiteral("Roman 12cpi") : QStringLiteral("Roman 10cpi"));
            printer.printLine(l.text);
        }
        printer.setFontName(QStringLiteral("Roman 10cpi"));
        // With no printer set the cheque list goes to the print preview.
        if (!printer.EndDoc(gPrinterPort, windowTitle(), this))
            MsgBox::show(QStringLiteral("The printer could not be started."), MsgBox::Information, windowTitle(), this);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
}
