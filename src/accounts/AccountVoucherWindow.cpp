#include "accounts/AccountVoucherWindow.h"

#include "core/hooks/OwedListRows.h"

#include "accounts/VoucherGridSettings.h"
#include "core/books/VoucherChecks.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/db/ErrorText.h"
#include "core/db/Transaction.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/PrintHook.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/GridNumberEntry.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/ListFilling.h"
#include "core/ui/UnsavedEntries.h"
#include "core/ui/WindowSetup.h"
#include "platform/DatePicker.h"
#include "platform/ControlEvents.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "printing/LayoutChoice.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QScopedValueRollback>
#include <QToolButton>

#include <algorithm>

using namespace AccountVoucher;

namespace {
constexpr int kShift = 1;
constexpr int kF7 = 118;
}  // namespace

Money AccountVoucher::cellAmount(const QString& text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    return Money::fromLeadingNumber(t);
}

QString AccountVoucher::formatted(Money m) { return fnFormatNumber(QVariant(m.toString())); }

QRect AccountVoucher::cellRect(FlexGrid& g) {
    return QRect(Twips::toPixels(g.CellLeft()), Twips::toPixels(g.CellTop()), Twips::toPixels(g.CellWidth()),
                 Twips::toPixels(g.CellHeight()));
}

void AccountVoucher::refuseApostrophe(QLineEdit* box) {
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& t) {
        if (!t.contains(QLatin1Char('\''))) return;
        const int pos = box->cursorPosition();
        QString clean = t;
        clean.remove(QLatin1Char('\''));
        box->setText(clean);
        box->setCursorPosition(qMax(0, pos - 1));
    });
}

AccountVoucherWindow::AccountVoucherWindow(QWidget* parent) : QWidget(parent) {}

// ---- making the frame ----------------------------------------------------------------------

QHBoxLayout* AccountVoucherWindow::makeNumberBox() {
    TxtVNo = named(new NumericText(this), "TxtVNo");
    TxtVNo->setNoNumberModifiers(true);
    udUp = named(new QToolButton(this), "udVoucherUp");
    udUp->setArrowType(Qt::UpArrow);
    udDown = named(new QToolButton(this), "udVoucherDown");
    udDown->setArrowType(Qt::DownArrow);
    auto* row = new QHBoxLayout;
    row->addWidget(TxtVNo);
    row->addWidget(udUp);
    row->addWidget(udDown);
    return row;
}

void AccountVoucherWindow::makeDate(const QString& name) {
    dtpDate = new DatePicker(this);
    dtpDate->setObjectName(name);
    dtpDate->setCustomFormat(kDateForm);
    dtpDate->setToolTip(QStringLiteral("Select date"));
}

void AccountVoucherWindow::makeCurrency(const QString& tip) {
    currency = named(new CurrencyCvtr(this), "CurrencyCvtr");
    if (!tip.isEmpty()) currency->setToolTip(tip);
}

void AccountVoucherWindow::makeGrid(const QString& name, const QStringList& captions, const QList<int>& widths) {
    flx = new FlexGrid(this);
    flx->setObjectName(name);
    flx->setCols(int(captions.size()));
    flx->setRows(2);
    flx->setFixedRows(1);
    flx->setFixedCols(2);
    for (int c = 0; c < captions.size(); ++c) {
        flx->setTextMatrix(0, c, captions.at(c));
        flx->setColWidth(c, widths.at(c));
    }
    lastEntryCol_ = int(captions.size()) - 1;
}

void AccountVoucherWindow::makePrintBox(const QString& tip) {
    chkPrint = named(new QCheckBox(QStringLiteral("Print while sa&ving"), this), "chkPrint");
    chkPrint->setToolTip(tip);
}

void AccountVoucherWindow::makeButtons(const ButtonTips& tips, bool closeBeforePrint) {
    auto button = [this](const char* name, const char* caption, const char* tip) {
        auto* b = named(new QPushButton(QString::fromLatin1(caption), this), name);
        b->setToolTip(QString::fromLatin1(tip));
        return b;
    };
    CmdSave = button("CmdSave", "&Save", tips.save);
    cmdedit = button("cmdedit", "&Edit", tips.edit);
    CmdDelete = button("CmdDelete", "&Delete", tips.remove);
    CmdClear = button("CmdClear", "&Clear", tips.clear);
    if (closeBeforePrint) cmdclose = button("cmdclose", "C&lose", tips.close);
    CmdPrint = button("CmdPrint", "&Print", tips.print);
    if (!closeBeforePrint) cmdclose = button("cmdclose", "C&lose", tips.close);
}

