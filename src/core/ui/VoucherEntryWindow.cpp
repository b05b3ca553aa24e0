#include "core/ui/VoucherEntryWindow.h"

#include "core/books/BillBounds.h"

#include "core/books/VoucherChecks.h"
#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/ErrorText.h"
#include "core/db/Connection.h"
#include "core/db/StrictStatements.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/PrintHook.h"
#include "core/hooks/RightsHook.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/stock/BatchRates.h"
#include "core/ui/BoxEvents.h"
#include "core/ui/ListFilling.h"
#include "core/ui/UnsavedEntries.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/SelStart.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTimer>

#include <utility>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString dateText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); }

}  // namespace

VoucherEntryWindow::VoucherEntryWindow(QWidget* parent, const QString& name, const QString& caption)
    : QWidget(parent, Qt::Window) {
    setObjectName(name);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    frame_.caption = caption;
}

// The controls outlive the window's part of the object while QWidget takes
// them down: nothing they raise may reach it then.
VoucherEntryWindow::~VoucherEntryWindow() {
    qDeleteAll(boxEvents_);
    disconnect(qApp, nullptr, this, nullptr);
    for (QObject* o : findChildren<QObject*>()) QObject::disconnect(o, nullptr, this, nullptr);
}

void VoucherEntryWindow::layOutItemPage(QWidget* page) {
    lblNetAmt = named(new QLabel(QStringLiteral("0.000"), page), "lblNetAmt");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(flxProduct, 1);
    auto* netRow = new QHBoxLayout;
    netRow->addStretch(1);
    netRow->addWidget(named(new QLabel(QStringLiteral("Total Amount"), page), "lblNet"));
    netRow->addWidget(lblNetAmt);
    layout->addLayout(netRow);
}

void VoucherEntryWindow::wireBatchList(BCombo* list, std::function<void(int&, int&)> keyDown,
                                       std::function<void()> clicked, std::function<void()> left,
                                       bool notWhileLocked) {
    connect(list, &BCombo::KeyDown, this, std::move(keyDown));
    connect(list, &BCombo::Click, this, [this, list, clicked = std::move(clicked)] {
        if (list->isVisible() && !blnGridLocked) clicked();
    });
    connect(list, &BCombo::Validate, this, [this, list, left = std::move(left), notWhileLocked](bool&) {
        if (list->isVisible() && !hidingEditor_ && !(notWhileLocked && blnGridLocked)) left();
    });
}

void VoucherEntryWindow::wireCashDiscount(NumericText* box, std::function<void()> changed,
                                          std::function<Money()> base) {
    connect(box, &NumericText::KeyDown, this, [](int& k, int&) {
        if (k == KeyCodes::vbKeyReturn) sbSendTab();
    });
    connect(box, &NumericText::Validate, this, [this, box, base = std::move(base)](bool& cancel) {
        cancel = BillBounds::refuseLeaving(
            box, BillBounds::discount(QStringLiteral("Cash Disc"), Money::fromLeadingNumber(box->Text().trimmed()), base()),
            windowTitle());
    });
    connect(box, &NumericText::KeyPress, this, [](int& a) {
        if (a == '-') a = 0;
    });
    connect(box, &NumericText::Change, this, changed);
    connect(box, &NumericText::LostFocus, this, [box, changed] {
        box->setText(fnFormatNumber(Money::fromLeadingNumber(box->Text().trimmed())));
        changed();
    });
}

bool VoucherEntryWindow::goesAtOnce() {
    QTimer::singleShot(0, this, [this] { deleteLater(); });
    hide();
    return false;
}

QGridLayout* VoucherEntryWindow::numberHeader(const char* labelName) {
    auto* header = new QGridLayout;
    addVoucherNumberRow(header, this, labelName, txtBillNo, udVoucher, dtpDate);
    return header;
}

void VoucherEntryWindow::makeNumberAndDate() {
    txtBillNo = named(new NumericText(this), "txtBillNo");
    txtBillNo->setNoNumberModifiers(true);
    const VoucherArrows arrows = makeVoucherArrows(this);
    udVoucher = arrows.box;
    udVoucherUp = arrows.up;
    udVoucherDown = arrows.down;
    dtpDate = named(new DatePicker(this), "dtpDate");
    dtpDate->setToolTip(QStringLiteral("Select date"));
}

namespace {

// Tab in one of a grid's cell editors: the focus goes to the first control
// after the grid in the tab order that takes it, never back into the grid.
class TabLeavesGrid : public QObject {
public:
    TabLeavesGrid(QWidget* window, QWidget* grid, const QList<QWidget*>& editors)
        : QObject(window), window_(window), grid_(grid) {
        for (QWidget* e : editors) editors_ << e;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        QWidget* next = afterGrid();
        if (!next) return QObject::eventFilter(watched, event);
        next->setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    bool inGridOrEditor(const QWidget* w) const {
        if (!grid_ || w == grid_ || grid_->isAncestorOf(w)) return true;
        for (const QPointer<QWidget>& e : editors_)
            if (e && (w == e || e->isAncestorOf(w))) return true;
        return false;
    }
    QWidget* afterGrid() const {
        if (!grid_) return nullptr;
        QWidget* w = grid_;
        for (int i = 0; i < 1000; ++i) {  // the chain is a ring; a window holds far fewer controls
            w = w->nextInFocusChain();
            if (!w || w == grid_) return nullptr;
            if (w->window() != window_ || inGridOrEditor(w)) continue;
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) return w;
        }
        return nullptr;
    }

    QWidget* window_;
    QPointer<QWidget> grid_;
    QList<QPointer<QWidget>> editors_;
};

}  // namespace

