#include "accounts/frmJourEntry.h"

#include "accounts/ReceiptStore.h"
#include "accounts/VoucherGridSettings.h"
#include "core/books/BudgetCheck.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/ui/GridNumberEntry.h"
#include "core/controls/OleColor.h"
#include "core/db/ErrorText.h"
#include "core/db/Transaction.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/PrintHook.h"
#include "core/hooks/RightsHook.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/ui/GridColours.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/ListFilling.h"
#include "core/ui/UnsavedEntries.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "printing/LayoutChoice.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kShift = 1;
const QString kDateForm = QStringLiteral("dd/MMM/yyyy");
const Money kAmountLimit = Money::fromText(QStringLiteral("9999999999.99"));

Money cellAmount(const QString& text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    return Money::fromLeadingNumber(t);
}

QString formatted(Money m) { return fnFormatNumber(QVariant(m.toString())); }

QRect cellRect(FlexGrid& g) {
    return QRect(Twips::toPixels(g.CellLeft()), Twips::toPixels(g.CellTop()), Twips::toPixels(g.CellWidth()),
                 Twips::toPixels(g.CellHeight()));
}

void refuseApostrophe(QLineEdit* box) {
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& t) {
        if (!t.contains(QLatin1Char('\''))) return;
        const int pos = box->cursorPosition();
        QString clean = t;
        clean.remove(QLatin1Char('\''));
        box->setText(clean);
        box->setCursorPosition(qMax(0, pos - 1));
    });
}

JournalWindowConfig journalEntryConfig() {
    JournalWindowConfig c;
    c.type = QStringLiteral("JE");
    c.windowName = QStringLiteral("frmJourEntry");
    c.gridName = QStringLiteral("flxJourEntry");
    c.dateName = QStringLiteral("dtJourdate");
    c.difference = true;
    c.layoutSlot = 13;
    c.layoutFilter = QStringLiteral("Journal Entry &    (*.jnz)");
    c.section = QStringLiteral("Journal Entry");
    c.printSetting = QStringLiteral("JEntry");
    c.noEntries = QStringLiteral("No valid entries.The Invoice cannot be saved.");
    c.changedNumber = QStringLiteral("The journal entry  will be saved with no ");
    c.changedTitle = kProductName;
    return c;
}

JournalWindowConfig openingConfig() {
    JournalWindowConfig c;
    c.type = QStringLiteral("JP");
    c.windowName = QStringLiteral("frmJournalPro");
    c.gridName = QStringLiteral("flxJourproper");
    c.dateName = QStringLiteral("dtJourdate");
    c.remark = false;
    c.currency = false;
    c.printing = false;
    c.section = QStringLiteral("Journal Proper");
    c.noEntries = QStringLiteral("No valid entries.The Invoice can't be saved.");
    c.changedNumber = QStringLiteral("The entry  will be saved with no ");
    c.deleteTitle = kProductName;
    c.earlyEditLock = true;
    c.earlyDates = true;
    return c;
}

JournalWindowConfig noteConfig(bool debit) {
    JournalWindowConfig c;
    c.type = debit ? QStringLiteral("DR") : QStringLiteral("CN");
    c.windowName = debit ? QStringLiteral("frmDbNote") : QStringLiteral("frmCrNote");
    c.gridName = debit ? QStringLiteral("flxDebit") : QStringLiteral("flxCredit");
    c.dateName = QStringLiteral("dtDate");
    c.partyName = debit ? QStringLiteral("bcPartyAcc") : QStringLiteral("bcAcc");
    c.twoAmounts = false;
    c.layoutSlot = debit ? 15 : 14;
    c.layoutFilter = debit ? QStringLiteral("Debit Note &    (*.drz)") : QStringLiteral("Credit Note &    (*.cnz)");
    c.section = debit ? QStringLiteral("Debit Note") : QStringLiteral("Credit Note");
    c.printSetting = debit ? QStringLiteral("DBNote") : QStringLiteral("CRNote");
    c.noEntries = QStringLiteral("No valid entries.The Invoice can't be saved.");
    c.changedNumber = debit ? QStringLiteral("The invoice is saves as ")
                            : QStringLiteral("The credit note will be saved with voucher number ");
    c.invalidNumber = debit ? QStringLiteral("Invalid voucher No") : QStringLiteral("invalid voucherno");
    c.earlyEditLock = !debit;
    return c;
}

}  // namespace

frmJourEntry::frmJourEntry(QWidget* parent) : frmJourEntry(journalEntryConfig(), parent) {}

frmJourEntry::frmJourEntry(const JournalWindowConfig& cfg, QWidget* parent) : QWidget(parent), cfg_(cfg) { build(); }

frmJournalPro::frmJournalPro(QWidget* parent) : frmJourEntry(openingConfig(), parent) {}
frmDbNote::frmDbNote(QWidget* parent) : frmJourEntry(noteConfig(true), parent) {}
frmCrNote::frmCrNote(QWidget* parent) : frmJourEntry(noteConfig(false), parent) {}

