#include "accounts/frmCheques.h"

#include "accounts/TreeLedgers.h"
#include "core/books/BudgetQuestion.h"
#include "core/books/ExchangeRateLookup.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/controls/NumericText.h"
#include "core/controls/OleColor.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/db/Transaction.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/GridColours.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/ListFilling.h"
#include "core/ui/PeriodDateBox.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/SelStart.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include <exception>
#include <optional>

namespace {

const QString kDate = QStringLiteral("dd/MMM/yyyy");
const QString kSubmitted = QStringLiteral("Submitted");
const QString kWidthKey = QStringLiteral("Cheques");
constexpr int kShift = 1;
const Money kAmountLimit = Money::fromText(QStringLiteral("9999999999.99"));

// The kept widths: column and key.
const ColumnWidthKey kWidthKeys[] = {{1, "SlNo"},       {2, "Date"},      {3, "Bank"},      {4, "Party"},
                                     {5, "Amount"},     {6, "ChequeNo"},  {7, "ChequeDate"}, {8, "Presented"},
                                     {9, "Narration"},  {10, "Currency"}, {11, "Exchange Rate"}};

QDate cellDate(const QString& text) { return QDate::fromString(text.trimmed(), kDate); }

void fillLedgers(BCombo* list, std::initializer_list<qint16> heads) {
    list->Clear();
    for (const LedgerChoice& l : treeLedgers(gConn, heads)) {
        list->AddItem(l.name);
        list->setItemText(list->NewIndex(), l.code);
    }
}

// The exchange-rate cell shows a rate as the register keeps it: its exact
// figure to the four decimals of chequesrcvd.Exrate, trailing zeros dropped
// ("83.1234", "22.5"), so a held cheque saved again keeps its rate.
QString rateText(Money rate) { return rate.toString(); }

// The stored rate of one unit of the currency in the local currency, as the
// grid shows it; none when the company keeps no rate that way round.
std::optional<QString> rateIntoLocal(const QString& code) {
    const auto stored = ExchangeRateLookup::find(gConn, code, gLocalCurrency);
    if (!stored || stored->reversed) return std::nullopt;
    return stored->rate.isEmpty() ? QStringLiteral("0.00") : rateText(Money::fromVariant(stored->rate));
}

}  // namespace