QHBoxLayout* AccountVoucherWindow::buttonRow() {
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {CmdSave, cmdedit, CmdDelete, CmdClear, CmdPrint, cmdclose}) row->addWidget(b);
    return row;
}

AccountVoucherWindow::AmountEditor AccountVoucherWindow::makeAmountEditor(const char* name, const QString& tip) {
    auto* box = named(new NumericText(flx), name);
    box->setMaxLength(14);
    box->setToolTip(tip);
    box->hide();
    auto* entry = new GridNumberEntry(box, kAmountLimit);
    connect(box, &NumericText::KeyPress, this, [](int& ch) {
        if (ch == '-') ch = 0;
    });
    // Leaving the editor for another control asks what its keys ask, and takes
    // the amount into its cell as leaving the cell does (the line's mark and the
    // total follow).
    connect(box, &NumericText::Validate, this, [this, box, entry](bool& cancel) {
        if (refusing_ || blnEntriesLocked || !box->isVisible()) return;
        {
            const QScopedValueRollback<bool> once(refusing_, true);
            if (entry->refuses(this, windowTitle(), frameSettings().leavingLimitText)) {
                cancel = true;
                return;
            }
        }
        amountLeftForControl(box);
    });
    editors_ << box;
    return {box, entry};
}

void AccountVoucherWindow::wireFrame(KeyPreview::Held f7Held, bool layoutKey) {
    connect(CmdSave, &QPushButton::clicked, this, &AccountVoucherWindow::CmdSave_Click);
    connect(cmdedit, &QPushButton::clicked, this, &AccountVoucherWindow::cmdedit_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &AccountVoucherWindow::CmdDelete_Click);
    connect(CmdClear, &QPushButton::clicked, this, &AccountVoucherWindow::CmdClear_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &AccountVoucherWindow::CmdPrint_Click);
    // Close unloads the window: its frame too when it sits in the main window's area.
    connect(cmdclose, &QPushButton::clicked, this, [this] { Forms::unload(this); });
    connect(flx, &FlexGrid::LeaveCell, this, [this] { leaveCell(); });
    connect(flx, &FlexGrid::EnterCell, this, [this] { enterCell(); });
    // A click elsewhere after a scroll put the editor away: what it held goes into its cell.
    connect(flx, &FlexGrid::LostFocus, this, [this] {
        if (flx->holdsScrolledEditors() && !blnEntriesLocked) leaveCell();
    });
    // The text editor's entry goes into its cell when the focus moves to another control.
    if (textEditor_)
        connect(ControlEvents::of(textEditor_), &ControlEvents::Validate, this, [this](bool&) {
            if (!blnEntriesLocked && !refusing_ && textEditor_->isVisible()) leaveCell();
        });
    connect(udUp, &QToolButton::clicked, this, [this] { stepVoucher(1); });
    connect(udDown, &QToolButton::clicked, this, [this] { stepVoucher(-1); });
    connect(TxtVNo, &NumericText::KeyDown, this, [this](int& key, int&) {
        if (key == KeyCodes::vbKeyUp || key == KeyCodes::vbKeyDown) {
            (key == KeyCodes::vbKeyUp ? udUp : udDown)->click();
            key = 0;
            // The box takes the focus back, so the next key shows the next voucher
            // (an arrow button clicked leaves it where the window's step put it).
            if (TxtVNo->isEnabled() && TxtVNo->isVisible()) TxtVNo->setFocus();
        } else if (key == KeyCodes::vbKeyReturn) {
            key = 0;
            numberEntered();
        }
    });
    connect(TxtVNo, &NumericText::Validate, this, [this](bool&) {
        if (!vnoLocked_ && !TxtVNo->Text().trimmed().isEmpty() && UnsavedEntries::mayRecall(this, keepsLines()))
            recallNumber();
    });
    KeyPreview::install(this, [this](int& key, int shift) { previewKey(key, shift); });
    if (layoutKey) KeyPreview::onRelease(this, kF7, [this] { layoutChoice(); }, f7Held);
}