void frmJourEntry::build() {
    setObjectName(cfg_.windowName);
    setWindowTitle(kind().caption);
    auto named = [](QWidget* w, const QString& name) {
        w->setObjectName(name);
        return w;
    };
    TxtVNo = new NumericText(this);
    named(TxtVNo, QStringLiteral("TxtVNo"));
    TxtVNo->setNoNumberModifiers(true);
    udUp = new QToolButton(this);
    named(udUp, QStringLiteral("udVoucherUp"));
    udUp->setArrowType(Qt::UpArrow);
    udDown = new QToolButton(this);
    named(udDown, QStringLiteral("udVoucherDown"));
    udDown->setArrowType(Qt::DownArrow);
    date = new DatePicker(this);
    named(date, cfg_.dateName);
    date->setCustomFormat(kDateForm);
    date->setToolTip(QStringLiteral("Select date"));
    if (!cfg_.partyName.isEmpty()) {
        party = new BCombo(this);
        named(party, cfg_.partyName);
        party->setToolTip(QStringLiteral("Select account"));
        txtParAcct = new QLineEdit(this);
        named(txtParAcct, QStringLiteral("txtParAcct"));
        txtParAcct->hide();
        LblBalance = new QLabel(QStringLiteral("0.00"), this);
        named(LblBalance, QStringLiteral("LblBalance"));
        LblBalance->hide();
    }
    txtRemark = new QLineEdit(this);
    named(txtRemark, QStringLiteral("txtRemark"));
    txtRemark->setMaxLength(100);
    txtRemark->setToolTip(QStringLiteral("Add remarks"));
    refuseApostrophe(txtRemark);
    txtRemark->setVisible(cfg_.remark);
    currency = new CurrencyCvtr(this);
    named(currency, QStringLiteral("CurrencyCvtr"));
    currency->setToolTip(QStringLiteral("Select currency"));
    flx = new FlexGrid(this);
    named(flx, cfg_.gridName);

    txtDebit = new NumericText(flx);
    named(txtDebit, cfg_.twoAmounts ? QStringLiteral("txtDebit") : QStringLiteral("txtAmt"));
    txtDebit->setMaxLength(14);
    txtDebit->setToolTip(cfg_.twoAmounts ? QStringLiteral("Enter debit amount") : QStringLiteral("Enter amount"));
    txtDebit->hide();
    debitEntry_ = new GridNumberEntry(txtDebit, kAmountLimit);
    if (cfg_.twoAmounts) {
        txtCredit = new NumericText(flx);
        named(txtCredit, QStringLiteral("txtCredit"));
        txtCredit->setMaxLength(14);
        txtCredit->setToolTip(QStringLiteral("Enter credit amount"));
        txtCredit->hide();
        creditEntry_ = new GridNumberEntry(txtCredit, kAmountLimit);
    }
    txtComment = new QLineEdit(flx);
    named(txtComment, QStringLiteral("txtComment"));
    txtComment->setMaxLength(100);
    txtComment->setToolTip(QStringLiteral("Enter comment"));
    refuseApostrophe(txtComment);
    txtComment->hide();

    lbltotdebit = new QLabel(this);
    named(lbltotdebit, cfg_.twoAmounts ? QStringLiteral("lbltotdebit") : QStringLiteral("lblTotal"));
    if (cfg_.twoAmounts) {
        lbltotcredit = new QLabel(this);
        named(lbltotcredit, QStringLiteral("lbltotcredit"));
    }
    if (cfg_.difference) {
        lbldiff = new QLabel(this);
        named(lbldiff, QStringLiteral("lbldiff"));
    }
    chkPrint = new QCheckBox(QStringLiteral("Print while sa&ving"), this);
    named(chkPrint, QStringLiteral("chkPrint"));
    chkPrint->setToolTip(QStringLiteral("Tick if you want to Print Voucher while saving(Alt+V)"));
    chkPrint->setVisible(cfg_.printing);
    auto button = [this, &named](const char* name, const char* caption, const char* tip) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        named(b, QString::fromLatin1(name));
        b->setToolTip(QString::fromLatin1(tip));
        return b;
    };
    CmdSave = button("CmdSave", "&Save", "Save Voucher (Alt+S)");
    cmdedit = button("cmdedit", "&Edit", "Edit Voucher (Alt+E)");
    CmdDelete = button("CmdDelete", "&Delete", "Delete Voucher (Alt+D)");
    CmdClear = button("CmdClear", "&Clear", "Clear Voucher (Alt+C)");
    CmdPrint = button("CmdPrint", "&Print", "Print Voucher (Alt+P)");
    CmdPrint->setVisible(cfg_.printing);
    cmdclose = button("cmdclose", "C&lose", "Close the form(Alt+L)");

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(cfg_.partyName.isEmpty() ? QStringLiteral("Voucher No.") : QStringLiteral("Voucher No:"), this), 0, 0);
    auto* vnoBox = new QHBoxLayout;
    vnoBox->addWidget(TxtVNo);
    vnoBox->addWidget(udUp);
    vnoBox->addWidget(udDown);
    head->addLayout(vnoBox, 0, 1);
    head->addWidget(new QLabel(cfg_.type == QLatin1String("JP") ? QStringLiteral("As on Date") : QStringLiteral("Date"), this), 0, 2);
    head->addWidget(date, 0, 3);
    if (party) {
        head->addWidget(new QLabel(QStringLiteral("Party Account:"), this), 1, 0);
        head->addWidget(party, 1, 1);
        head->addWidget(LblBalance, 1, 2);
    }
    if (cfg_.remark) {
        head->addWidget(new QLabel(QStringLiteral("Remarks"), this), 2, 0);
        head->addWidget(txtRemark, 2, 1, 1, 3);
    }
    auto* foot = new QHBoxLayout;
    foot->addWidget(chkPrint);
    foot->addWidget(currency);
    foot->addStretch();
    foot->addWidget(new QLabel(cfg_.twoAmounts ? QStringLiteral("Total:") : QStringLiteral("Total Amount"), this));
    foot->addWidget(lbltotdebit);
    if (lbltotcredit) foot->addWidget(lbltotcredit);
    if (lbldiff) {
        foot->addWidget(new QLabel(QStringLiteral("Difference"), this));
        foot->addWidget(lbldiff);
    }
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdSave, cmdedit, CmdDelete, CmdClear, CmdPrint, cmdclose}) buttons->addWidget(b);
    auto* main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(flx, 1);
    main->addLayout(foot);
    main->addLayout(buttons);
    resize(820, 520);

    const int cols = colCode() + 1;
    flx->setCols(cols);
    flx->setRows(2);
    flx->setFixedRows(1);
    flx->setFixedCols(2);
    const QStringList captions =
        cfg_.twoAmounts ? QStringList{QString(), QStringLiteral("Sl No:"), QStringLiteral("Account"), QStringLiteral("Debit"),
                                      QStringLiteral("Credit"), QStringLiteral("Comment"), QString()}
                        : QStringList{QString(), QStringLiteral("Sl No:"), QStringLiteral("Account"),
                                      QStringLiteral("Amount"), QStringLiteral("Comment"), QString()};
    const QList<int> widths = cfg_.twoAmounts ? QList<int>{300, 700, 3600, 1800, 1800, 2600, 0}
                                              : QList<int>{300, 700, 3600, 1800, 3200, 0};
    for (int c = 0; c < cols; ++c) {
        flx->setTextMatrix(0, c, captions.at(c));
        flx->setColWidth(c, widths.at(c));
    }

    connect(CmdSave, &QPushButton::clicked, this, &frmJourEntry::CmdSave_Click);
    connect(cmdedit, &QPushButton::clicked, this, &frmJourEntry::cmdedit_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &frmJourEntry::CmdDelete_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmJourEntry::CmdClear_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &frmJourEntry::CmdPrint_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
    connect(flx, &FlexGrid::LeaveCell, this, &frmJourEntry::leaveCell);
    connect(flx, &FlexGrid::EnterCell, this, &frmJourEntry::enterCell);
    connect(flx, &FlexGrid::GotFocus, this, [this] {
        if (flx->Col() < colAccount()) flx->setCol(colAccount());
        else enterCell();
    });
    connect(flx, &FlexGrid::Scroll, this, &frmJourEntry::hideEditors);
    connect(udUp, &QToolButton::clicked, this, [this] { stepVoucher(1); });
    connect(udDown, &QToolButton::clicked, this, [this] { stepVoucher(-1); });
    connect(TxtVNo, &NumericText::KeyDown, this, [this](int& key, int&) {
        if (key == KeyCodes::vbKeyUp) {
            key = 0;
            udUp->click();
        } else if (key == KeyCodes::vbKeyDown) {
            key = 0;
            udDown->click();
        } else if (key == KeyCodes::vbKeyReturn) {
            key = 0;
            if (vnoLocked_) return;
            if (!UnsavedEntries::mayRecall(this, keepsLines())) return;
            if (date->isEnabled()) date->setFocus();
            ShowRecord();
            FindDiffrence();
        }
    });
    connect(TxtVNo, &NumericText::Validate, this, [this](bool&) {
        if (!vnoLocked_ && !TxtVNo->Text().trimmed().isEmpty() && UnsavedEntries::mayRecall(this, keepsLines()))
            ShowRecord();
    });
    connect(txtDebit, &NumericText::KeyDown, this, [this](int& key, int& shift) { amountKeyDown(txtDebit, key, shift); });
    if (txtCredit)
        connect(txtCredit, &NumericText::KeyDown, this, [this](int& key, int& shift) { amountKeyDown(txtCredit, key, shift); });
    for (NumericText* e : {txtDebit, txtCredit})
        if (e) {
            connect(e, &NumericText::KeyPress, this, [](int& ch) {
                if (ch == '-') ch = 0;
            });
            // Leaving the editor for another control asks what its keys ask.
            connect(e, &NumericText::Validate, this, [this, e](bool& cancel) {
                if (refusing_ || blnEntriesLocked || !e->isVisible()) return;
                const QScopedValueRollback<bool> once(refusing_, true);
                if (entryOf(e)->refuses(this, windowTitle())) cancel = true;
            });
        }
    connect(date, &DatePicker::Validate, this, [this](bool&) { date->setValue(GivePeriodDate(date->Value())); });
    if (party) {
        connect(party, &BCombo::Click, this, [this] {
            if (party->ListIndex() < 0) return;
            txtParAcct->setText(party->ItemText(party->ListIndex()));
            for (int r = 1; r < flx->Rows(); ++r)
                if (flx->TextMatrix(r, colAccount()) == party->Text()) {
                    party->setListIndex(-1);
                    txtParAcct->clear();
                    break;
                }
        });
        auto showBalance = [this] {
            try {
                LblBalance->setText(clsAccount(gConn).AccBalance(party->Text()));
            } catch (const std::exception&) {
                LblBalance->setText(QString());
            }
        };
        connect(party, &BCombo::GotFocus, this, [this, showBalance] {
            showBalance();
            LblBalance->show();
        });
        connect(party, &BCombo::KeyUp, this, [showBalance](int&, int&) { showBalance(); });
        connect(party, &BCombo::Validate, this, [this](bool&) { partyLeft(); });
        connect(party, &BCombo::LostFocus, this, &frmJourEntry::partyLeft);
    }
    connect(currency, &CurrencyCvtr::ComboClick, this, [this] {
        currency->setLocalCurrencyCode(gLocalCurrency);
        currency->setLocalCurrencyAmt(cellAmount((lbltotcredit ? lbltotcredit : lbltotdebit)->text()));
    });

    KeyPreview::install(this, [this](int& key, int shift) { windowKeyDown(key, shift); });
    // F7, on its release: the journal entry takes it alone, the notes with any
    // modifiers held.
    if (cfg_.printing) {
        const bool note = cfg_.type == QLatin1String("DR") || cfg_.type == QLatin1String("CN");
        KeyPreview::onRelease(this, 118, [this] { layoutChoice(); },
                              note ? KeyPreview::Held::AnyModifiers : KeyPreview::Held::NoModifiers);
    }
}