frmCheques::frmCheques(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmCheques"));
    setWindowTitle(QStringLiteral("Cheque Receipt"));
    setAttribute(Qt::WA_DeleteOnClose);
    flxCheque = named(new FlexGrid(this), "flxCheque");
    bcPartyAcc = named(new BCombo(flxCheque), "bcPartyAcc", QStringLiteral("Select Party's Account"));
    bcBankAcc = named(new BCombo(flxCheque), "bcBankAcc", QStringLiteral("Select Bank Account"));
    bcCurrency = named(new BCombo(flxCheque), "bcCurrency");
    dtpRcvdDate = named(new DatePicker(flxCheque), "dtpRcvdDate", QStringLiteral("Select Date"));
    dtpChdate = named(new DatePicker(flxCheque), "dtpChdate", QStringLiteral("Select Date"));
    dtDate = named(new DatePicker(flxCheque), "dtDate", QStringLiteral("Select Date"));
    for (DatePicker* p : {dtpRcvdDate, dtpChdate, dtDate}) p->setCustomFormat(kDate);
    keepTypedInPeriod({dtpRcvdDate});
    txtAmt = named(new NumericText(flxCheque), "txtAmt", QStringLiteral("Enter Amount"));
    txtAmt->setMaxLength(13);
    txtChqNo = named(new QLineEdit(flxCheque), "txtChqNo", QStringLiteral("Enter Cheque No."));
    txtChqNo->setMaxLength(25);  // the width of the cheque number columns
    txtNarration = named(new QLineEdit(flxCheque), "txtNarration", QStringLiteral("Enter a Remarks for the Cheque"));
    txtNarration->setMaxLength(50);
    txtExRate = named(new QLineEdit(flxCheque), "txtExRate");
    chkPresented = named(new QCheckBox(QStringLiteral("Submitted"), flxCheque), "chkPresented",
                         QStringLiteral("Select if the cheque is submitted"));
    chkPresented->setAutoFillBackground(true);
    for (QWidget* e : {editorOf(ColRcvdDate), editorOf(ColParty), editorOf(ColBank), editorOf(ColAmount),
                       editorOf(ColChqNo), editorOf(ColChqDate), editorOf(ColStatus), editorOf(ColSubDate),
                       editorOf(ColRemarks), editorOf(ColCurrency), editorOf(ColExRate)})
        e->hide();
    Label1 = named(new QLabel(QStringLiteral("Blank Cheque cannot be Submitted"), this), "Label1");
    Label1->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-family: 'Courier New';"));
    Label1->hide();
    lblNetTot = named(new QLabel(QStringLiteral("Total"), this), "lblNetTot");
    lblTotAmt = named(new QLabel(QStringLiteral("0.00"), this), "lblTotAmt");
    lblTotAmt->setStyleSheet(QStringLiteral("background: #d3d3d3;"));
    lblTotAmt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotAmt->setMinimumWidth(120);
    CmdSave = named(new QPushButton(QStringLiteral("&Save"), this), "CmdSave", QStringLiteral("Save Voucher (Alt+S)"));
    CmdDelete = named(new QPushButton(QStringLiteral("&DeleteAll"), this), "CmdDelete");
    cmdClose = named(new QPushButton(QStringLiteral("C&lose"), this), "cmdClose", QStringLiteral("Close the form (Alt+L)"));

    auto* foot = new QHBoxLayout;
    foot->addWidget(Label1);
    foot->addStretch();
    foot->addWidget(lblNetTot);
    foot->addWidget(lblTotAmt);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {CmdSave, CmdDelete, cmdClose}) buttons->addWidget(b);
    auto* main = new QVBoxLayout(this);
    main->addWidget(flxCheque, 1);
    main->addLayout(foot);
    main->addLayout(buttons);
    resize(980, 460);

    connect(flxCheque, &FlexGrid::EnterCell, this, &frmCheques::enterCell);
    connect(flxCheque, &FlexGrid::LeaveCell, this, &frmCheques::leaveCell);
    connect(flxCheque, &FlexGrid::Click, this, &frmCheques::enterCell);
    connect(flxCheque, &FlexGrid::Scroll, this, [this] {
        for (int c : {ColRcvdDate, ColParty, ColBank, ColAmount, ColChqNo, ColChqDate, ColStatus, ColRemarks, ColSubDate})
            editorOf(c)->hide();
    });
    connect(chkPresented, &QCheckBox::clicked, this, &frmCheques::presentedClicked);
    connect(bcCurrency, &BCombo::Click, this, &frmCheques::currencyChosen);
    connect(CmdSave, &QPushButton::clicked, this, &frmCheques::CmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // Delete-all runs on a released mouse button over it, never on its access key.
    CmdDelete->installEventFilter(this);
    KeyPreview::install(this, [this](int& key, int shift) {
        QWidget* focused = focusWidget();
        sbKeyNavigate(key, this, shift);
        if (key == 0) return;
        if (key == KeyCodes::vbKeyA + ('R' - 'A') && shift == 6) {  // Ctrl+Alt+R
            key = 0;
            sbResetColWidths();
            return;
        }
        if (focused == flxCheque && key == KeyCodes::vbKeyReturn) {
            key = 0;
            focusNextChild();
            return;
        }
        for (int c = ColRcvdDate; c <= ColExRate; ++c) {
            QWidget* e = editorOf(c);
            if (focused && (focused == e || e->isAncestorOf(focused))) {
                editorKey(e, key, shift);
                return;
            }
        }
    });
}

QWidget* frmCheques::editorOf(int col) const {
    switch (col) {
    case ColRcvdDate: return dtpRcvdDate;
    case ColParty: return bcPartyAcc;
    case ColBank: return bcBankAcc;
    case ColAmount: return txtAmt;
    case ColChqNo: return txtChqNo;
    case ColChqDate: return dtpChdate;
    case ColStatus: return chkPresented;
    case ColSubDate: return dtDate;
    case ColRemarks: return txtNarration;
    case ColCurrency: return bcCurrency;
    case ColExRate: return txtExRate;
    default: return nullptr;
    }
}

void frmCheques::showEvent(QShowEvent* e) {
    Form_Load();
    QWidget::showEvent(e);
    if (blnFirstActivate) {
        blnFirstActivate = false;
        goToCell(flxCheque->Rows() - 1, ColRcvdDate);
    }
}

void frmCheques::closeEvent(QCloseEvent* e) {
    if (!blnWidthsReset && loaded_) saveWidths();
    QWidget::closeEvent(e);
}