void AccountVoucherWindow::convertTotalOf(QLabel* total) {
    connect(currency, &CurrencyCvtr::ComboClick, this, [this, total] {
        currency->setLocalCurrencyCode(gLocalCurrency);
        currency->setLocalCurrencyAmt(cellAmount(total->text()));
    });
}

// ---- loading -------------------------------------------------------------------------------

void AccountVoucherWindow::loadFrame() {
    const AccountVoucherSettings s = frameSettings();
    sbCentreForm(this);
    widthsReset_ = false;
    applyKeptWidths();
    applyGridColours({flx}, s.colourSection);
    if (s.printing) sbGetChkSetting(chkPrint, s.printSetting);
    if (s.currency && gBlnMultiCurrency) {
        currency->show();
        currency->Connect(gConn);
    } else {
        currency->hide();
    }
}

void AccountVoucherWindow::watchEntries(std::function<QString()> header) {
    // Lines not saved are asked about before the window closes, clears or shows another voucher.
    UnsavedEntries::watch(this, {[this, header] {
                                     const QString lines = UnsavedEntries::gridEntries(flx, kAccountCol);
                                     if (lines.isEmpty()) return QString();
                                     return header() + QLatin1Char('\n') + lines;
                                 },
                                 [this] { CmdSave_Click(); }, [this] { return TxtVNo->Text(); },
                                 [this](const QString& n) { TxtVNo->setText(n); }});
}