void VoucherEntryWindow::tabFromEditorsLeavesGrid() {
    const QList<QWidget*> editors = gridEditors();
    auto* filter = new TabLeavesGrid(this, flxProduct, editors);
    for (QWidget* e : editors) {
        e->installEventFilter(filter);
        for (QWidget* inner : e->findChildren<QWidget*>()) inner->installEventFilter(filter);
    }
}

void VoucherEntryWindow::wireFrame() {
    KeyPreview::install(this, [this](int& code, int shift) { formKeyDown(code, shift); });
    if (frame_.chooseLayout)
        KeyPreview::onRelease(this, KeyCodes::vbKeyF1 + 6, [this] { frame_.chooseLayout(); });  // F7, on its release
    // Lines not saved are asked about before the window closes, clears or shows another voucher.
    watchEntryLines(this, flxProduct, kCodeColumn, txtBillNo, [this] { CmdSave_Click(); },
                    [this] { return unsavedHeader(); });

    wireVoucherNumber(this, txtBillNo, udVoucherUp, udVoucherDown, &billNoLocked_,
                      {.enter = [this] { billNoEnter(); },
                       .step = [this](int delta) { voucherStep(delta); },
                       .leave =
                           [this] {
                               if (opened()) ShowRecord();
                           },
                       .focusAfterKey = frame_.focusAfterKey,
                       .refusesTyping =
                           [this] {
                               return billNoLocked_ && (!frame_.shownNumberTyped || CmdSave->isEnabled());
                           }});

    gridView_.setGrid(flxProduct);
    connect(flxProduct, &FlexGrid::EnterCell, this, [this] { gridEnterCell(); });
    connect(flxProduct, &FlexGrid::LeaveCell, this, [this] { gridLeaveCell(); });
    connect(flxProduct, &FlexGrid::GotFocus, this, [this] {
        // The editor a scroll put away keeps what was typed: the cell is not entered again for it.
        if (!puttingAwayScrolled_ && !flxProduct->holdsScrolledEditors()) gridGotFocus();
    });
    connect(flxProduct, &FlexGrid::Scroll, this, [this] { gridScrolled(); });

    connect(CmdSave, &QPushButton::clicked, this, &VoucherEntryWindow::CmdSave_Click);
    connect(cmdedit, &QPushButton::clicked, this, &VoucherEntryWindow::cmdedit_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &VoucherEntryWindow::CmdDelete_Click);
    connect(CmdClear, &QPushButton::clicked, this, &VoucherEntryWindow::CmdClear_Click);
    if (CmdPrint) connect(CmdPrint, &QPushButton::clicked, this, &VoucherEntryWindow::CmdPrint_Click);
    if (cmdBarCode) connect(cmdBarCode, &QPushButton::clicked, this, &VoucherEntryWindow::cmdBarCode_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
}

// ---- opening and closing ----------------------------------------------------------------------

void VoucherEntryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loaded_) return;
    loaded_ = true;
    load();
}