// ---- loading, clearing, numbering ----------------------------------------------------------

void frmJourEntry::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    try {
        sbCentreForm(this);
        widthsReset_ = false;
        restoreGridWidths(*flx, widthSection(cfg_.windowName), rememberedColumns(cfg_.windowName));
        const GridColours::Colours colours = GridColours::readGridColours(cfg_.section);
        flx->setForeColor(OleColor::toColor(colours.text));
        flx->setBackColor(OleColor::toColor(colours.back));
        flx->setGridColor(OleColor::toColor(colours.grid));
        if (cfg_.printing) sbGetChkSetting(chkPrint, cfg_.printSetting);
        if (cfg_.currency && gBlnMultiCurrency) {
            currency->show();
            currency->Connect(gConn);
        } else {
            currency->hide();
        }
        flx->setColWidth(colCode(), 0);
        if (party && cfg_.type == QLatin1String("DR")) fillParties();
        // Lines not saved are asked about before the window closes, clears or shows another voucher.
        UnsavedEntries::watch(this, {[this] {
                                         const QString lines = UnsavedEntries::gridEntries(flx, colAccount());
                                         if (lines.isEmpty()) return QString();
                                         return partyText() + QLatin1Char('\n') + txtRemark->text() +
                                                QLatin1Char('\n') + lines;
                                     },
                                     [this] { CmdSave_Click(); }, [this] { return TxtVNo->Text(); },
                                     [this](const QString& n) { TxtVNo->setText(n); }});
        Clear();
        GetVNo();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
}