void AccountVoucherWindow::GetVNo() {
    try {
        if (const auto n = proposedNumber()) TxtVNo->setText(QString::number(*n));
        else MsgBox::show(QStringLiteral("The voucher counter is missing."), MsgBox::Information, windowTitle(), this);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
    UnsavedEntries::settleNumber(this);
}

// ---- states --------------------------------------------------------------------------------

void AccountVoucherWindow::lockHeader(bool lock) {
    vnoLocked_ = lock;
    TxtVNo->setLocked(lock);
    for (QWidget* w : std::as_const(headerControls_)) w->setEnabled(!lock);
    if (lock) hideEditors();
}

void AccountVoucherWindow::newVoucherButtons() {
    CmdDelete->setEnabled(false);
    CmdPrint->setEnabled(false);
    cmdedit->setEnabled(false);
    CmdSave->setEnabled(true);
    chkPrint->setEnabled(frameSettings().printing);
}

void AccountVoucherWindow::showLocked() {
    CmdSave->setEnabled(false);
    chkPrint->setEnabled(false);
    CmdPrint->setEnabled(frameSettings().printing);
    const bool locked = ChkEditLock(dtpDate->Value().toString(kDateForm));
    cmdedit->setEnabled(!locked);
    CmdDelete->setEnabled(!locked);
    (locked ? static_cast<QWidget*>(CmdClear) : static_cast<QWidget*>(cmdedit))->setFocus();
    UnsavedEntries::settle(this);
}

void AccountVoucherWindow::openForEdit() {
    lockHeader(false);
    vnoLocked_ = true;
    TxtVNo->setLocked(true);
    CmdSave->setEnabled(true);
    chkPrint->setEnabled(frameSettings().printing);
    CmdDelete->setEnabled(false);
    CmdPrint->setEnabled(false);
    cmdedit->setEnabled(false);
}

bool AccountVoucherWindow::keepsLines() {
    if (!blnNewVoucher) return false;
    try {
        return !storedUnder(TxtVNo->Text().trimmed().toInt());
    } catch (const std::exception&) {
        return false;
    }
}

void AccountVoucherWindow::CmdClear_Click() {
    if (!allowed(QLatin1Char('C'))) return;
    if (!UnsavedEntries::mayLeave(this)) return;
    startNewVoucher();
}

void AccountVoucherWindow::printBill() { PrintHook::printOut(this, nullptr, QString()); }

void AccountVoucherWindow::CmdPrint_Click() {
    if (!frameSettings().printing || !allowed(QLatin1Char('P'))) return;
    printBill();
}

// ---- checks --------------------------------------------------------------------------------

bool AccountVoucherWindow::allowed(QChar letter) { return holdsButtonRight(this, letter, windowTitle()); }

bool AccountVoucherWindow::refusedAfterClosing(const QString& message, QPushButton* button) {
    return refusedAfterDayClosing(this, message, button, windowTitle());
}

bool AccountVoucherWindow::refusedByEditLock() {
    // A new voucher is not subject to the edit lock.
    if (blnNewVoucher || !ChkEditLock(dtpDate->Value().toString(kDateForm))) return false;
    MsgBox::show(QStringLiteral("No transactions are allowed on this date."), MsgBox::Information, windowTitle(), this);
    dtpDate->setFocus();
    return true;
}

bool AccountVoucherWindow::goOnWithout(const QList<int>& rows, const QString& before, const QString& after, int style,
                                       const QString& title) {
    if (rows.isEmpty()) return true;
    QStringList numbers;
    for (int r : rows) numbers << QString::number(r);
    return MsgBox::show(before + numbers.join(QLatin1Char(',')) + after, style, title, this) == MsgBox::Yes;
}

bool AccountVoucherWindow::checkDate() {
    const QDate today = QDate::currentDate();
    QDate latest = today;
    if (gBlnDayClosing && voucherDateAfterClosing(today, QDateTime::currentDateTime()) != today) {
        const QDate moved = voucherDateAfterClosing(dtpDate->Value(), QDateTime::currentDateTime());
        if (moved != dtpDate->Value()) {
            if (frameSettings().periodPicker) sbSetPeriodPicker(dtpDate, moved.toString(kDateForm));
            else dtpDate->setValue(moved);
        }
        latest = today.addDays(1);
    }
    if (dtpDate->Value() > latest) {
        MsgBox::show(QStringLiteral(" Transaction cannot be on a future date"), MsgBox::Information, windowTitle(), this);
        return false;
    }
    return true;
}

// ---- keys ----------------------------------------------------------------------------------

void AccountVoucherWindow::previewKey(int& key, int shift) {
    // Ctrl+Alt+R forgets the kept widths; with Shift held as well it does not.
    if (key == 'R' && shift == 6) {
        key = 0;
        forgetWidths();
        return;
    }
    if (key == kF7 && shift == 0) {  // F7 acts on its release (onRelease)
        key = 0;
        return;
    }
    QWidget* f = QApplication::focusWidget();
    auto inside = [f](QWidget* w) { return w && f && (f == w || w->isAncestorOf(f)); };
    if (key == KeyCodes::vbKeyReturn && shift == 0 && std::any_of(enterMovesOn_.cbegin(), enterMovesOn_.cend(), inside)) {
        key = 0;
        focusNextChild();
        return;
    }
    if (key == KeyCodes::vbKeyReturn && inside(remarkBox_)) {
        key = 0;
        if (blnEntriesLocked) return;
        // The column first, without entering it; the grid's focus then enters
        // it once (the ledger list, or the amount editor with its text selected).
        const int r = flx->Row();
        blnEntriesLocked = true;
        flx->setCol(remarkEntersAccount_ || flx->TextMatrix(r, kAccountCol).trimmed().isEmpty() ? kAccountCol
                                                                                                 : kAmountCol);
        blnEntriesLocked = false;
        if (flx->isEnabled()) flx->setFocus();
        return;
    }
    if (f && f == textEditor_ && textEditor_->isVisible()) {
        int s = shift;
        textEditorKeyDown(key, s);
        if (key == 0) return;
    }
    sbKeyNavigate(key, this, shift);
}

void AccountVoucherWindow::amountKeyDown(NumericText* editor, GridNumberEntry* entry, int col, int& key, int& shift,
                                         const std::optional<QString>& enterText, bool mayGoLeft,
                                         const std::function<bool(int&, bool)>& more) {
    const bool s = shift & kShift;
    const bool move = key == KeyCodes::vbKeyReturn || (key >= KeyCodes::vbKeyLeft && key <= KeyCodes::vbKeyDown);
    if (move) {
        const QScopedValueRollback<bool> once(refusing_, true);
        if (entry->refuses(this, windowTitle())) {
            key = 0;
            return;
        }
    }
    if (sharedEditorKey(*this, *flx, col, key, s, editor->SelStart(), editor->Text().size(), enterText, mayGoLeft) ||
        (more && more(key, s)))
        return;
    rowKey(key, s);  // Up and Down (Delete went to the shared keys)
}

bool AccountVoucherWindow::rowKey(int& key, bool shift) {
    switch (key) {
    case KeyCodes::vbKeyUp:
    case KeyCodes::vbKeyDown: {
        const int step = key == KeyCodes::vbKeyUp ? -1 : 1;
        key = 0;
        goToRow(flx->Row() + step);
        return true;
    }
    case KeyCodes::vbKeyDelete:
        if (shift) {
            key = 0;
            DeleteRow();
        }
        return true;
    default:
        return false;
    }
}

// ---- the grid ------------------------------------------------------------------------------

void AccountVoucherWindow::placeOver(QWidget* editor) {
    flx->dropScrolledEditors();
    editor->setGeometry(cellRect(*flx));
    editor->show();
    editor->raise();
}

void AccountVoucherWindow::hideEditors() {
    flx->dropScrolledEditors();
    const QScopedValueRollback<bool> quiet(refusing_, true);  // hidden without a commit: nothing is asked
    for (QWidget* e : std::as_const(editors_)) e->hide();
}

void AccountVoucherWindow::putEditorsAway() {
    QWidget* shown = nullptr;
    for (QWidget* e : std::as_const(editors_))
        if (e->isVisible()) shown = e;
    if (!shown) return;
    QWidget* f = QApplication::focusWidget();
    const bool focused = f && (f == shown || shown->isAncestorOf(f));
    {
        // The focus goes to the grid with nothing asked, written or opened.
        const QScopedValueRollback<bool> quiet(refusing_, true);
        const QScopedValueRollback<bool> locked(blnEntriesLocked, true);
        if (focused && flx->isEnabled()) flx->setFocus();
        for (QWidget* e : std::as_const(editors_)) e->hide();
    }
}

bool AccountVoucherWindow::takesEditor(QWidget* editor) {
    if (!editor->isVisible() && flx->heldScrolledEditors().contains(editor)) {
        const QScopedValueRollback<bool> quiet(refusing_, true);
        flx->bringBackScrolledEditors();
    }
    return editor->isVisible();
}

void AccountVoucherWindow::goToColumn(int col) {
    col = qBound(kAccountCol, col, lastEntryCol_);
    if (flx->Col() == col) enterCell();
    else flx->setCol(col);
}

void AccountVoucherWindow::goToRow(int row) {
    if (row < 1 || row >= flx->Rows()) return;
    flx->setRow(row);
}

void AccountVoucherWindow::SlNoRow() {
    for (int r = 1; r < flx->Rows(); ++r) flx->setTextMatrix(r, kSlCol, QString::number(r));
}

void AccountVoucherWindow::clearLines() {
    flx->setRows(1);
    flx->setRows(2);
    for (int c = 0; c < flx->Cols(); ++c) flx->setTextMatrix(1, c, QString());
    flx->setTextMatrix(1, kMarkCol, QStringLiteral("x"));
    flx->setTextMatrix(1, kSlCol, QStringLiteral("1"));
    flx->setRow(1);
    flx->setCol(kAccountCol);
}

QStringList AccountVoucherWindow::shownLedgers(const QString& first, int codeCol) const {
    QStringList codes{first};
    for (int r = 1; r < flx->Rows(); ++r) codes << flx->TextMatrix(r, codeCol).trimmed();
    return codes;
}

void AccountVoucherWindow::prepareRows(int lines, bool lastCurrent) {
    // The cut to the header alone leaves the header row current; a line
    // becomes current again, so that what the keys open next (Enter in the
    // comment after Edit) is a line's cell and never the header's.
    const QScopedValueRollback<bool> quiet(blnEntriesLocked, true);
    flx->setRows(1);
    flx->setRows(1 + qMax(1, lines));
    flx->setRow(lastCurrent ? flx->Rows() - 1 : 1);
}

void AccountVoucherWindow::NewRow() {
    leaveCell();
    flx->setRows(flx->Rows() + 1);
    const int r = flx->Rows() - 1;
    flx->setTextMatrix(r, kSlCol, QString::number(r));
    flx->setTextMatrix(r, kMarkCol, QStringLiteral("x"));
    blnEntriesLocked = true;
    flx->setRow(r);
    blnEntriesLocked = false;
    rowAppended(r);
    goToColumn(kAccountCol);
}

void AccountVoucherWindow::removeCurrentRow() {
    blnEntriesLocked = true;
    hideEditors();
    const int r = flx->Row();
    int next = r == flx->Rows() - 1 ? r - 1 : r;
    if (flx->Rows() > 2) {
        flx->RemoveItem(r);
    } else {
        for (int c = 0; c < flx->Cols(); ++c) flx->setTextMatrix(1, c, QString());
        flx->setTextMatrix(1, kMarkCol, QStringLiteral("x"));
        flx->setCol(kAccountCol);
        next = 1;
    }
    SlNoRow();
    flx->setRow(qMax(1, next));
}

bool AccountVoucherWindow::commitAmount(NumericText* editor, GridNumberEntry* entry, const QString& left) {
    const int r = flx->Row();
    if (blnEntriesLocked || r < 1 || r >= flx->Rows() || !takesEditor(editor)) return true;
    const QScopedValueRollback<bool> once(refusing_, true);
    if (entry->refuses(this, windowTitle(), frameSettings().leavingLimitText)) return false;
    flx->setTextMatrix(r, flx->Col(), formatted(*entry->value()));
    editor->hide();
    editor->setText(left);
    return true;
}

void AccountVoucherWindow::leaveAmount(NumericText* editor, GridNumberEntry* entry, const QString& left) {
    if (commitAmount(editor, entry, left)) return;
    // The grid has moved on: the refused value goes, the cell keeps what it held.
    const QScopedValueRollback<bool> quiet(refusing_, true);
    editor->hide();
    editor->setText(left);
}

AccountVoucherWindow::PickedLedger AccountVoucherWindow::pickLedger(AccountLookup& list) {
    list.MoveMe(int(GiveCellLeft(flx)), int(GiveCellTop(flx)), 1500);
    list.Show();
    PickedLedger picked;
    picked.name = list.GetSelectedName();
    picked.code = list.GetSelectedCode();
    return picked;
}

// ---- after a save or a deletion ------------------------------------------------------------

void AccountVoucherWindow::refreshLedgers(QStringList codes) {
    // The ledgers' rows (names and balances) in one read; a failed read
    // leaves them owed to the next read or to the list before it is shown.
    OwedListRows::owe(codes, {});
    try {
        readOwedListRows(gConn);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
}

bool AccountVoucherWindow::removeStored(const QStringList& codes, const std::function<Outcome()>& remove) {
    Transaction::discardLeftover(gConn);
    const Outcome out = remove();
    if (!out.show(this, windowTitle())) return false;  // nothing changed; the voucher stays shown
    refreshLedgers(codes);
    return true;
}

// ---- widths, layout, closing ---------------------------------------------------------------

void AccountVoucherWindow::applyKeptWidths() {
    const AccountVoucherSettings s = frameSettings();
    restoreGridWidths(*flx, widthSection(s.widthsWindow, s.widthsType), rememberedColumns(s.widthsWindow));
}

void AccountVoucherWindow::forgetWidths() {
    const AccountVoucherSettings s = frameSettings();
    resetGridWidths(widthSection(s.widthsWindow, s.widthsType), rememberedColumns(s.widthsWindow));
    MsgBox::show(kWidthsResetMessage, MsgBox::Information, windowTitle(), this);
    widthsReset_ = true;
}

void AccountVoucherWindow::layoutChoice() {
    const AccountVoucherSettings s = frameSettings();
    if (!s.printing) return;
    LayoutChoice(this, s.layoutSlot, s.layoutFilter, windowTitle())
        .choose([](QWidget* window, const QString& folder, const QString& filter, const QString& previous) {
            return chooseLayoutFile ? chooseLayoutFile(window, folder, filter)
                                    : LayoutChoice::standardDialog(window, folder, filter, previous);
        });
}

void AccountVoucherWindow::closeEvent(QCloseEvent* e) {
    const AccountVoucherSettings s = frameSettings();
    if (!widthsReset_) saveGridWidths(*flx, widthSection(s.widthsWindow, s.widthsType), rememberedColumns(s.widthsWindow));
    if (s.printing) sbSaveChkSetting(chkPrint, s.printSetting);
    QWidget::closeEvent(e);
}