bool frmCheques::eventFilter(QObject* watched, QEvent* e) {
    if (watched == CmdDelete && e->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (CmdDelete->rect().contains(m->position().toPoint())) {
            CmdDelete->setDown(false);
            CmdDelete_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void frmCheques::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    blnWidthsReset = false;
    try {
        sbCentreForm(this);
        const GridColours::Colours colours = GridColours::readGridColours(QStringLiteral("Cheque Receipt"));
        flxCheque->setForeColor(OleColor::toColor(colours.text));
        flxCheque->setBackColor(OleColor::toColor(colours.back));
        flxCheque->setGridColor(OleColor::toColor(colours.grid));
        const QDate latest = GivePeriodDate(QDate::currentDate());
        for (DatePicker* p : {dtDate, dtpRcvdDate}) {
            p->setMaxDate(latest);
            p->setValue(latest);
        }
        sbFillCheques();
        sbFillPickLists();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kProductName, this);
    }
}

void frmCheques::layGrid() {
    static const QStringList captions = {
        QStringLiteral("  "), QStringLiteral("Sl No"), QStringLiteral("Received Date"),
        QStringLiteral("Account") + QString(29, QLatin1Char(' ')), QStringLiteral("Submit to Bank "),
        QStringLiteral("Amount        "), QStringLiteral("Cheque No "), QStringLiteral("Cheque Date "),
        QStringLiteral("Status          "), QStringLiteral(" Submitted Date"), QStringLiteral(" Remarks") + QString(15, QLatin1Char(' ')),
        QStringLiteral("Currency") + QString(16, QLatin1Char(' ')), QStringLiteral("Exchange Rate "), QString(), QString()};
    blnHoldGrid = true;
    flxCheque->Clear();
    flxCheque->setCols(ColCount);
    flxCheque->setRows(1);
    flxCheque->setFixedRows(1);
    flxCheque->setFixedCols(2);
    const QFontMetrics fm(flxCheque->font());
    for (int c = 0; c < ColCount; ++c) {
        flxCheque->setTextMatrix(0, c, captions.at(c));
        flxCheque->setColWidth(c, int(Twips::fromPixels(fm.horizontalAdvance(captions.at(c)) + 8)));
        flxCheque->setColAlignment(c, c == ColSlNo || c == ColAmount ? 7 : 1);
    }
    if (strType == QLatin1String("CP")) flxCheque->setTextMatrix(0, ColRcvdDate, QStringLiteral("Paid Date"));
    flxCheque->setColWidth(ColBankCode, 0);
    flxCheque->setColWidth(ColPartyCode, 0);
    loadWidths();
    // A date column shows its date picker whole over the cell.
    for (int c : {ColRcvdDate, ColChqDate, ColSubDate})
        flxCheque->setColWidth(c, std::max(flxCheque->ColWidth(c), Twips::fromPixels(editorOf(c)->sizeHint().width())));
    if (!gBlnMultiCurrency) {
        flxCheque->setColWidth(ColCurrency, 0);
        flxCheque->setColWidth(ColExRate, 0);
    }
    chkPresented->hide();
    blnHoldGrid = false;
}

void frmCheques::sbFillCheques() {
    for (int c = ColRcvdDate; c <= ColExRate; ++c) editorOf(c)->hide();
    layGrid();
    // The ledger look-up list is read again, so balances a save changed show there.
    if (AccountLookup* lookup = gLedgerCache()) {
        lookup->setConnection(&gConn);
        lookup->Loaditems(QStringLiteral("Accountledger"), QStringLiteral("Ledcode"), QStringLiteral("Ledname"));
    }
    held_ = ChequeStore::load(gConn, strType);
    QHash<QString, QString> currencies;
    if (gBlnMultiCurrency)
        for (Recordset rs = gConn.openRecordset(QStringLiteral("SELECT Code, Description FROM CurCodes")); !rs.eof();
             rs.moveNext())
            currencies.insert(rs.text(QStringLiteral("Code")), rs.text(QStringLiteral("Description")));
    blnHoldGrid = true;
    int n = 0;
    for (const HeldCheque& c : held_) {
        ++n;
        flxCheque->setRows(n + 1);
        flxCheque->setTextMatrix(n, ColSlNo, QString::number(n));
        flxCheque->setTextMatrix(n, ColRcvdDate, c.rcvdDate.toString(kDate));
        flxCheque->setTextMatrix(n, ColParty, c.partyName);
        flxCheque->setTextMatrix(n, ColBank, c.bankName);
        flxCheque->setTextMatrix(n, ColAmount, fnFormatNumber(c.amount));
        flxCheque->setTextMatrix(n, ColChqNo, c.chequeNo);
        flxCheque->setTextMatrix(n, ColChqDate, c.chequeDate.isValid() ? c.chequeDate.toString(kDate) : QString());
        flxCheque->setTextMatrix(n, ColRemarks, c.remarks);
        if (gBlnMultiCurrency) {
            flxCheque->setTextMatrix(n, ColCurrency, currencies.value(c.currencyCode));
            flxCheque->setTextMatrix(n, ColExRate, rateText(c.exRate));
        }
        flxCheque->setTextMatrix(n, ColBankCode, c.bankCode);
        flxCheque->setTextMatrix(n, ColPartyCode, c.partyCode);
    }
    flxCheque->setRows(n + 2);
    flxCheque->setTextMatrix(n + 1, ColMark, QStringLiteral("x"));
    flxCheque->setTextMatrix(n + 1, ColSlNo, QString::number(n + 1));
    blnHoldGrid = false;
    sbCalcTotal();
}

void frmCheques::sbFillPickLists() {
    fillLedgers(bcPartyAcc, {9, 24});
    fillLedgers(bcBankAcc, {10, 59});
    bcCurrency->Clear();
    for (Recordset rs = gConn.openRecordset(QStringLiteral("SELECT Code, Description FROM CurCodes ORDER BY Description"));
         !rs.eof(); rs.moveNext()) {
        bcCurrency->AddItem(rs.text(QStringLiteral("Description")));
        bcCurrency->setItemText(bcCurrency->NewIndex(), rs.text(QStringLiteral("Code")));
    }
}

void frmCheques::loadWidths() { loadColumnWidths(flxCheque, kWidthKey, kWidthKeys); }

void frmCheques::saveWidths() { saveColumnWidths(flxCheque, kWidthKey, kWidthKeys); }

void frmCheques::sbResetColWidths() {
    clearColumnWidths(kWidthKey, kWidthKeys);
    blnWidthsReset = true;
    MsgBox::show(QStringLiteral("Restored column width will be applied to the grid when you Reopen the form."),
                 MsgBox::Information, kProductName, this);
}

// ---- the cell cycle -----------------------------------------------------------------------------

void frmCheques::goToCell(int row, int col) {
    if (row < 1 || row >= flxCheque->Rows()) return;
    if (flxCheque->Row() != row) flxCheque->setRow(row);
    if (flxCheque->Col() != col)
        flxCheque->setCol(col);
    else
        enterCell();
}

void frmCheques::enterCell() {
    if (blnHoldGrid) return;
    const int r = flxCheque->Row();
    const int c = flxCheque->Col();
    if (r < 1) return;
    QWidget* e = editorOf(c);
    if (!e) return;
    if (c == ColSubDate && flxCheque->TextMatrix(r, ColStatus).trimmed() != kSubmitted) return;
    try {
        e->setGeometry(QRect(Twips::toPixels(flxCheque->CellLeft()), Twips::toPixels(flxCheque->CellTop()),
                             Twips::toPixels(flxCheque->CellWidth()), Twips::toPixels(flxCheque->CellHeight())));
        const QString cell = flxCheque->TextMatrix(r, c);
        auto pickDate = [](DatePicker* p, const QDate& d) {
            p->setValue(d.isValid() && (!p->MaxDate().isValid() || d <= p->MaxDate()) ? d : p->MaxDate());
        };
        switch (c) {
        case ColRcvdDate:
            pickDate(dtpRcvdDate, cellDate(cell).isValid() ? cellDate(cell) : GivePeriodDate(QDate::currentDate()));
            break;
        case ColParty:
        case ColBank: {
            auto* list = static_cast<BCombo*>(e);
            if (cell.trimmed().isEmpty()) {
                if (list->ListCount() > 0) list->setListIndex(0);
            } else {
                list->setListIndex(list->ListTextIndex(cell));
                if (list->ListIndex() < 0) list->setText(cell);
            }
            break;
        }
        case ColAmount: txtAmt->setText(cell); break;
        case ColChqNo: txtChqNo->setText(cell); break;
        case ColChqDate: dtpChdate->setValue(cellDate(cell).isValid() ? cellDate(cell) : QDate::currentDate()); break;
        case ColStatus:
            chkPresented->setChecked(cell == kSubmitted);
            if (cell != kSubmitted) flxCheque->setTextMatrix(r, ColSubDate, QString());
            break;
        case ColSubDate:
            pickDate(dtDate, cellDate(cell).isValid() ? cellDate(cell) : GivePeriodDate(QDate::currentDate()));
            break;
        case ColRemarks: txtNarration->setText(cell); break;
        case ColCurrency:
            bcCurrency->setListIndex(bcCurrency->ListTextIndex(cell));
            if (bcCurrency->ListIndex() < 0) bcCurrency->setText(cell);
            break;
        case ColExRate: txtExRate->setText(cell); break;
        }
        e->show();
        e->raise();
        e->setFocus();
    } catch (const std::exception&) {
    }
}

void frmCheques::hideEditor(QWidget* editor) {
    editor->setEnabled(false);
    editor->hide();
    editor->setEnabled(true);
}

void frmCheques::leaveCell() {
    if (blnHoldGrid) return;
    const int r = flxCheque->Row();
    const int c = flxCheque->Col();
    if (r < 1 || r >= flxCheque->Rows()) return;
    flxCheque->bringBackScrolledEditors();  // what a scroll put away is written now
    try {
        QWidget* e = editorOf(c);
        if (e && e->isVisible()) {
            switch (c) {
            case ColRcvdDate: flxCheque->setTextMatrix(r, c, dtpRcvdDate->Value().toString(kDate)); break;
            case ColParty:
            case ColBank: {
                auto* list = static_cast<BCombo*>(e);
                const int i = list->ListTextIndex(list->Text());
                flxCheque->setTextMatrix(r, c, i >= 0 ? list->Text() : QString());
                flxCheque->setTextMatrix(r, c == ColParty ? ColPartyCode : ColBankCode, i >= 0 ? list->ItemText(i) : QString());
                break;
            }
            case ColAmount: {
                const Money m = Money::fromLeadingNumber(txtAmt->Text());
                if (m > kAmountLimit)
                    MsgBox::show(QStringLiteral("Value Entered is Outside the permitted Limit"), MsgBox::Information,
                                 kProductName, this);
                else
                    flxCheque->setTextMatrix(r, c, fnFormatNumber(m));
                break;
            }
            case ColChqNo: flxCheque->setTextMatrix(r, c, txtChqNo->text()); break;  // as typed
            case ColChqDate: flxCheque->setTextMatrix(r, c, dtpChdate->Value().toString(kDate)); break;
            case ColStatus:
                flxCheque->setTextMatrix(r, c, chkPresented->isChecked() ? kSubmitted : QString());
                Label1->hide();
                break;
            case ColSubDate: {
                const QDate rcvd = cellDate(flxCheque->TextMatrix(r, ColRcvdDate));
                if (rcvd.isValid() && rcvd > dtDate->Value()) dtDate->setValue(rcvd);
                flxCheque->setTextMatrix(r, c, dtDate->Value().toString(kDate));
                break;
            }
            case ColRemarks: flxCheque->setTextMatrix(r, c, txtNarration->text().trimmed()); break;
            case ColCurrency: {
                const int i = bcCurrency->ListTextIndex(bcCurrency->Text());
                if (i >= 0) flxCheque->setTextMatrix(r, c, bcCurrency->Text());
                else bcCurrency->setText(QString());
                // The rate into the local currency; a currency without one leaves the cell.
                if (const auto rate = rateIntoLocal(i >= 0 ? bcCurrency->ItemText(i) : QString()))
                    flxCheque->setTextMatrix(r, ColExRate, *rate);
                break;
            }
            case ColExRate: {
                const Money rate = Money::fromLeadingNumber(txtExRate->text());
                flxCheque->setTextMatrix(r, c, rate > Money() ? rateText(rate) : QString());
                break;
            }
            }
            hideEditor(e);
            if (c == ColAmount) sbCalcTotal();
        }
        sbMarkRow();
    } catch (const std::exception& ex) {
        MsgBox::show(errorText(ex), MsgBox::Information, kProductName, this);
    }
}

bool frmCheques::amountWithinLimit() {
    if (Money::fromLeadingNumber(txtAmt->Text()) <= kAmountLimit) return true;
    MsgBox::show(QStringLiteral("Value Entered is Outside the permitted Limit"), MsgBox::Information, kProductName, this);
    txtAmt->setFocus();
    return false;
}

void frmCheques::nextRowStart() {
    const int r = flxCheque->Row();
    if (r >= flxCheque->Rows() - 1)
        NewRow();
    else
        goToCell(r + 1, ColRcvdDate);
}

void frmCheques::editorKey(QWidget* e, int& key, int shift) {
    if (shift != 0 && shift != kShift) return;  // with Ctrl or Alt: the editor's own
    const int r = flxCheque->Row();
    const int c = flxCheque->Col();
    const bool s = shift == kShift;
    const bool isList = e == bcPartyAcc || e == bcBankAcc || e == bcCurrency;
    const bool isPicker = e == dtpRcvdDate || e == dtpChdate || e == dtDate;
    const bool isText = e == txtAmt || e == txtChqNo;
    const bool freeText = e == txtNarration || e == txtExRate;
    auto caretAtStart = [&] {
        if (isList) return static_cast<BCombo*>(e)->SelStart() == 0;
        if (e == txtAmt) return txtAmt->SelStart() == 0;
        return SelStart(*static_cast<QLineEdit*>(e)) == 0;
    };
    auto caretAtEnd = [&] {
        if (isList) return static_cast<BCombo*>(e)->SelStart() >= static_cast<BCombo*>(e)->Text().size();
        if (e == txtAmt) return txtAmt->SelStart() >= txtAmt->Text().size();
        return SelStart(*static_cast<QLineEdit*>(e)) >= static_cast<QLineEdit*>(e)->text().size();
    };
    const bool moves = key == KeyCodes::vbKeyReturn || (key >= KeyCodes::vbKeyLeft && key <= KeyCodes::vbKeyDown);
    if (e == txtAmt && moves && !amountWithinLimit()) {
        key = 0;
        return;
    }
    auto used = [&key] { key = 0; };
    if (s) {
        switch (key) {
        case KeyCodes::vbKeyReturn:
            used();
            if (e == dtpRcvdDate) nextRowStart();
            else NewRow();
            return;
        case KeyCodes::vbKeyLeft:
            if (e == dtpRcvdDate) return;
            used();
            goToCell(r, c - 1);
            return;
        case KeyCodes::vbKeyRight:
            if (freeText) return;
            used();
            goToCell(r, c + 1);
            return;
        case KeyCodes::vbKeyUp: used(); goToCell(r - 1, c); return;
        case KeyCodes::vbKeyDown: used(); goToCell(r + 1, c); return;
        case KeyCodes::vbKeyDelete: used(); DeleteRow(); return;
        default: return;
        }
    }
    switch (key) {
    case KeyCodes::vbKeyReturn:
        used();
        if (e == chkPresented)
            goToCell(r, flxCheque->TextMatrix(r, ColStatus).trimmed() == kSubmitted ? ColSubDate : ColRemarks);
        else if (e == txtNarration)
            gBlnMultiCurrency ? goToCell(r, ColCurrency) : nextRowStart();
        else if (e == bcCurrency || e == txtExRate)
            nextRowStart();
        else
            goToCell(r, c + 1);
        return;
    case KeyCodes::vbKeyLeft:
        if (isPicker || e == chkPresented) return;
        if (isList) {
            const bool start = caretAtStart();
            used();
            if (start) goToCell(r, c - 1);
            return;
        }
        if (freeText || (isText && caretAtStart())) {
            used();
            goToCell(r, c - 1);
        }
        return;
    case KeyCodes::vbKeyRight:
        if (isPicker || e == chkPresented || freeText) return;
        if (caretAtEnd()) {
            used();
            goToCell(r, c + 1);
        }
        return;
    case KeyCodes::vbKeyUp:
    case KeyCodes::vbKeyDown:
        if (isText || freeText) {
            used();
            goToCell(key == KeyCodes::vbKeyUp ? r - 1 : r + 1, c);
        }
        return;
    default: return;
    }
}

void frmCheques::NewRow() {
    const int col = flxCheque->Col();
    flxCheque->setRows(flxCheque->Rows() + 1);
    const int r = flxCheque->Rows() - 1;
    flxCheque->setRow(r);
    flxCheque->setTextMatrix(r, ColSlNo, QString::number(r));
    flxCheque->setTextMatrix(r, ColMark, QStringLiteral("x"));
    if (col == ColRcvdDate) {
        // The same column: no cell change of its own, so the received date opens here.
        leaveCell();
        enterCell();
    } else {
        flxCheque->setCol(ColRcvdDate);
    }
}

void frmCheques::DeleteRow() {
    try {
        for (QWidget* e : {editorOf(ColParty), editorOf(ColBank), editorOf(ColAmount), editorOf(ColRemarks),
                           editorOf(ColChqDate), editorOf(ColRcvdDate), editorOf(ColSubDate), editorOf(ColStatus),
                           editorOf(ColChqNo), editorOf(ColCurrency), editorOf(ColExRate)})
            e->hide();
        const int r = flxCheque->Row();
        const int rows = flxCheque->Rows();
        blnHoldGrid = true;
        int next = r;
        if (rows > 2) {
            flxCheque->RemoveItem(r);
            next = r >= flxCheque->Rows() ? flxCheque->Rows() - 1 : r;
        } else {
            flxCheque->setRows(3);
            flxCheque->RemoveItem(1);
            for (int c = 0; c < ColCount; ++c) flxCheque->setTextMatrix(1, c, QString());
            // A blank row is never a cheque to save.
            flxCheque->setTextMatrix(1, ColMark, QStringLiteral("x"));
            flxCheque->setCol(ColRcvdDate);
            next = 1;
        }
        flxCheque->setRow(next);
        blnHoldGrid = false;
        sbCalcTotal();
        enterCell();
    } catch (const std::exception& ex) {
        blnHoldGrid = false;
        MsgBox::show(errorText(ex), MsgBox::Information, kProductName, this);
    }
}

void frmCheques::sbMarkRow() {
    const int r = flxCheque->Row();
    if (r < 1 || r >= flxCheque->Rows()) return;
    auto cell = [&](int c) { return flxCheque->TextMatrix(r, c); };
    const bool submitted = cell(ColStatus) == kSubmitted;
    const QDate rcvd = cellDate(cell(ColRcvdDate));
    const QDate sub = cellDate(cell(ColSubDate));
    const bool incomplete = cell(ColRcvdDate).isEmpty() || cell(ColParty).isEmpty() || cell(ColBank).isEmpty() ||
                            cell(ColChqDate).trimmed().isEmpty() ||
                            (submitted && cell(ColSubDate).trimmed().isEmpty()) ||
                            (submitted && rcvd.isValid() && sub.isValid() && rcvd > sub);
    flxCheque->setTextMatrix(r, ColMark, incomplete ? QStringLiteral("x") : QString());
}

void frmCheques::sbCalcTotal() {
    Money sum;
    for (int r = 1; r < flxCheque->Rows(); ++r) sum += Money::fromLeadingNumber(flxCheque->TextMatrix(r, ColAmount));
    lblTotAmt->setText(fnFormatNumber(sum));
}

void frmCheques::sbColorRow(int row, const QColor& colour) {
    for (int c = ColRcvdDate; c < ColCount; ++c) flxCheque->setCellForeColorAt(row, c, colour);
}

void frmCheques::presentedClicked() {
    const int r = flxCheque->Row();
    if (r < 1) return;
    blnHoldGrid = true;
    // A blank cheque (an amount of 0) is not submitted; a negative amount is.
    if (Money::fromLeadingNumber(flxCheque->TextMatrix(r, ColAmount)).isZero()) {
        chkPresented->setChecked(false);
        Label1->show();
    } else {
        Label1->hide();
        if (chkPresented->isChecked()) {
            flxCheque->setTextMatrix(r, ColStatus, kSubmitted);
            // The day it is ticked, as the computer has it.
            flxCheque->setTextMatrix(r, ColSubDate, QDate::currentDate().toString(kDate));
            sbColorRow(r, QColor(0, 0, 255));
        } else {
            flxCheque->setTextMatrix(r, ColStatus, QString());
            sbColorRow(r, QColor(0, 0, 0));
            flxCheque->setTextMatrix(r, ColSubDate, QString());
        }
    }
    blnHoldGrid = false;
    sbMarkRow();
}

void frmCheques::currencyChosen() {
    const int r = flxCheque->Row();
    if (r < 1) return;
    const int i = bcCurrency->ListTextIndex(bcCurrency->Text());
    if (bcCurrency->ListIndex() >= 0)
        flxCheque->setTextMatrix(r, ColCurrency, bcCurrency->Text());
    else
        bcCurrency->setText(QString());
    try {
        flxCheque->setTextMatrix(r, ColExRate,
                                 rateIntoLocal(i >= 0 ? bcCurrency->ItemText(i) : QString()).value_or(QStringLiteral("0.00")));
    } catch (const std::exception& ex) {
        MsgBox::show(errorText(ex), MsgBox::Information, kProductName, this);
    }
}

// ---- save -----------------------------------------------------------------------------------------

QList<HeldCheque> frmCheques::gridCheques(QList<int>* marked) const {
    QList<HeldCheque> out;
    for (int r = 1; r < flxCheque->Rows(); ++r) {
        auto cell = [&](int c) { return flxCheque->TextMatrix(r, c); };
        if (!cell(ColMark).isEmpty()) {
            if (marked) *marked << r;
            continue;
        }
        HeldCheque h;
        h.rcvdDate = cellDate(cell(ColRcvdDate));
        h.partyName = cell(ColParty);
        h.bankName = cell(ColBank);
        h.partyCode = cell(ColPartyCode);
        h.bankCode = cell(ColBankCode);
        h.amount = Money::fromLeadingNumber(cell(ColAmount));
        h.chequeNo = cell(ColChqNo).trimmed();
        h.chequeDate = cellDate(cell(ColChqDate));
        h.submitted = cell(ColStatus).trimmed() == kSubmitted;
        h.submittedDate = cellDate(cell(ColSubDate));
        h.remarks = cell(ColRemarks);
        const int cur = bcCurrency->ListTextIndex(cell(ColCurrency).trimmed());
        h.currencyCode = cur >= 0 ? bcCurrency->ItemText(cur) : QString();
        h.exRate = Money::fromLeadingNumber(cell(ColExRate));
        out << h;
    }
    return out;
}

void frmCheques::CmdSave_Click() {
    if (!RightsHook::windowHoldsButton(this, QLatin1Char('S')) ||
        !RightsHook::holdsButton(ChequeStore::menuId(strType), QLatin1Char('S'))) {
        MsgBox::show(RightsHook::kNoRightMessage, MsgBox::Information, kProductName, this);
        return;
    }
    leaveCell();
    QList<int> marked;
    const QList<HeldCheque> rows = gridCheques(&marked);
    if (rows.isEmpty()) {
        MsgBox::show(QStringLiteral("No Valid Entries. Data cannot be Saved"), MsgBox::Information, kProductName, this);
        if (flxCheque->isEnabled()) flxCheque->setFocus();
        goToCell(1, ColRcvdDate);
        return;
    }
    if (!marked.isEmpty()) {
        QStringList numbers;
        for (int r : marked) numbers << QString::number(r);
        if (MsgBox::show(QStringLiteral("The following row[s] cannot be Saved - ( ") + numbers.join(QLatin1Char(',')) +
                             QStringLiteral(" )\nDo you want to Continue ?"),
                         MsgBox::YesNo | MsgBox::Information, kProductName, this) != MsgBox::Yes) {
            flxCheque->setFocus();
            goToCell(marked.first(), ColRcvdDate);
            return;
        }
    }
    // The budget of each party whose cheque is posted, asked before the save.
    try {
        BudgetList over;
        clsAccount accounts(gConn);
        for (const HeldCheque& h : rows) {
            if (!h.submitted) continue;
            over.add(budgetVerdict(accounts, h.partyCode, h.amount, h.submittedDate, gExceedBudget), h.partyName);
        }
        if (!budgetAllowsSave(over.verdict, BudgetWording::accountsVoucher(), over.names.join(QLatin1Char(',')),
                              kProductName, this))
            return;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kProductName, this);
        return;
    }
    ChequeStore::SaveResult result;
    Transaction::discardLeftover(gConn);
    const Outcome out = ChequeStore::save(gConn, strType, held_, rows, &result);
    if (!out.ok()) {
        out.show(this, kProductName);
        return;  // the grid stays as it was
    }
    MsgBox::show(QStringLiteral("Saved Successfully"), MsgBox::Information, kProductName, this);
    if (!result.posted.isEmpty())
        MsgBox::show(QStringLiteral("Submitted Cheques Posted"), MsgBox::Information, kProductName, this);
    chkPresented->setChecked(false);
    try {
        sbFillCheques();
        flxCheque->setLeftCol(ColRcvdDate);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kProductName, this);
    }
}

void frmCheques::CmdDelete_Click() {
    if (!holdsButtonRight(this, QLatin1Char('D'), kProductName)) return;
    if (MsgBox::show(QStringLiteral("Are You sure You want to Delete all entries ? "), MsgBox::YesNo | MsgBox::Critical,
                     QStringLiteral("Velkor"), this) != MsgBox::Yes)
        return;
    Transaction::discardLeftover(gConn);
    const Outcome out = ChequeStore::deleteAll(gConn, strType);
    if (!out.ok()) {
        out.show(this, kProductName);
        return;
    }
    try {
        sbFillCheques();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kProductName, this);
    }
}