void frmJourEntry::fillParties() {
    party->Clear();
    for (const JournalParty& p : noteParties(gConn)) {
        party->AddItem(p.name);
        party->setItemText(party->NewIndex(), p.code);
        party->setItemData(party->NewIndex(), 0);
    }
}

void frmJourEntry::partyLeft() {
    if (!party) return;
    if (party->ListIndex() < 0 || party->List(party->ListIndex()) != party->Text()) {
        const int i = party->ListTextIndex(party->Text());
        if (i >= 0 && party->List(i) == party->Text()) party->setListIndex(i);
        else party->setListIndex(-1);
    }
    // A name no ledger bears leaves no party behind.
    if (party->ListIndex() < 0) {
        party->setText(QString());
        txtParAcct->clear();
    } else {
        txtParAcct->setText(party->ItemText(party->ListIndex()));
    }
    LblBalance->hide();
}

QString frmJourEntry::partyText() const { return party ? party->Text() : QString(); }

QString frmJourEntry::partyCode() const {
    if (!party) return {};
    const int i = party->ListTextIndex(party->Text());
    return i >= 0 && party->List(i) == party->Text() ? party->ItemText(i) : QString();
}

void frmJourEntry::Clear() {
    try {
        if (party && cfg_.type == QLatin1String("CN")) fillParties();
        blnEntriesLocked = true;
        hideEditors();
        lockHeader(false);
        txtRemark->clear();
        currency->setListIndex(-1);
        CmdDelete->setEnabled(false);
        CmdPrint->setEnabled(false);
        cmdedit->setEnabled(false);
        CmdSave->setEnabled(true);
        chkPrint->setEnabled(cfg_.printing);
        flx->setRows(1);
        flx->setRows(2);
        for (int c = 0; c <= colCode(); ++c) flx->setTextMatrix(1, c, QString());
        flx->setTextMatrix(1, 0, QStringLiteral("x"));
        flx->setTextMatrix(1, 1, QStringLiteral("1"));
        flx->setRow(1);
        flx->setCol(colAccount());
        flx->setColWidth(colCode(), 0);
        if (party) {
            party->setListIndex(-1);
            party->setText(QString());
            txtParAcct->clear();
        }
        date->setValue(QDate::currentDate());
        blnNewVoucher = true;
        recalled_.reset();
        enableentries();
        FindDiffrence();
        if (TxtVNo->isVisible() && TxtVNo->isEnabled()) TxtVNo->setFocus();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
    UnsavedEntries::settle(this);
}

void frmJourEntry::GetVNo() {
    try {
        TxtVNo->setText(QString::number(proposedJournalNo(gConn, cfg_.type)));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
    UnsavedEntries::settleNumber(this);
}

void frmJourEntry::disableentries() {
    blnEntriesLocked = true;
    hideEditors();
    flx->setFocusPolicy(Qt::NoFocus);
    flx->setCursor(Qt::ForbiddenCursor);
}

void frmJourEntry::enableentries() {
    blnEntriesLocked = false;
    flx->setFocusPolicy(Qt::StrongFocus);
    flx->unsetCursor();
}

void frmJourEntry::lockHeader(bool lock) {
    vnoLocked_ = lock;
    TxtVNo->setLocked(lock);
    for (QWidget* w : {static_cast<QWidget*>(date), static_cast<QWidget*>(txtRemark), static_cast<QWidget*>(currency)})
        w->setEnabled(!lock);
    if (party) party->setEnabled(!lock);
}

bool frmJourEntry::allowed(QChar letter) {
    if (RightsHook::windowHoldsButton(this, letter)) return true;
    MsgBox::show(RightsHook::kNoRightMessage, MsgBox::Information, windowTitle(), this);
    return false;
}

// ---- keys ----------------------------------------------------------------------------------

void frmJourEntry::windowKeyDown(int& key, int shift) {
    const bool ctrlAlt = (shift & 6) == 6;
    if (ctrlAlt && key == 'R') {
        key = 0;
        resetGridWidths(widthSection(cfg_.windowName), rememberedColumns(cfg_.windowName));
        MsgBox::show(kWidthsResetMessage, MsgBox::Information, windowTitle(), this);
        widthsReset_ = true;
        return;
    }
    if (key == 118 && shift == 0) {  // F7  // acts on its release (onRelease)
        key = 0;
        return;
    }
    QWidget* f = QApplication::focusWidget();
    auto inside = [f](QWidget* w) { return w && f && (f == w || w->isAncestorOf(f)); };
    if (key == KeyCodes::vbKeyReturn && shift == 0 && (inside(date) || inside(chkPrint) || inside(party))) {
        key = 0;
        focusNextChild();
        return;
    }
    if (key == KeyCodes::vbKeyReturn && f == txtRemark) {
        key = 0;
        if (blnEntriesLocked) return;
        const int r = flx->Row();
        flx->setFocus();
        goToColumn(flx->TextMatrix(r, colAccount()).trimmed().isEmpty() ? colAccount() : colDebit());
        return;
    }
    if (f == txtComment && txtComment->isVisible()) {
        int s = shift;
        commentKeyDown(key, s);
        if (key == 0) return;
    }
    sbKeyNavigate(key, this, shift);
}

void frmJourEntry::amountKeyDown(NumericText* editor, int& key, int& shift) {
    const bool s = shift & kShift;
    const bool move = key == KeyCodes::vbKeyReturn || (key >= KeyCodes::vbKeyLeft && key <= KeyCodes::vbKeyDown);
    if (move) {
        const QScopedValueRollback<bool> once(refusing_, true);
        if (entryOf(editor)->refuses(this, windowTitle())) {
            key = 0;
            return;
        }
    }
    const int r = flx->Row();
    const int c = flx->Col();
    // Back into the Account cell only while it is empty (it would open the pick list).
    const bool mayGoLeft = c != colDebit() || flx->TextMatrix(r, colAccount()).trimmed().isEmpty();
    const std::optional<QString> entered =
        key == KeyCodes::vbKeyReturn && !s ? std::optional<QString>(formatted(entryOf(editor)->value().value_or(Money())))
                                           : std::nullopt;
    if (sharedEditorKey(*this, *flx, c, key, s, editor->SelStart(), editor->Text().size(), entered, mayGoLeft)) return;
    if (key == KeyCodes::vbKeyUp || key == KeyCodes::vbKeyDown) {
        const int step = key == KeyCodes::vbKeyUp ? -1 : 1;
        key = 0;
        goToRow(r + step);
    }
}

void frmJourEntry::commentKeyDown(int& key, int& shift) {
    const bool s = shift & kShift;
    const int r = flx->Row();
    switch (key) {
    case KeyCodes::vbKeyReturn:
        key = 0;
        if (s || r == flx->Rows() - 1) return NewRow();
        leaveCell();
        blnEntriesLocked = true;
        flx->setRow(r + 1);
        blnEntriesLocked = false;
        goToColumn(colAccount());
        return;
    case KeyCodes::vbKeyDelete:
        if (s) {
            key = 0;
            DeleteRow();
        }
        return;
    case KeyCodes::vbKeyUp:
        key = 0;
        goToRow(r - 1);
        return;
    case KeyCodes::vbKeyDown:
        key = 0;
        goToRow(r + 1);
        return;
    case KeyCodes::vbKeyLeft:
        if (s || txtComment->cursorPosition() == 0) {
            key = 0;
            goToColumn(colComment() - 1);
        }
        return;
    default:
        return;
    }
}

// ---- the grid ------------------------------------------------------------------------------

void frmJourEntry::placeOver(QWidget* editor) {
    editor->setGeometry(cellRect(*flx));
    editor->show();
    editor->raise();
}

void frmJourEntry::hideEditors() {
    const QScopedValueRollback<bool> quiet(refusing_, true);  // hidden without a commit: nothing is asked
    for (QWidget* e : {static_cast<QWidget*>(txtDebit), static_cast<QWidget*>(txtCredit), static_cast<QWidget*>(txtComment)})
        if (e) e->hide();
}

void frmJourEntry::goToColumn(int col) {
    if (col < colAccount()) col = colAccount();
    if (col > colComment()) col = colComment();
    if (flx->Col() == col) enterCell();
    else flx->setCol(col);
}

void frmJourEntry::goToRow(int row) {
    if (row < 1 || row >= flx->Rows()) return;
    flx->setRow(row);
}

void frmJourEntry::enterCell() {
    if (blnEntriesLocked) return;
    const int r = flx->Row();
    const int c = flx->Col();
    auto shown = [this](int col) { return flx->ColWidth(col) > 15; };
    if (c == colAccount()) {
        if (!shown(c)) return goToColumn(colDebit());
        AccountLookup* list = gLedgerCache();
        const QString name = flx->TextMatrix(r, c);
        if (list && (name.trimmed().isEmpty() || !list->GetCode(name).toString().isEmpty())) {
            list->MoveMe(Twips::Left(flx) + flx->CellLeft(), Twips::Top(flx) + flx->CellTop(), 1500);
            list->Show();
            const QVariant picked = list->GetSelectedName();
            const QVariant code = list->GetSelectedCode();
            if (!picked.isNull() && !code.isNull() && !picked.toString().isEmpty()) {
                flx->setTextMatrix(r, c, picked.toString());
                flx->setTextMatrix(r, colCode(), code.toString());
            }
        } else if (list) {
            // A name no ledger bears keeps no stale code: the row stays incomplete.
            flx->setTextMatrix(r, colCode(), QString());
        }
        ShowCross();
        FindDiffrence();
        if (!flx->TextMatrix(r, c).trimmed().isEmpty() && !flx->TextMatrix(r, colCode()).isEmpty())
            goToColumn(colDebit());
        return;
    }
    if (c == colDebit() || c == colCredit()) {
        if (!shown(c)) return goToColumn(c + 1);
        NumericText* editor = c == colDebit() ? txtDebit : txtCredit;
        placeOver(editor);
        entryOf(editor)->enter(fnFormatNumber(QVariant(flx->TextMatrix(r, c))));
        editor->setFocus();
    } else if (c == colComment()) {
        if (!shown(c)) return;
        placeOver(txtComment);
        txtComment->setText(flx->TextMatrix(r, c));
        txtComment->setFocus();
    }
    ShowCross();
    FindDiffrence();
}

void frmJourEntry::leaveCell() {
    if (blnEntriesLocked) return;
    const int r = flx->Row();
    const int c = flx->Col();
    if (r < 1 || r >= flx->Rows()) return;
    if ((c == colDebit() || c == colCredit())) {
        if (!commitAmount()) {
            // The grid has moved on: the refused value goes, the cell keeps what it held.
            NumericText* editor = c == colDebit() ? txtDebit : txtCredit;
            const QScopedValueRollback<bool> quiet(refusing_, true);
            editor->hide();
            editor->setText(QString());
        }
    } else if (c == colComment() && txtComment->isVisible()) {
        flx->setTextMatrix(r, c, txtComment->text());
        txtComment->hide();
        txtComment->clear();
    }
    ShowCross();
    FindDiffrence();
}

GridNumberEntry* frmJourEntry::entryOf(NumericText* editor) const {
    return editor == txtCredit ? creditEntry_ : debitEntry_;
}

// The amount editor's value into its cell through the one number path. A value
// its keys would refuse is not written: the refusal is shown and the editor
// keeps it, with the focus, for another try. False when refused.
bool frmJourEntry::commitAmount() {
    const int r = flx->Row();
    const int c = flx->Col();
    if (blnEntriesLocked || r < 1 || r >= flx->Rows() || (c != colDebit() && c != colCredit())) return true;
    NumericText* editor = c == colDebit() ? txtDebit : txtCredit;
    if (!editor || !editor->isVisible()) return true;
    const QScopedValueRollback<bool> once(refusing_, true);
    if (entryOf(editor)->refuses(this, windowTitle())) return false;
    flx->setTextMatrix(r, c, formatted(*entryOf(editor)->value()));
    editor->hide();
    editor->setText(QString());
    return true;
}

void frmJourEntry::ShowCross() {
    const int r = flx->Row();
    if (r < 1 || r >= flx->Rows()) return;
    const QString account = flx->TextMatrix(r, colAccount()).trimmed();
    bool complete = !account.isEmpty() && !flx->TextMatrix(r, colCode()).trimmed().isEmpty();
    if (cfg_.twoAmounts) {
        const bool debit = !cellAmount(flx->TextMatrix(r, colDebit())).isZero();
        const bool credit = !cellAmount(flx->TextMatrix(r, colCredit())).isZero();
        complete = complete && debit != credit;
    } else {
        complete = complete && !cellAmount(flx->TextMatrix(r, colDebit())).isZero() &&
                   flx->TextMatrix(r, colAccount()) != partyText();
    }
    flx->setTextMatrix(r, 0, complete ? QString() : QStringLiteral("x"));
}

void frmJourEntry::FindDiffrence() {
    Money debit, credit;
    for (int r = 1; r < flx->Rows(); ++r) {
        if (!flx->TextMatrix(r, 0).isEmpty()) continue;
        debit += cellAmount(flx->TextMatrix(r, colDebit()));
        if (cfg_.twoAmounts) credit += cellAmount(flx->TextMatrix(r, colCredit()));
    }
    lbltotdebit->setText(formatted(debit));
    if (lbltotcredit) lbltotcredit->setText(formatted(credit));
    if (lbldiff) lbldiff->setText(formatted(debit - credit));
    if (cfg_.currency) {
        currency->setLocalCurrencyAmt(cfg_.twoAmounts ? credit : debit);
        currency->calculate();
    }
}

void frmJourEntry::NewRow() {
    leaveCell();
    flx->setRows(flx->Rows() + 1);
    const int r = flx->Rows() - 1;
    flx->setTextMatrix(r, 1, QString::number(r));
    flx->setTextMatrix(r, 0, QStringLiteral("x"));
    blnEntriesLocked = true;
    flx->setRow(r);
    blnEntriesLocked = false;
    if (cfg_.difference) {
        // The new line proposes the amount that balances the voucher.
        const Money d = cellAmount(lbltotdebit->text()) - cellAmount(lbltotcredit->text());
        if (d.isPositive()) flx->setTextMatrix(r, colCredit(), formatted(d));
        else flx->setTextMatrix(r, colDebit(), formatted(-d));
    }
    goToColumn(colAccount());
}

void frmJourEntry::DeleteRow() {
    blnEntriesLocked = true;
    hideEditors();
    const int r = flx->Row();
    int next = r == flx->Rows() - 1 ? r - 1 : r;
    if (flx->Rows() > 2) {
        flx->RemoveItem(r);
    } else {
        for (int c = 0; c <= colCode(); ++c) flx->setTextMatrix(1, c, QString());
        flx->setTextMatrix(1, 0, QStringLiteral("x"));
        next = 1;
    }
    SlNoRow();
    if (next < 1) next = 1;
    flx->setRow(next);
    flx->setCol(colAccount());
    blnEntriesLocked = false;
    FindDiffrence();
    flx->setFocus();
    enterCell();
}

void frmJourEntry::SlNoRow() {
    for (int r = 1; r < flx->Rows(); ++r) flx->setTextMatrix(r, 1, QString::number(r));
}

// ---- save ----------------------------------------------------------------------------------

JournalVoucher frmJourEntry::voucherOnScreen(QList<int>* skippedRows) const {
    JournalVoucher v;
    v.type = cfg_.type;
    v.vno = TxtVNo->Text().trimmed().toInt();
    v.date = date->Value();
    v.remark = txtRemark->text();
    if (cfg_.currency && currency->isVisible() && currency->ListIndex() >= 0) {
        v.exRate = currency->conversionRate();
        v.currencyCode = currency->ItemText(currency->ListIndex());
    }
    v.partyCode = partyCode();
    v.partyName = partyText();
    const bool debitNote = cfg_.type == QLatin1String("DR");
    for (int r = 1; r < flx->Rows(); ++r) {
        if (!flx->TextMatrix(r, 0).isEmpty()) {
            if (skippedRows) *skippedRows << r;
            continue;
        }
        JournalLine l;
        l.ledCode = flx->TextMatrix(r, colCode()).trimmed();
        l.ledName = flx->TextMatrix(r, colAccount());
        if (cfg_.twoAmounts) {
            l.debit = cellAmount(flx->TextMatrix(r, colDebit()));
            l.credit = cellAmount(flx->TextMatrix(r, colCredit()));
        } else if (debitNote) {
            l.credit = cellAmount(flx->TextMatrix(r, colDebit()));
        } else {
            l.debit = cellAmount(flx->TextMatrix(r, colDebit()));
        }
        l.narration = flx->TextMatrix(r, colComment());
        l.gridRow = r;
        v.lines << l;
    }
    return v;
}

bool frmJourEntry::editLockAllows() {
    // A stored voucher dated within the edit lock is not changed; a new one is not subject to it.
    if (blnNewVoucher || !ChkEditLock(date->Value().toString(kDateForm))) return true;
    MsgBox::show(QStringLiteral("No transactions are allowed on this date."), MsgBox::Information, windowTitle(), this);
    date->setFocus();
    return false;
}

bool frmJourEntry::checkDate() {
    const QDate today = QDate::currentDate();
    QDate latest = today;
    if (gBlnDayClosing && voucherDateAfterClosing(today, QDateTime::currentDateTime()) != today) {
        const QDate moved = voucherDateAfterClosing(date->Value(), QDateTime::currentDateTime());
        if (moved != date->Value()) date->setValue(moved);
        latest = today.addDays(1);
    }
    if (date->Value() > latest) {
        MsgBox::show(QStringLiteral(" Transaction cannot be on a future date"), MsgBox::Information, windowTitle(), this);
        return false;
    }
    return true;
}

void frmJourEntry::CmdSave_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    if (!commitAmount()) return;  // a refused amount is never saved
    leaveCell();
    const QString title = windowTitle();
    if (party) {
        if (TxtVNo->Text().trimmed() == QLatin1String("0")) GetVNo();
        partyLeft();
        if (partyText().trimmed().isEmpty()) {
            MsgBox::show(QStringLiteral("Invalid Party Account"), MsgBox::Information, title, this);
            party->setFocus();
            return;
        }
        // The party cannot stand in a line as well; such lines are marked.
        const int current = flx->Row();
        blnEntriesLocked = true;
        for (int r = 1; r < flx->Rows(); ++r) {
            flx->setRow(r);
            ShowCross();
        }
        flx->setRow(current);
        blnEntriesLocked = false;
        FindDiffrence();
    }
    QList<int> skipped;
    JournalVoucher v = voucherOnScreen(&skipped);
    if (v.lines.isEmpty()) {
        MsgBox::show(cfg_.noEntries, MsgBox::Information, title, this);
        blnEntriesLocked = true;
        flx->setRow(1);
        flx->setCol(colAccount());
        blnEntriesLocked = false;
        flx->setFocus();
        return;
    }
    if (cfg_.difference && !cellAmount(lbldiff->text()).isZero()) {
        MsgBox::show(QStringLiteral("Diffenrence is not 0. The Journal Entry cannot be saved."), MsgBox::Information, title,
                     this);
        flx->setFocus();
        return;
    }
    if (cfg_.earlyEditLock && !editLockAllows()) return;
    if (party && blnNewVoucher) {
        try {
            const qint32 next = proposedJournalNo(gConn, cfg_.type);
            if (v.vno > next) {
                MsgBox::show(cfg_.invalidNumber, MsgBox::Information, title, this);
                TxtVNo->setFocus();
                return;
            }
        } catch (const std::exception& e) {
            MsgBox::show(errorText(e), MsgBox::Information, title, this);
        }
    }
    if (cfg_.earlyDates && !checkDate()) return;
    if (!skipped.isEmpty()) {
        QStringList numbers;
        for (int r : skipped) numbers << QString::number(r);
        if (MsgBox::show(QStringLiteral("The Rows ") + numbers.join(QLatin1Char(',')) +
                             QStringLiteral(" Can't be saved\r\nDo you want to continue ?"),
                         MsgBox::YesNo, cfg_.type == QLatin1String("JP") ? kProductName : title, this) != MsgBox::Yes)
            return;
    }
    if (!cfg_.earlyEditLock && !editLockAllows()) return;
    if (!cfg_.earlyDates && !checkDate()) return;
    v.date = date->Value();

    if (party) {
        // The party's budget, on the amount the save posts.
        try {
            clsAccount accounts(gConn);
            const bool debitNote = cfg_.type == QLatin1String("DR");
            const bool exempt = debitNote ? accounts.IsCreditor(v.partyCode) : accounts.IsDebtor(v.partyCode);
            const Money amount = debitNote ? v.totalCredit() : v.totalDebit();
            const BudgetVerdict verdict =
                exempt ? BudgetVerdict::Go : budgetVerdict(accounts, v.partyCode, amount, QVariant(v.date), gExceedBudget);
            if (verdict == BudgetVerdict::Refuse) {
                MsgBox::show(QStringLiteral("The Voucher will not be saved due to budget exceeding of ") + v.partyName,
                             MsgBox::Information, title, this);
                return;
            }
            if (verdict == BudgetVerdict::Ask &&
                MsgBox::show(QStringLiteral("There are budget exceeding for account[s] ") + v.partyName +
                                 QStringLiteral(" . Continue?"),
                             MsgBox::YesNo | MsgBox::Question, title, this) != MsgBox::Yes)
                return;
        } catch (const std::exception& e) {
            MsgBox::show(errorText(e), MsgBox::Information, title, this);
            return;
        }
    }

    const qint32 shownNo = v.vno;
    qint32 savedNo = 0;
    Transaction::discardLeftover(gConn);
    const Outcome out = saveJournal(gConn, v, blnNewVoucher, &savedNo, recalled_ ? &*recalled_ : nullptr);
    if (!out.show(this, title)) return;  // the voucher stays on screen

    QStringList codes;
    for (const JournalLine& l : v.lines) codes << l.ledCode;
    codes << v.partyCode;
    refreshLedgers(codes);
    TxtVNo->setText(QString::number(savedNo));
    if (cfg_.printing && chkPrint->isChecked()) printBill();
    if (savedNo != shownNo)
        MsgBox::show(cfg_.changedNumber + QString::number(savedNo), MsgBox::Information,
                     cfg_.changedTitle.isEmpty() ? title : cfg_.changedTitle, this);
    Clear();
    GetVNo();
    date->setValue(QDate::currentDate());
}

void frmJourEntry::refreshLedgers(QStringList codes) {
    codes.removeAll(QString());
    codes.removeDuplicates();
    try {
        sbRefreshLedgerList(gConn, codes.join(QStringLiteral("','")));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
}

void frmJourEntry::printBill() { PrintHook::printOut(this, nullptr, QString()); }

void frmJourEntry::CmdPrint_Click() {
    if (!cfg_.printing || !allowed(QLatin1Char('P'))) return;
    printBill();
}

void frmJourEntry::CmdClear_Click() {
    if (!allowed(QLatin1Char('C'))) return;
    if (!UnsavedEntries::mayLeave(this)) return;
    Clear();
    GetVNo();
}

// ---- recall, edit, delete ------------------------------------------------------------------

void frmJourEntry::showVoucher(const JournalVoucher& v) {
    date->setValue(v.date);
    if (cfg_.currency && !v.currencyCode.isEmpty()) {
        currency->setListIndex(currency->ItemTextIndex(v.currencyCode));
        // Kept while the voucher is shown, until a currency is picked.
        currency->keepRecalledRate(v.exRate);
    }
    txtRemark->setText(v.remark);
    if (party) {
        const int i = party->ItemTextIndex(v.partyCode);
        party->setListIndex(i);
        if (i < 0) party->setText(QString());
        txtParAcct->setText(i < 0 ? QString() : v.partyCode);
    }
    flx->setRows(1);
    flx->setRows(1 + qMax(1, int(v.lines.size())));
    for (int i = 0; i < v.lines.size(); ++i) {
        const JournalLine& l = v.lines.at(i);
        const int g = i + 1;
        flx->setTextMatrix(g, 0, QString());
        flx->setTextMatrix(g, 1, QString::number(g));
        flx->setTextMatrix(g, colAccount(), l.ledName);
        if (cfg_.twoAmounts) {
            flx->setTextMatrix(g, colDebit(), l.debit.isZero() ? QString() : formatted(l.debit));
            flx->setTextMatrix(g, colCredit(), l.credit.isZero() ? QString() : formatted(l.credit));
        } else {
            flx->setTextMatrix(g, colDebit(), formatted(l.debit.isZero() ? l.credit : l.debit));
        }
        flx->setTextMatrix(g, colComment(), l.narration);
        flx->setTextMatrix(g, colCode(), l.ledCode);
    }
}

void frmJourEntry::ShowRecord() {
    CmdDelete->setEnabled(false);
    CmdPrint->setEnabled(false);
    const qint32 n = TxtVNo->Text().trimmed().toInt();
    try {
        const auto stored = loadJournal(gConn, cfg_.type, n);
        if (!stored) {
            // No voucher of that number: a new voucher under it (or under the
            // next free number), never the one shown before.
            const bool wasShowing = !blnNewVoucher;
            const qint32 next = proposedJournalNo(gConn, cfg_.type);
            if (wasShowing) Clear();
            blnNewVoucher = true;
            TxtVNo->setText(QString::number(n == 0 || n > next ? next : n));
            return;
        }
        Clear();
        TxtVNo->setText(QString::number(n));
        disableentries();
        showVoucher(*stored);
        lockHeader(true);
        CmdSave->setEnabled(false);
        chkPrint->setEnabled(false);
        cmdedit->setEnabled(true);
        CmdPrint->setEnabled(cfg_.printing);
        blnNewVoucher = false;
        recalled_ = stored;
        FindDiffrence();
        const bool locked = ChkEditLock(date->Value().toString(kDateForm));
        cmdedit->setEnabled(!locked);
        CmdDelete->setEnabled(!locked);
        (locked ? static_cast<QWidget*>(CmdClear) : static_cast<QWidget*>(cmdedit))->setFocus();
        UnsavedEntries::settle(this);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
}

// Whether showing the number typed keeps the lines on screen: a new voucher's
// lines stay under a number no voucher has.
bool frmJourEntry::keepsLines() {
    if (!blnNewVoucher) return false;
    try {
        return !loadJournal(gConn, cfg_.type, TxtVNo->Text().trimmed().toInt());
    } catch (const std::exception&) {
        return false;
    }
}

void frmJourEntry::stepVoucher(int step) {
    if (!UnsavedEntries::mayRecall(this)) return;
    const qint32 n = TxtVNo->Text().trimmed().toInt();
    const qint32 to = step > 0 ? n + 1 : (n > 1 ? n - 1 : 1);
    if (!blnNewVoucher) Clear();
    TxtVNo->setText(QString::number(to));
    ShowRecord();
    FindDiffrence();
    if (blnNewVoucher) {
        const QString shown = TxtVNo->Text();
        Clear();
        TxtVNo->setText(shown);
        TxtVNo->setFocus();
    }
}

void frmJourEntry::cmdedit_Click() {
    if (!allowed(QLatin1Char('E'))) return;
    if (dayClosingLocks(gUserId, gBlnDayClosing, gDayClosing, QTime::currentTime())) {
        MsgBox::show(QStringLiteral("User has no right to edit this voucher"), MsgBox::Information, windowTitle(), this);
        cmdedit->setFocus();
        return;
    }
    lockHeader(false);
    vnoLocked_ = true;
    TxtVNo->setLocked(true);
    CmdDelete->setEnabled(false);
    CmdPrint->setEnabled(false);
    cmdedit->setEnabled(false);
    CmdSave->setEnabled(true);
    chkPrint->setEnabled(cfg_.printing);
    blnEntriesLocked = true;
    flx->setRow(1);
    flx->setCol(colAccount());
    enableentries();
    date->setFocus();
}

void frmJourEntry::CmdDelete_Click() {
    if (!allowed(QLatin1Char('D'))) return;
    if (dayClosingLocks(gUserId, gBlnDayClosing, gDayClosing, QTime::currentTime())) {
        MsgBox::show(QStringLiteral("User has no right to delete this voucher"), MsgBox::Information, windowTitle(), this);
        CmdDelete->setFocus();
        return;
    }
    if (MsgBox::show(QStringLiteral("Delete the current record?"), MsgBox::YesNo | MsgBox::Question,
                     cfg_.deleteTitle.isEmpty() ? windowTitle() : cfg_.deleteTitle, this) != MsgBox::Yes)
        return;
    CmdDelete->setEnabled(false);
    CmdPrint->setEnabled(false);
    if (!blnNewVoucher) {
        QStringList codes{partyCode()};
        for (int r = 1; r < flx->Rows(); ++r) codes << flx->TextMatrix(r, colCode()).trimmed();
        Transaction::discardLeftover(gConn);
        const Outcome out = deleteJournal(gConn, cfg_.type, TxtVNo->Text().trimmed().toInt(),
                                          recalled_ ? &*recalled_ : nullptr);
        if (!out.show(this, windowTitle())) {
            CmdDelete->setEnabled(true);
            CmdPrint->setEnabled(cfg_.printing);
            return;  // nothing changed; the voucher stays shown
        }
        refreshLedgers(codes);
    }
    Clear();
    GetVNo();
    if (TxtVNo->isEnabled()) TxtVNo->setFocus();
}

// ---- layout choice, closing ----------------------------------------------------------------

void frmJourEntry::layoutChoice() {
    LayoutChoice(this, cfg_.layoutSlot, cfg_.layoutFilter, windowTitle())
        .choose([](QWidget* window, const QString& folder, const QString& filter, const QString& previous) {
            return chooseLayoutFile ? chooseLayoutFile(window, folder, filter)
                                    : LayoutChoice::standardDialog(window, folder, filter, previous);
        });
}

void frmJourEntry::closeEvent(QCloseEvent* e) {
    if (!widthsReset_) saveGridWidths(*flx, widthSection(cfg_.windowName), rememberedColumns(cfg_.windowName));
    if (cfg_.printing) sbSaveChkSetting(chkPrint, cfg_.printSetting);
    QWidget::closeEvent(e);
}