void VoucherEntryWindow::load() {
    if (!opensWindow()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        sbCentreForm(this);
        blnWidthsReset = false;
        loadColumnWidths();
        applyGridColours(grids(), frame_.colourSection);
        if (chkPrint && !frame_.printKey.isEmpty()) sbGetChkSetting(chkPrint, frame_.printKey);
        if (chkBarCode && !frame_.barcodeKey.isEmpty()) sbGetChkSetting(chkBarCode, frame_.barcodeKey);
        if (!prepareWindow()) {
            QApplication::restoreOverrideCursor();
            refuseOpening();
            return;
        }
        Clear();
        GetVNo();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MsgBox::show(errorText(e), frame_.openingFailureIcon, frame_.caption, this);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void VoucherEntryWindow::closeEvent(QCloseEvent* event) {
    if (keepsSettings()) {
        try {
            if (!blnWidthsReset && keepsWidths()) saveColumnWidths(flxProduct, frame_.widthSection, frame_.widthKeys);
            if (chkPrint && !frame_.printKey.isEmpty()) sbSaveChkSetting(chkPrint, frame_.printKey);
            if (chkBarCode && !frame_.barcodeKey.isEmpty()) sbSaveChkSetting(chkBarCode, frame_.barcodeKey);
        } catch (const std::exception& e) {
            tell(e);
        }
    }
    QWidget::closeEvent(event);
}

void VoucherEntryWindow::loadColumnWidths() {
    try {
        ::loadColumnWidths(flxProduct, frame_.widthSection, frame_.widthKeys);
        widthsLoaded();
    } catch (const std::exception& e) {
        tell(e);
    }
}

void VoucherEntryWindow::resetColumnWidths() {
    try {
        clearColumnWidths(frame_.widthSection, frame_.widthKeys);
        widthsCleared();
        MsgBox::show(frame_.widthsClearedText, MsgBox::Information, frame_.caption, this);
        blnWidthsReset = true;
    } catch (const std::exception& e) {
        tell(e);
    }
}

void VoucherEntryWindow::formKeyDown(int& code, int shift) {
    if (code == 82 && shift == (KeyCodes::CtrlMask | KeyCodes::AltMask)) {
        code = 0;
        resetColumnWidths();
    } else if (code == KeyCodes::vbKeyEscape) {
        code = 0;
        escapePressed(escape_, this, CmdClear);
    } else if (code == KeyCodes::vbKeyF5) {
        code = 0;
        showProductEnquiry(this);
    } else {
        windowKey(code, shift);
    }
}

// ---- small services ---------------------------------------------------------------------------

bool VoucherEntryWindow::allowed(QChar right) { return holdsButtonRight(this, right, frame_.caption); }

void VoucherEntryWindow::tell(const std::exception& e) {
    MsgBox::show(errorText(e), MsgBox::Information, frame_.caption, this);
}

int VoucherEntryWindow::typedNumber() const { return leadingWholeNumber(txtBillNo->Text()); }

QString VoucherEntryWindow::cell(int col) const { return flxProduct->TextMatrix(flxProduct->Row(), col); }

void VoucherEntryWindow::setCell(int col, const QString& text) {
    flxProduct->setTextMatrix(flxProduct->Row(), col, text);
}

void VoucherEntryWindow::hideEditor(QWidget* editor) { hideEditorQuietly(editor, hidingEditor_); }

void VoucherEntryWindow::hideEditors() {
    const QScopedValueRollback<bool> hiding(hidingEditor_, true);
    // Put away for good (but by a scroll): what an editor a scroll put away holds is let go.
    if (!puttingAwayScrolled_) flxProduct->dropScrolledEditors();
    for (QWidget* w : gridEditors()) w->setVisible(false);
}

void VoucherEntryWindow::gridScrolled() {
    // The open editor is put away; the grid keeps it with its cell, holding what was typed.
    const bool editing = focusInShown(scrolledEditors(), focusWidget());
    const QScopedValueRollback<bool> away(puttingAwayScrolled_, true);
    hideEditors();
    // The focus the editor gave up stays with its grid.
    if (editing && !flxProduct->hasFocus()) flxProduct->setFocus();
}

void VoucherEntryWindow::takeScrolledEditor() {
    const QScopedValueRollback<bool> quiet(hidingEditor_, true);
    if (!flxProduct->holdsScrolledEditors()) return;
    flxProduct->bringBackScrolledEditors();
}

void VoucherEntryWindow::printVoucher() {
    try {
        PrintHook::printOut(this, nullptr, QString());
    } catch (const std::exception& e) {
        tell(e);
    }
}

bool VoucherEntryWindow::qtyOutsideLimit() {
    if (quantityPastLimit(this, TxtQty, frame_.caption)) return true;
    if (!TxtQty->isVisible() || !figurePastDocument(flxProduct->Col(), TxtQty->Text())) return false;
    TxtQty->setFocus();
    return true;
}

bool VoucherEntryWindow::figurePastDocument(int col, const QString& typed) {
    const int r = flxProduct->Row();
    if (r < flxProduct->FixedRows() || r >= flxProduct->Rows() || col < 0 || col >= flxProduct->Cols()) return false;
    const auto refusal = BillBounds::lineFigure(flxProduct->TextMatrix(0, col).trimmed(), typed, [&] {
        // The line worked out as the window works it, with the typed figure in
        // its cell; the row and the totals go back as they were after.
        QStringList row;
        for (int c = 0; c < flxProduct->Cols(); ++c) row << flxProduct->TextMatrix(r, c);
        const auto restore = qScopeGuard([&] {
            for (int c = 0; c < flxProduct->Cols(); ++c) flxProduct->setTextMatrix(r, c, row[c]);
            Calc_TotAmt();
        });
        flxProduct->setTextMatrix(r, col, Money::fromLeadingNumber(typed).toString());
        Calc_Amt();
        const Money amount = Money::fromLeadingNumber(cell(frame_.amountColumn));
        // ... and the bill with the other lines.
        Money bill = amount;
        for (int o = flxProduct->FixedRows(); o < flxProduct->Rows(); ++o)
            if (o != r) bill += Money::fromLeadingNumber(flxProduct->TextMatrix(o, frame_.amountColumn));
        return QList<Money>{amount, bill};
    });
    if (!refusal) return false;
    MsgBox::show(*refusal + QLatin1Char('.'), MsgBox::Exclamation, frame_.caption, this);
    return true;
}

bool VoucherEntryWindow::leaveQuantityCell(int col) {
    if (!TxtQty->isVisible()) return false;
    // The grid moving on (a cell left after a scroll put the editor away) from
    // a quantity past its limit, or whose line no document holds: refused, the
    // cell keeps the quantity it held.
    if (!quantityPastLimit(this, TxtQty, frame_.caption) && !figurePastDocument(col, TxtQty->Text()))
        setCell(col, fnFormatNumber(Quantity::fromLeadingNumber(TxtQty->Text()).toString()));
    hideEditor(TxtQty);
    TxtQty->setText(QStringLiteral("0"));
    Calc_Amt();
    return true;
}

void VoucherEntryWindow::SelectMGFR(const QString& productCode) {
    try {
        setCell(kManufacturerColumn, giveManufacturerName(gConn, productCode.trimmed()));
    } catch (const std::exception& e) {
        tell(e);
    }
}

void VoucherEntryWindow::refreshProducts(const QStringList& codes) { OwedListRows::owe({}, codes); }

// ---- the item grid ----------------------------------------------------------------------------

void VoucherEntryWindow::DisableGrid() {
    blnGridLocked = true;
    for (FlexGrid* g : grids()) g->setCursor(Qt::ForbiddenCursor);
}

void VoucherEntryWindow::EnableGrid() {
    blnGridLocked = false;
    for (FlexGrid* g : grids()) g->unsetCursor();
}

void VoucherEntryWindow::ProdNewRow() {
    if (frame_.foundCodeOnNewRow == FoundCodeOnNewRow::ClearedFirst) strPCode.clear();
    blnProdFound = false;
    // The code cell left as the grid moves to the new row settles its row from
    // the product the box found: a scanned bar code's text names a batch, not
    // a product code.
    gridView_.ProdNewRow(kCodeColumn);
    if (frame_.foundCodeOnNewRow == FoundCodeOnNewRow::TakenByLeave) strPCode.clear();
    blnProdFound = false;
}

void VoucherEntryWindow::ProdSlNoRow() { gridView_.FillSlNoRow(kSlNoColumn); }

void VoucherEntryWindow::ProdDeleteRow() {
    blnGridLocked = true;
    hideEditors();
    removeItemRow(gridView_, flxProduct, kSlNoColumn, kCodeColumn, frame_.emptiedRowMarked ? kMarkColumn : -1);
    blnGridLocked = false;
    // The deleted row's amount leaves the total at once.
    Calc_TotAmt();
    enterAfterRemoval();
}

void VoucherEntryWindow::Calc_TotAmt() {
    lblNetAmt->setText(fnFormatNumber(completeRowsTotal(flxProduct, kMarkColumn, frame_.amountColumn)));
    totalsChanged();
}

void VoucherEntryWindow::showLineAmount(bool hasCode, const std::function<Money()>& amount, bool checkRow,
                                        const QString& noCodeText) {
    if (!hasCode) {
        setCell(frame_.amountColumn, noCodeText.isNull() ? fnFormatNumber(Money()) : noCodeText);
    } else {
        const Money a = amount();
        setCell(frame_.amountColumn, fnFormatNumber(a));
        if (!a.isPositive())
            setCell(kMarkColumn, QStringLiteral("x"));
        else if (checkRow)
            ProdShowCross();
        else
            setCell(kMarkColumn, QString());
    }
    Calc_TotAmt();
}

void VoucherEntryWindow::clearItemGrid(int col) {
    gridView_.ClearGrid(kCodeColumn);
    for (int c = kCodeColumn; c < flxProduct->Cols(); ++c) flxProduct->setTextMatrix(1, c, QString());
    flxProduct->setRow(1);
    flxProduct->setCol(col);
}

void VoucherEntryWindow::emptyItemRows() {
    flxProduct->setRows(2);
    for (int c = 0; c < flxProduct->Cols(); ++c) flxProduct->setTextMatrix(1, c, QString());
}

void VoucherEntryWindow::putItemRow(int row, const QStringList& cells) {
    if (row >= flxProduct->Rows()) flxProduct->setRows(row + 1);
    for (int c = 0; c < cells.size(); ++c) flxProduct->setTextMatrix(row, c, cells[c]);
}

QList<int> VoucherEntryWindow::rowsToSave(QList<int>* unsaved, EmptyCodeRows emptyCodes) const {
    QList<int> rows;
    for (int r = 1; r < flxProduct->Rows(); ++r) {
        const bool marked = !flxProduct->TextMatrix(r, kMarkColumn).isEmpty();
        // A row that holds nothing (left by deleting the only row) is never saved.
        const bool empty = emptyCodes != EmptyCodeRows::Taken && flxProduct->TextMatrix(r, kCodeColumn).trimmed().isEmpty();
        if (marked || (empty && emptyCodes == EmptyCodeRows::Unsaved)) {
            if (unsaved) unsaved->append(r);
        } else if (!empty) {
            rows << r;
        }
    }
    return rows;
}

void VoucherEntryWindow::enterCodeCell(int next) {
    if (flxProduct->ColWidth(kCodeColumn) <= 15) {
        flxProduct->setCol(next);
        return;
    }
    gridView_.GridEnterCell(TxtCode, kCodeColumn, QString());
}

void VoucherEntryWindow::enterBatchCell(BCombo* batches, int col, const std::function<void()>& fill) {
    gridView_.GridEnterCell(batches, col, QString());
    fill();
    batches->setListIndex(batches->ListTextIndex(cell(col)));
    if (batches->ListIndex() < 0) batches->setText(cell(col));
    batches->setFocus();
}

void VoucherEntryWindow::wireQuantityValidate(int col, QuantityLeft left) {
    connect(TxtQty, &SuperTextbox::Validate, this, [this, col, left](bool& cancel) {
        if (!TxtQty->isVisible() || blnGridLocked || hidingEditor_) return;
        if (qtyOutsideLimit()) {
            cancel = true;
            return;
        }
        setCell(col, fnFormatNumber(Quantity::fromLeadingNumber(TxtQty->Text()).toString()));
        if (left != QuantityLeft::Stays) hideEditor(TxtQty);
        if (left == QuantityLeft::HidesAtZero) TxtQty->setText(QStringLiteral("0"));
        ProdShowCross();
        Calc_Amt();
    });
}

void VoucherEntryWindow::refuseLeavingRefusedFigures() {
    QList<TextBoxControl*> boxes;
    for (QWidget* editor : gridEditors())
        if (auto* box = qobject_cast<TextBoxControl*>(editor)) boxes << box;
    refuseLeavingRefusedFigures(boxes, [this](TextBoxControl*) { return editorRefuses(); });
}

void VoucherEntryWindow::refuseLeavingRefusedFigures(const QList<TextBoxControl*>& editors,
                                                     const std::function<bool(TextBoxControl*)>& refuses,
                                                     QWidget* passedTo) {
    for (TextBoxControl* box : editors)
        if (box)
            connect(box, &TextBoxControl::Validate, this, [this, box, refuses, passedTo](bool& cancel) {
                // Code moving the cells, or putting the editor away, leaves nothing.
                if (!box->isVisible() || blnGridLocked || hidingEditor_) return;
                if (passedTo && QApplication::focusWidget() == passedTo) return;
                if (refuses(box)) cancel = true;
            });
}

BoxEvents* VoucherEntryWindow::boxFilter(QWidget* box) {
    auto* events = new BoxEvents(box);
    boxEvents_ << events;
    return events;
}

BoxEvents* VoucherEntryWindow::enterTabs(QWidget* box) {
    BoxEvents* events = boxFilter(box);
    const auto moveOn = [](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        sbSendTab();
    };
    events->keyDown = moveOn;
    // A number box keeps its Enter inside (it types no such character): its own KeyDown moves on.
    if (auto* number = qobject_cast<NumericText*>(box)) connect(number, &NumericText::KeyDown, this, moveOn);
    return events;
}

BoxEvents* VoucherEntryWindow::enterGoesToGrid(QWidget* box) {
    BoxEvents* events = boxFilter(box);
    events->keyDown = [this](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        flxProduct->setFocus();
        flxProduct->setCol(kCodeColumn);
    };
    return events;
}

void VoucherEntryWindow::dateEnterMovesOn() {
    connect(dtpDate, &DatePicker::KeyDown, this, [](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        sbSendTab();
    });
}

VoucherEntryWindow::ProductPick VoucherEntryWindow::showProductList(ProductLookup& list, int width) {
    list.MoveMe(int(GiveCellLeft(flxProduct)), int(GiveCellTop(flxProduct)), width);
    list.Show();
    return {list.GetSelectedCode(), list.GetSelectedName()};
}

VoucherEntryWindow::ProductPick VoucherEntryWindow::pickFromList(int width) {
    ProductLookup* list = gProductCache();
    return list ? showProductList(*list, width) : ProductPick();
}

void VoucherEntryWindow::takeProduct(const ProductPick& pick) {
    if (!pick.code.isNull()) setCell(kCodeColumn, pick.code.toString());
    if (!pick.name.isNull()) setCell(kProductColumn, pick.name.toString());
}

bool VoucherEntryWindow::takePickedProduct(const ProductPick& pick) {
    takeProduct(pick);
    SelectMGFR(cell(kCodeColumn));
    if (pick.code.isNull() && pick.name.isNull()) {
        CmdSave->setFocus();
        return false;
    }
    blnProdFound = true;
    return true;
}

void VoucherEntryWindow::takeTypedProduct(const ProductCodeName& product, bool keepTyped,
                                          std::initializer_list<int> cleared) {
    for (int c : cleared) setCell(c, QString());
    TxtCode->setText(product.code);
    if (keepTyped) strPCode = product.code;
    TxtCode->setCursorPosition(TxtCode->text().size());
    setCell(kProductColumn, product.name);
    blnProdFound = true;
    if (product.manufacturer) setCell(kManufacturerColumn, *product.manufacturer);
    else SelectMGFR(product.code);
}

void VoucherEntryWindow::takeBarcodeBatch(const BarcodeBatch& batch, std::initializer_list<int> cleared, int batchCol,
                                          int expiryCol) {
    if (batch.product) {
        setCell(kCodeColumn, batch.product->code);
        setCell(kProductColumn, batch.product->name);
        strPCode = batch.product->code;
    }
    for (int c : cleared) setCell(c, QString());
    setCell(batchCol, batch.batchCode);
    setCell(expiryCol,
            batch.expiry.isValid() ? QLocale::c().toString(batch.expiry, QStringLiteral("MMM/yyyy")) : QString());
    TxtCode->setCursorPosition(TxtCode->text().size());
    blnProdFound = true;
    if (batch.product && batch.product->manufacturer) setCell(kManufacturerColumn, *batch.product->manufacturer);
    else SelectMGFR(batch.productCode);
}

VoucherEntryWindow::EditorKeys VoucherEntryWindow::batchEditorKeys(BCombo* list, int batchCol, int qtyCol) {
    const auto toQty = [this, qtyCol] { flxProduct->setCol(qtyCol); };
    return {.caret = list->SelStart(),
            .length = int(list->Text().size()),
            .enter =
                [this, list, batchCol, toQty] {
                    setCell(batchCol, list->Text());
                    toQty();
                },
            .left = [this] { previousEntryColumn(); },
            .right = toQty,
            .shiftUpDown = [this](int delta) { moveToRow(delta); }};
}

VoucherEntryWindow::EditorKeys VoucherEntryWindow::codeEditorKeys(int batchCol) {
    const QString text = TxtCode->text();
    const auto toBatch = [this, batchCol] { flxProduct->setCol(batchCol); };
    return {.caret = SelStart(*TxtCode),
            .length = int(text.size()),
            .enter =
                [this, text, toBatch] {
                    if (text.startsWith(QLatin1Char('0'))) ProdNewRow();
                    else if (text.trimmed().isEmpty() && !blnProdFound) flxProduct->setCol(kProductColumn);
                    else toBatch();
                },
            .right = toBatch};
}

bool VoucherEntryWindow::quantityKeyRefused(int& keyCode) {
    if (!leavesCell(keyCode) || !qtyOutsideLimit()) return false;
    keyCode = 0;
    return true;
}

void VoucherEntryWindow::previousEntryColumn() { backToEntryColumn(flxProduct, kCodeColumn); }

void VoucherEntryWindow::nextRowOrNew(bool toCode) {
    const int row = flxProduct->Row();
    if (row == flxProduct->Rows() - 1) {
        ProdNewRow();
    } else {
        flxProduct->setRow(row + 1);
        if (toCode) flxProduct->setCol(kCodeColumn);
        gridEnterCell();
    }
}

void VoucherEntryWindow::enterRow(int delta) {
    if (moveToRow(delta)) gridEnterCell();
}

void VoucherEntryWindow::takeTypedCode(const std::function<void()>& lookUp) {
    if (!strPCode.isEmpty()) TxtCode->setText(strPCode);
    strPCode.clear();
    if (TxtCode->text() != cell(kCodeColumn)) lookUp();
    setCell(kCodeColumn, TxtCode->text());
}

void VoucherEntryWindow::enterItemCell(std::initializer_list<EnterStep> steps) {
    if (blnGridLocked || flxProduct->Row() < 1) return;
    const int col = flxProduct->Col();
    try {
        for (const EnterStep& step : steps) {
            if (step.col != col) continue;
            if (flxProduct->ColWidth(col) > 15 || step.hiddenTo == kEnters) step.enter();
            else if (step.hiddenTo != kStays) flxProduct->setCol(step.hiddenTo);
            return;
        }
    } catch (const std::exception& e) {
        tell(e);
    }
}

void VoucherEntryWindow::leaveItemCell(std::initializer_list<LeaveStep> steps, Untaken hiddenEditor, Untaken noStep,
                                       const std::function<void(const std::exception&)>& failed) {
    if (!leavingTakes()) return;
    // The editor a scroll put away on this cell is shown again for its step,
    // which takes what it holds and puts it away.
    takeScrolledEditor();
    try {
        const int col = flxProduct->Col();
        Untaken after = noStep;
        for (const LeaveStep& step : steps) {
            if (step.col != col) continue;
            if (step.editor && !step.editor->isVisible()) after = hiddenEditor;
            else after = step.take() ? Untaken::Marks : Untaken::Stays;
            break;
        }
        if (after == Untaken::Marks) ProdShowCross();
    } catch (const std::exception& e) {
        if (failed) failed(e);
        else tell(e);
    }
}

VoucherEntryWindow::EnterStep VoucherEntryWindow::codeEnters() {
    return {kCodeColumn, kEnters, [this] { enterCodeCell(kProductColumn); }};
}

VoucherEntryWindow::EnterStep VoucherEntryWindow::productEnters(int next, std::function<void()> pick) {
    return {kProductColumn, next, [this, next, pick = std::move(pick)] {
                if (blnProdFound) flxProduct->setCol(next);
                else pick();
            }};
}

void VoucherEntryWindow::fillBatchList(BCombo& list, const QString& productCode, bool allBatches, bool withoutStock) {
    sbFillBatches(gConn, productCode.trimmed(), dtpDate->Value(), list, allBatches, withoutStock);
}

VoucherEntryWindow::EnterStep VoucherEntryWindow::quantityEnters(int col, std::function<void()> first) {
    return {col, kStays, [this, col, first = std::move(first)] {
                first();
                gridView_.GridEnterCell(TxtQty, col, QString());
            }};
}

VoucherEntryWindow::LeaveStep VoucherEntryWindow::productLeaves() {
    return {kProductColumn, nullptr, [this] {
                TxtCode->setVisible(false);
                return true;
            }};
}

VoucherEntryWindow::LeaveStep VoucherEntryWindow::quantityLeaves(int col) {
    return {col, TxtQty, [this, col] {
                leaveQuantityCell(col);
                return true;
            }};
}

void VoucherEntryWindow::lookUpLeftCode(std::initializer_list<int> cleared, int rateCol) {
    const auto zeros = [this, rateCol] {
        setCell(rateCol, fnFormatNumber(Money()));
        setCell(frame_.amountColumn, fnFormatNumber(Money()));
    };
    lookUpTypedCode({.product =
                         [&](const ProductCodeName& p) {
                             takeTypedProduct(p, false, cleared);
                             zeros();
                         },
                     .none =
                         [&] {
                             setCell(kProductColumn, QString());
                             for (int c : cleared) setCell(c, QString());
                             zeros();
                         }});
}

void VoucherEntryWindow::lookUpTypedCode(const TypedCode& steps) {
    const QString text = TxtCode->text().trimmed();
    const CodeBoxFind found =
        steps.batch ? findTypedCode(gConn, text, steps.notExpiredOn) : CodeBoxFind{productOfCode(gConn, text), {}};
    if (found.product) {
        steps.product(*found.product);
        Calc_TotAmt();
        return;
    }
    if (found.batch) {
        steps.batch(*found.batch);
        Calc_TotAmt();
        return;
    }
    if (steps.none) steps.none();
    blnProdFound = false;
    Calc_TotAmt();
}

bool VoucherEntryWindow::leavingTakes() {
    if (blnGridLocked || flxProduct->Row() < 1) return false;
    if (!blnArrowMove) return true;
    blnArrowMove = false;
    return false;
}

bool VoucherEntryWindow::rowWithin(int delta) const {
    const int target = flxProduct->Row() + delta;
    return target >= 1 && target < flxProduct->Rows();
}

bool VoucherEntryWindow::moveToRow(int delta) {
    if (!rowWithin(delta)) return false;
    flxProduct->setRow(flxProduct->Row() + delta);
    return true;
}

bool VoucherEntryWindow::editorKey(int& keyCode, int shift, const EditorKeys& keys) {
    using namespace KeyCodes;
    if (!keys.anyModifiers && (shift & ~ShiftMask)) return false;
    const bool shifted = shift & ShiftMask;
    const auto either = [shifted](const auto& shiftAction, const auto& plain) {
        return shifted && shiftAction ? shiftAction : plain;
    };
    std::function<void()> act;
    switch (keyCode) {
    case vbKeyReturn:
        if (!shifted) act = keys.enter;
        else act = keys.shiftEnter ? keys.shiftEnter : [this] { ProdNewRow(); };
        break;
    case vbKeyLeft:
        if (shifted || keys.caret == 0) act = either(keys.shiftLeft, keys.left);
        break;
    case vbKeyRight:
        if (shifted || keys.caret >= keys.length) act = either(keys.shiftRight, keys.right);
        break;
    case vbKeyUp:
    case vbKeyDown: {
        const int delta = keyCode == vbKeyUp ? -1 : 1;
        const std::function<void(int)> move = either(keys.shiftUpDown, keys.upDown);
        if (move) act = [move, delta] { move(delta); };
        break;
    }
    case vbKeyDelete:
        if (shifted) act = keys.shiftDelete ? keys.shiftDelete : [this] { ProdDeleteRow(); };
        break;
    default:
        break;
    }
    if (!act) return false;
    keyCode = 0;
    act();
    return true;
}

// ---- clearing and numbers ---------------------------------------------------------------------

void VoucherEntryWindow::resetVoucherButtons() {
    for (QPushButton* b : {CmdDelete, cmdedit, CmdPrint, cmdBarCode})
        if (b) b->setEnabled(false);
    CmdSave->setEnabled(true);
}

void VoucherEntryWindow::Clear() {
    try {
        DisableGrid();
        billNoLocked_ = false;
        txtBillNo->setLocked(false);
        clearEntries();
        EnableGrid();
        blnNewVoucher = true;
        forgetRecalled();
        blnProdFound = false;
        strPCode.clear();
        if (txtBillNo->isVisible() && txtBillNo->isEnabled()) txtBillNo->setFocus();
        clearedEntries();
        showGridStarts(this);
    } catch (const std::exception& e) {
        tell(e);
    }
    UnsavedEntries::settle(this);
}

void VoucherEntryWindow::GetVNo() {
    try {
        txtBillNo->setText(QString::number(nextNumber(OwedRows::Take)));
    } catch (const std::exception& e) {
        tell(e);
    }
    UnsavedEntries::settleNumber(this);
}

void VoucherEntryWindow::CmdClear_Click() {
    if (!allowed(QLatin1Char('C'))) return;
    if (!UnsavedEntries::mayLeave(this)) return;
    Clear();
    GetVNo();
}

// ---- the number box and recall ----------------------------------------------------------------

// Whether showing the number typed keeps the lines on screen: a new voucher's
// lines stay under a number no voucher has.
bool VoucherEntryWindow::keepsLines() {
    if (!blnNewVoucher) return false;
    try {
        return !hasStored(typedNumber());
    } catch (const std::exception&) {
        return false;
    }
}

void VoucherEntryWindow::billNoEnter() {
    try {
        switch (frame_.numberEnter) {
        case NumberEnter::Recall:
            if (!UnsavedEntries::mayRecall(this, keepsLines())) return;
            ShowRecord();
            focusAfterNumber(cmdedit, CmdDelete, CmdClear, dtpDate, frame_.editMustShow, frame_.clearMustShow,
                             frame_.afterNumberStops);
            return;
        case NumberEnter::RecallWhileNew:
            if (!billNoLocked_ && UnsavedEntries::mayRecall(this, keepsLines())) ShowRecord();
            focusAfterNumber(cmdedit, CmdDelete, CmdClear, dtpDate, frame_.editMustShow, frame_.clearMustShow,
                             frame_.afterNumberStops);
            return;
        case NumberEnter::MoveThenRecall:
            focusAfterNumber(cmdedit, CmdDelete, CmdClear, dtpDate, frame_.editMustShow, frame_.clearMustShow,
                             frame_.afterNumberStops);
            QApplication::processEvents();
            if (!billNoLocked_ && UnsavedEntries::mayRecall(this, keepsLines())) ShowRecord();
            return;
        }
    } catch (const std::exception& e) {
        tell(e);
    }
}

bool VoucherEntryWindow::mayStep() {
    if (frame_.stepQuestion.isEmpty() || !blnNewVoucher) return true;
    if (!rowsToSave(nullptr, EmptyCodeRows::Skipped).isEmpty() &&
        MsgBox::show(frame_.stepQuestion, MsgBox::YesNo | MsgBox::Information, frame_.caption, this) != MsgBox::Yes)
        return false;
    // A new voucher without a complete line lets its entries go unasked.
    UnsavedEntries::settle(this);
    return true;
}

void VoucherEntryWindow::voucherStep(int delta) {
    if (!mayStep()) return;
    int n = typedNumber();
    switch (frame_.stepFloor) {
    case StepFloor::One:
        n = qMax(1, n + delta);
        break;
    case StepFloor::AboveOne:
        if (delta > 0 || n > 1) n += delta;
        break;
    }
    txtBillNo->setText(QString::number(n));
    if (!UnsavedEntries::mayRecall(this)) return;
    ShowRecord();
    if (blnNewVoucher) {
        const QString kept = txtBillNo->Text();
        Clear();
        txtBillNo->setText(kept);
        steppedOntoFreeNumber();
        txtBillNo->setFocus();
    }
}

void VoucherEntryWindow::beginShowing() {
    DisableGrid();
    hideEditors();
}

void VoucherEntryWindow::ShowRecord() {
    // A stored voucher shown is what is stored; a new one's lines kept under a free number stay unsaved.
    const auto shown = qScopeGuard([this] {
        if (!blnNewVoucher) UnsavedEntries::settle(this);
    });
    if (!opened()) return;  // the window did not open
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        beforeRecall();
        const int number = typedNumber();
        const std::optional<QDate> date = showStored(number);
        if (!date) {
            // A shown voucher's lines never stay on screen under a number that
            // has none: they would be saved again as a new voucher.
            stayOnFreeNumber(txtBillNo, blnNewVoucher, number, [this] { return freeNumber(); },
                             [this] { clearForFreeNumber(); });
            freeNumberShown();
            QApplication::restoreOverrideCursor();
            return;
        }
        setShownState();
        blnNewVoucher = false;
        focusShownVoucher(cmdedit, CmdDelete, CmdClear, *date, frame_.recallFocusMustShow);
        afterShown();
        showGridStarts(this);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        recallFailed(e);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void VoucherEntryWindow::setShownState() {
    hideEditors();
    lockEntry();
    txtBillNo->setFocusPolicy(Qt::ClickFocus);
    dtpDate->setTabStop(false);
    for (QPushButton* b : {cmdedit, CmdDelete, CmdPrint, cmdBarCode})
        if (b) b->setEnabled(true);
    CmdSave->setEnabled(false);
    billNoLocked_ = true;
    txtBillNo->setLocked(true);
}

// ---- save -------------------------------------------------------------------------------------

bool VoucherEntryWindow::editorRefuses() { return TxtQty->isVisible() && qtyOutsideLimit(); }

bool VoucherEntryWindow::deletionAllowed(const std::function<bool()>& exists, const QString& notFound,
                                         const DrawnOn& drawn) {
    try {
        if (drawn.by) {
            const QString document = drawn.by();
            if (!document.isEmpty()) {
                MsgBox::show(drawn.text + document, MsgBox::Information, drawn.title, this);
                return false;
            }
        }
    } catch (const std::exception& e) {
        tell(e);
        return false;
    }
    return stillThere(this, exists, notFound, frame_.caption);
}

void VoucherEntryWindow::tellNoLines() {
    tellNoValidEntries(this, flxProduct, kCodeColumn, frame_.caption, frame_.itemTabs);
}

// No voucher on a future date; after the day's closing time the voucher takes
// the voucher date, which may be tomorrow. True when refused.
bool VoucherEntryWindow::refusedFutureDate() {
    const QDate today = QDate::currentDate();
    const bool closing = afterDayClosing();
    const QDate latest = closing ? today.addDays(1) : today;
    if (closing && frame_.closingDate == ClosingDate::ShownFirst) sbSetPeriodPicker(dtpDate, dateText(gVoucherDateTime));
    const bool shownFirst = !closing || frame_.closingDate == ClosingDate::ShownFirst;
    if ((shownFirst ? dtpDate->Value() : gVoucherDateTime) > latest) {
        MsgBox::show(QStringLiteral(" Transaction cannot be on a future date"), MsgBox::Information, frame_.caption,
                     this);
        return true;
    }
    if (!shownFirst) sbSetPeriodPicker(dtpDate, dateText(gVoucherDateTime));
    return false;
}

void VoucherEntryWindow::printOnSave() {
    if (chkPrint && chkPrint->isChecked()) {
        if (frame_.printTakesVoucherDate) gVoucherDateTime = ChkVoucherDate(dtpDate->Value(), this);
        printVoucher();
    }
    if (chkBarCode && chkBarCode->isChecked() && RightsHook::windowHoldsButton(this, QLatin1Char('P'))) printLabels();
}

void VoucherEntryWindow::CmdSave_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    // An editor a scroll put away is checked and taken as a shown one.
    if (!blnGridLocked) takeScrolledEditor();
    if (editorRefuses()) return;
    leaveEditedCell();  // the cell being edited counts as left
    try {
        gVoucherDateTime = ChkVoucherDate(dtpDate->Value(), this);
        if (!headerReady()) return;
        QList<int> unsaved;
        if (!readLines(unsaved)) {
            tellNoLines();
            return;
        }
        if (!goOnWithoutRows(this, unsaved, frame_.unsavedRowsText, frame_.unsavedRowsStyle, frame_.caption)) return;
        if (!blnNewVoucher && refusedByEditLock(this, dtpDate, frame_.caption)) return;
        if (!voucherChecks()) return;
        if (!frame_.futureDateLast && refusedFutureDate()) return;
        if (!budgetAllows()) return;
        if (frame_.futureDateLast && refusedFutureDate()) return;
        if (!lastQuestions()) return;

        const int shown = typedNumber();
        int saved = 0;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const Outcome out = saveVoucher(blnNewVoucher, &saved);
        QApplication::restoreOverrideCursor();
        if (!out.ok()) {
            // The entries stay on screen, to be saved again or cleared by the user.
            out.show(this, frame_.caption);
            return;
        }
        afterCommit();
        // Printing runs after the commit, on the saved voucher still shown.
        txtBillNo->setText(QString::number(saved));
        printOnSave();
        if (saved != shown)
            MsgBox::show(QStringLiteral("The invoice is saves as ") + QString::number(saved), frame_.savedAsStyle,
                         frame_.caption, this);
        Clear();
        GetVNo();
        afterSaved();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        tell(e);
    }
}

// ---- edit, delete, print ----------------------------------------------------------------------

// Edit and Delete are refused after the day-closing time to everybody but the
// built-in administrator.
void VoucherEntryWindow::cmdedit_Click() {
    if (!allowed(QLatin1Char('E'))) return;
    if (refusedAfterDayClosing(this, QStringLiteral("User has no right to edit this voucher"), cmdedit,
                               frame_.caption))
        return;
    unlockEntry();
    CmdSave->setEnabled(true);
    for (QPushButton* b : {CmdDelete, cmdedit, CmdPrint, cmdBarCode})
        if (b) b->setEnabled(false);
    txtBillNo->setFocusPolicy(Qt::ClickFocus);
    dtpDate->setTabStop(true);
    EnableGrid();
    dtpDate->setFocus();
}

void VoucherEntryWindow::CmdDelete_Click() {
    if (!allowed(QLatin1Char('D'))) return;
    if (refusedAfterDayClosing(this, QStringLiteral("User has no right to delete this voucher"), CmdDelete,
                               frame_.caption))
        return;
    const int number = typedNumber();
    if (!mayDelete(number)) return;
    // Asked before the deletion's transaction begins: nothing waits on the
    // user while rows are locked.
    if (!deletionConfirmed(this, frame_.deleteQuestion, frame_.deleteTitle)) return;
    const Outcome out = removeStored(number);
    if (!out.ok()) {
        if (frame_.refusedDelete == RefusedDelete::Stays) {
            out.show(this, frame_.caption);  // the voucher stays shown
            return;
        }
        out.show(this);
        if (frame_.refusedDelete == RefusedDelete::ClearsUnlessNotFound &&
            out.message() == QStringLiteral(" Record Not found"))
            return;
    }
    Clear();
    GetVNo();
    if (txtBillNo->isEnabled()) txtBillNo->setFocus();
}

void VoucherEntryWindow::CmdPrint_Click() {
    if (!allowed(QLatin1Char('P'))) return;
    printVoucher();
}

void VoucherEntryWindow::cmdBarCode_Click() {
    if (!allowed(QLatin1Char('P'))) return;
    printLabels();
}
