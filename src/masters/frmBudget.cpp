#include "masters/frmBudget.h"

#include "core/books/VoucherChecks.h"
#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/NamedControls.h"
#include "core/ui/PeriodDateBox.h"
#include "core/ui/WindowSetup.h"
#include "masters/BudgetGrid.h"
#include "masters/BudgetStore.h"
#include "masters/WindowStart.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/Screen.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kCaption = QStringLiteral("Budget");
const QString kLimitMessage = QStringLiteral("Value Entered is Outside the permitted Limit");

Money numberIn(const QString& text) {
    return Money::fromLeadingNumber(text.trimmed());
}

// The widget lies in the window, or in a box or dialog the window owns.
bool belongsTo(const QWidget* w, const QWidget* window) {
    for (; w; w = w->parentWidget())
        if (w == window) return true;
    return false;
}

} // namespace

frmBudget::frmBudget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmBudget"));
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);

    bcBudget = new BCombo(this);
    bcBudget->setObjectName(QStringLiteral("bcBudget"));
    bcBudget->setToolTip(QStringLiteral("Select a budget"));
    cmdNewBudget = namedButton(this, "cmdNewBudget", QStringLiteral("&New"),
                               QStringLiteral("Click to create a new budget (alt+N)"));
    dtpFrom = new DatePicker(this);
    dtpFrom->setObjectName(QStringLiteral("dtpFrom"));
    dtpFrom->setToolTip(QStringLiteral("Select budget start date"));
    dtpTo = new DatePicker(this);
    dtpTo->setObjectName(QStringLiteral("dtpTo"));
    dtpTo->setToolTip(QStringLiteral("Select budget end date"));
    for (DatePicker* p : {dtpFrom, dtpTo})
        p->setCustomFormat(QStringLiteral("dd/MMM/yyyy"));

    fraBudgetDetails = new QGroupBox(QStringLiteral("Allocations"), this);
    fraBudgetDetails->setObjectName(QStringLiteral("fraBudgetDetails"));
    bcAccounts = new BCombo(fraBudgetDetails);
    bcAccounts->setObjectName(QStringLiteral("bcAccounts"));
    bcAccounts->setToolTip(QStringLiteral("Select account"));
    ncAmount = new NumericText(fraBudgetDetails);
    ncAmount->setObjectName(QStringLiteral("ncAmount"));
    ncAmount->setToolTipText(QStringLiteral("Enter amount"));
    fgBudget = new FlexGrid(fraBudgetDetails);
    fgBudget->setObjectName(QStringLiteral("fgBudget"));
    ncAmt = new NumericText(fraBudgetDetails);
    ncAmt->setObjectName(QStringLiteral("ncAmt"));
    ncAmt->setToolTipText(QStringLiteral("Enter Amount"));
    ncAmt->hide();
    chkFixed = new QCheckBox(QStringLiteral("Fixed"), fraBudgetDetails);
    chkFixed->setObjectName(QStringLiteral("chkFixed"));
    chkFixed->setAutoFillBackground(true);
    chkFixed->hide();
    cmdAllocate =
        namedButton(fraBudgetDetails, "cmdAllocate", QStringLiteral("&Allocate"),
                    QStringLiteral("Alloacte amount assigned to all the accounts equally (Alt +A)"));
    cmdAllocate->setEnabled(false);
    lblAllocated = new QLabel(QStringLiteral("0.00"), fraBudgetDetails);
    lblAllocated->setObjectName(QStringLiteral("lblAllocated"));

    trvAc = new QTreeWidget(this);
    trvAc->setObjectName(QStringLiteral("trvAc"));
    trvAc->setHeaderHidden(true);

    CmdSave = namedButton(this, "CmdSave", QStringLiteral("&Save"), QStringLiteral("Save Budget(Alt+S)"));
    CmdDelete =
        namedButton(this, "CmdDelete", QStringLiteral("&Delete"), QStringLiteral("Delete Budget(Alt+D)"));
    CmdClear = namedButton(this, "CmdClear", QStringLiteral("&Clear"), QStringLiteral("Clear data (Alt+C)"));
    cmdclose = namedButton(this, "cmdclose", QStringLiteral("C&lose"),
                           QStringLiteral("Close Budget Master (Alt+L)"));

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Budget Name:"), this), 0, 0);
    top->addWidget(bcBudget, 0, 1);
    top->addWidget(cmdNewBudget, 0, 2);
    top->addWidget(new QLabel(QStringLiteral("Starting from:"), this), 1, 0);
    top->addWidget(dtpFrom, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("Up to:"), this), 1, 2);
    top->addWidget(dtpTo, 1, 3);
    auto* alloc = new QGridLayout(fraBudgetDetails);
    alloc->addWidget(new QLabel(QStringLiteral("Account:"), fraBudgetDetails), 0, 0);
    alloc->addWidget(bcAccounts, 0, 1);
    alloc->addWidget(new QLabel(QStringLiteral("Amount assigned:"), fraBudgetDetails), 1, 0);
    alloc->addWidget(ncAmount, 1, 1);
    alloc->addWidget(cmdAllocate, 1, 2);
    alloc->addWidget(fgBudget, 2, 0, 1, 3);
    alloc->addWidget(new QLabel(QStringLiteral("Allocated Total:"), fraBudgetDetails), 3, 1, Qt::AlignRight);
    alloc->addWidget(lblAllocated, 3, 2);
    auto* middle = new QHBoxLayout;
    middle->addWidget(fraBudgetDetails, 3);
    middle->addWidget(trvAc, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdSave, CmdDelete, CmdClear, cmdclose})
        buttons->addWidget(b);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(middle, 1);
    outer->addLayout(buttons);
    resize(900, 560);

    // Budget side.
    connect(bcBudget, &BCombo::Click, this, &frmBudget::bcBudget_Click);
    connect(bcBudget, &BCombo::KeyPress, this, [this](int& ascii) {
        if (ascii == KeyCodes::vbKeyReturn) bcBudget_Find(false);
    });
    connect(bcBudget, &BCombo::Validate, this, [this](bool&) { bcBudget_Find(true); });
    keepTypedInPeriod({dtpFrom, dtpTo});
    connect(cmdNewBudget, &QPushButton::clicked, this, &frmBudget::cmdNewBudget_Click);
    connect(CmdSave, &QPushButton::clicked, this, &frmBudget::CmdSave_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &frmBudget::CmdDelete_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmBudget::CmdClear_Click);
    connect(cmdclose, &QPushButton::clicked, this, &frmBudget::cmdclose_Click);
    connect(trvAc, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { treeNodeClicked(item); });

    // Allocation side.
    connect(bcAccounts, &BCombo::Click, this, &frmBudget::bcAccounts_Click);
    connect(bcAccounts, &BCombo::KeyPress, this, [this](int& ascii) {
        if (ascii == KeyCodes::vbKeyReturn) bcAccounts_Find();
    });
    connect(bcAccounts, &BCombo::Validate, this, [this](bool&) { bcAccounts_Find(); });
    connect(ncAmount, &NumericText::Change, this, &frmBudget::ncAmount_Change);
    connect(ncAmount, &NumericText::KeyDown, this, [this](int& code, int&) { ncAmount_KeyDown(code); });
    connect(ncAmount, &NumericText::KeyPress, this, [this](int& ascii) { ncAmount_KeyPress(ascii); });
    connect(ncAmount, &NumericText::Validate, this, [this](bool& cancel) { ncAmount_Validate(cancel); });
    connect(fgBudget, &FlexGrid::EnterCell, this, &frmBudget::gridEnterCell);
    connect(fgBudget, &FlexGrid::LeaveCell, this, &frmBudget::gridLeaveCell);
    connect(fgBudget, &FlexGrid::Scroll, this, &frmBudget::gridScrolled);
    connect(ncAmt, &NumericText::Validate, this, [this](bool& cancel) {
        if (!commitAmount()) cancel = true;
    });
    connect(ncAmt, &NumericText::KeyDown, this, [this](int& code, int&) { ncAmt_KeyDown(code); });
    ControlEvents* fixedEvents = ControlEvents::of(chkFixed);
    connect(fixedEvents, &ControlEvents::Validate, this, [this](bool&) { commitFixed(); });
    connect(fixedEvents, &ControlEvents::LostFocus, this, [this] { chkFixed->hide(); });
    connect(fixedEvents, &ControlEvents::KeyDown, this, [this](int& code, int&) { chkFixed_KeyDown(code); });
    connect(cmdAllocate, &QPushButton::clicked, this, &frmBudget::allocate);

    // Coming to the window from another window refills the head list; the grid
    // taking the focus from outside its editors opens the current cell's editor.
    focusHook_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!loaded_ || !now || !belongsTo(now, this)) return;
        if (old && !belongsTo(old, this)) sbFillAccountHeads();
        if (now == fgBudget && !scrolling_ && old != ncAmt && old != chkFixed) gridEnterCell();
    });
}

frmBudget::~frmBudget() {
    disconnect(focusHook_);
}

void frmBudget::showEvent(QShowEvent* e) {
    Form_Load();
    QWidget::showEvent(e);
}

void frmBudget::Form_Load() {
    if (loaded_) return;
    startCatalogueWindow(this, [this](int& code, int shift) { onKey(code, shift); });
    dtpFrom->setValue(QDate::currentDate());
    dtpTo->setValue(QDate::currentDate());
    sbInitBudgetGrid();
    sbFillBudgets();
    sbLoadBudgetTree();
    sbFillAccountHeads();
    bcBudget_Click();
    cmdAllocate->setEnabled(false);
    loaded_ = true;
}

void frmBudget::onKey(int& code, int shift) {
    if (code == KeyCodes::vbKeyReturn) {
        QWidget* focus = QApplication::focusWidget();
        if (belongsTo(focus, dtpFrom) || belongsTo(focus, dtpTo)) {
            // A Tab would only step to the picker's next field: move on directly.
            focusNextChild();
            code = 0;
            return;
        }
    }
    sbKeyNavigate(code, this, shift);
}

bool frmBudget::allowed(QChar letter) {
    return holdsButtonRight(this, letter, kCaption);
}

void frmBudget::message(const QString& text, const QString& title) {
    Screen::setMousePointer(Screen::vbDefault);
    MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, title.isEmpty() ? kProductName : title, this);
}

void frmBudget::limitMessage() {
    message(kLimitMessage);
}

int frmBudget::pickedBudget() const {
    const int i = bcBudget->ListIndex();
    return i < 0 ? 0 : bcBudget->ItemData(i);
}

// ---- budget side -------------------------------------------------------------------

void frmBudget::sbFillBudgets() {
    bcBudget->Clear();
    try {
        for (const BudgetStore::Budget& b : BudgetStore::budgets(gConn)) {
            bcBudget->AddItem(b.name);
            bcBudget->setItemData(bcBudget->NewIndex(), b.code);
            bcBudget->setItemText(bcBudget->NewIndex(), QString::number(b.code));
        }
    } catch (const std::exception& e) {
        message(errorText(e));
    }
    dtpFrom->setEnabled(false);
    dtpTo->setEnabled(false);
    const bool any = bcBudget->ListCount() > 0;
    bcBudget->setEnabled(any);
    bcBudget->setTabStop(any);
}

void frmBudget::sbLoadBudgetTree() {
    trvAc->clear();
    nodes_.clear();
    QList<BudgetStore::TreeNode> tree;
    try {
        tree = BudgetStore::budgetTree(gConn);
    } catch (const std::exception& e) {
        // The window works without the tree.
        message(errorText(e));
        return;
    }
    for (const BudgetStore::TreeNode& n : tree) {
        const QString key = n.key.toUpper();
        if (nodes_.contains(key)) continue;
        QTreeWidgetItem* parent = n.parentKey.isEmpty() ? nullptr : nodes_.value(n.parentKey.toUpper());
        if (!n.parentKey.isEmpty() && !parent) continue;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(trvAc);
        item->setText(0, n.text);
        item->setData(0, Qt::UserRole, n.tag);
        item->setData(0, Qt::UserRole + 1, n.key);
        if (n.kind == BudgetStore::TreeNode::HeadNode) item->setForeground(0, QColor(255, 0, 0));
        if (n.kind == BudgetStore::TreeNode::LedgerNode) item->setForeground(0, QColor(0, 0, 255));
        nodes_.insert(key, item);
    }
    trvAc->expandAll();
}

void frmBudget::bcBudget_Click() {
    if (bcBudget->ListIndex() < 0) {
        fraBudgetDetails->setEnabled(false);
        CmdSave->setEnabled(false);
        CmdDelete->setEnabled(false);
        return;
    }
    fraBudgetDetails->setEnabled(true);
    CmdSave->setEnabled(true);
    CmdDelete->setEnabled(true);
    bcBudget->setEnabled(true);
    bcBudget->setTabStop(true);
    dtpFrom->setValue(QDate::currentDate());
    dtpTo->setValue(QDate::currentDate());
    try {
        if (const auto p = BudgetStore::period(gConn, pickedBudget())) {
            dtpFrom->setValue(p->first);
            dtpTo->setValue(p->second);
        }
    } catch (const std::exception& e) {
        message(errorText(e));
    }
    dtpFrom->setEnabled(true);
    dtpTo->setEnabled(true);
    bcAccounts->setListIndex(-1);
    ncAmount->setText(QStringLiteral("0.00"));
    lblAllocated->setText(QStringLiteral("0.00"));
}

void frmBudget::bcBudget_Find(bool leaving) {
    const int found = bcBudget->ListTextIndex(bcBudget->Text().toUpper());
    if (found < 0) {
        if (leaving) bcBudget->setListIndex(-1);
        fraBudgetDetails->setEnabled(false);
        dtpFrom->setEnabled(false);
        dtpTo->setEnabled(false);
        CmdDelete->setEnabled(false);
        CmdSave->setEnabled(false);
        return;
    }
    // Leaving the list on the budget already picked keeps the work in progress.
    if (leaving && found == bcBudget->ListIndex()) return;
    bcBudget->setListIndex(found);
    if (!leaving && dtpFrom->isEnabled()) dtpFrom->setFocus();
}

void frmBudget::cmdNewBudget_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    QString name;
    for (;;) {
        QInputDialog box(this);
        box.setObjectName(QStringLiteral("InputBox"));
        box.setWindowTitle(QStringLiteral("Creating Budget"));
        box.setLabelText(QStringLiteral("New Budget Name:"));
        if (box.exec() != QDialog::Accepted) return;
        name = BudgetStore::cleanName(box.textValue());
        if (name.isEmpty()) return;
        try {
            if (!BudgetStore::nameTaken(gConn, name)) break;
        } catch (const std::exception& e) {
            message(errorText(e));
            return;
        }
        message(QStringLiteral("This Name already Exists, Please enter another.") + QStringLiteral(" [ ") +
                name + QStringLiteral(" ]."));
    }
    int code = 0;
    if (!BudgetStore::create(gConn, name, &code).show(this)) return;
    bcBudget->AddItem(name);
    bcBudget->setItemData(bcBudget->NewIndex(), code);
    bcBudget->setEnabled(true);
    bcBudget->setTabStop(true);
    bcBudget->setListIndex(bcBudget->NewIndex());
    if (dtpFrom->isEnabled()) dtpFrom->setFocus();
}

void frmBudget::CmdSave_Click() {
    if (!CmdSave->isEnabled()) return;
    if (!allowed(QLatin1Char('S'))) return;
    // Save leaves the grid's cell: what an editor a scroll put away holds is
    // taken first, through the cell's own checks.
    if (!takeScrolledEditor()) return;
    const int budget = pickedBudget();
    if (budget <= 0) return;
    const QDate from = dtpFrom->Value(), to = dtpTo->Value();

    BudgetStore::PeriodCheck check;
    try {
        check = BudgetStore::checkPeriod(gConn, from, to, budget);
    } catch (const std::exception& e) {
        // A period that could not be checked is not saved.
        message(errorText(e));
        return;
    }
    if (check == BudgetStore::PeriodCheck::MeetsAnother)
        message(QStringLiteral("Budget Already Exists For This Period"), kCaption);
    if (check != BudgetStore::PeriodCheck::Valid) {
        message(QStringLiteral("Invalid Budget Period."));
        dtpFrom->setFocus();
        return;
    }
    const int head = bcAccounts->ListIndex();
    if (head < 0) {
        message(QStringLiteral("Invalid Account Entry."));
        bcAccounts->setFocus();
        return;
    }
    // The grid's own amounts, whatever the total shown: no save stores ledgers
    // past the head's amount.
    if (fgBudget->isEnabled()) sbShowAllocated();
    const Money allocated = numberIn(lblAllocated->text());
    const Money assigned = numberIn(ncAmount->Text());
    if (allocated > assigned) {
        message(QStringLiteral("Budget cannot be saved without allocating the amount"));
        ncAmount->setFocus();
        return;
    }
    if (allocated < assigned) {
        const int answer = MsgBox::show(
            QStringLiteral("Amount assigned is greater than allocated total.") + QLatin1Char('\n') +
                QStringLiteral("Do you want to replace assigned amount with allocated total ?"),
            MsgBox::YesNo | MsgBox::Question, kProductName, this);
        if (answer != MsgBox::Yes) {
            ncAmount->setFocus();
            return;
        }
        ncAmount->setText(lblAllocated->text());
    }
    if (fgBudget->isEnabled()) sbShowAllocated();
    if (BudgetGrid::isEmpty(*fgBudget)) {
        message(QStringLiteral("No valid entries. Budget can't be saved."));
        return;
    }

    BudgetStore::Allocation a;
    a.budget = budget;
    a.from = from;
    a.to = to;
    a.head = bcAccounts->ItemText(head).toInt();
    a.assigned = numberIn(ncAmount->Text());
    a.ledgers = BudgetGrid::ledgers(*fgBudget);
    Screen::setMousePointer(Screen::vbHourglass);
    const Outcome out = BudgetStore::save(gConn, a);
    Screen::setMousePointer(Screen::vbDefault);
    // A refused or failed save keeps what the window holds.
    if (!out.show(this)) return;
    CmdSave->setEnabled(false);
    clearWindow();
}

void frmBudget::CmdDelete_Click() {
    if (bcBudget->ListIndex() < 0) return;
    if (!allowed(QLatin1Char('D'))) return;
    const int code = pickedBudget();
    const int answer = MsgBox::show(
        QStringLiteral("Do you want to Delete the Budget '") + bcBudget->Text() + QStringLiteral("'?"),
        MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2, kCaption, this);
    if (answer != MsgBox::Yes) return;
    if (!BudgetStore::remove(gConn, code).show(this)) return;
    if (QTreeWidgetItem* item = node(QStringLiteral("Bu%1").arg(code))) {
        for (auto it = nodes_.begin(); it != nodes_.end();) {
            QTreeWidgetItem* p = it.value();
            while (p && p != item)
                p = p->parent();
            it = p ? nodes_.erase(it) : std::next(it);
        }
        delete item;
    }
    bcBudget->RemoveItem(bcBudget->ListIndex());
    clearWindow();
}

void frmBudget::CmdClear_Click() {
    if (!allowed(QLatin1Char('C'))) return;
    clearWindow();
}

void frmBudget::clearWindow() {
    bcBudget->setListIndex(-1);
    bcAccounts->setListIndex(-1);
    sbInitBudgetGrid();
    ncAmount->setText(QStringLiteral("0.00"));
    amountRow_ = -1;
    ncAmt->hide();
    chkFixed->hide();
    cmdAllocate->setEnabled(false);
    CmdDelete->setEnabled(false);
    CmdSave->setEnabled(false);
    lblAllocated->setText(QStringLiteral("0.00"));
    dtpFrom->setValue(QDate::currentDate());
    dtpTo->setValue(QDate::currentDate());
    if (bcBudget->isEnabled() && bcBudget->isVisible()) bcBudget->setFocus();
    dtpFrom->setEnabled(false);
    dtpTo->setEnabled(false);
}

void frmBudget::cmdclose_Click() {
    if (CmdClear->isVisible() && CmdClear->isEnabled()) CmdClear->setFocus();
    close();
}

// ---- allocation side -----------------------------------------------------------------

void frmBudget::sbFillAccountHeads() {
    bcAccounts->Clear();
    try {
        for (const BudgetStore::Head& h : BudgetStore::allocatableHeads(gConn)) {
            bcAccounts->AddItem(h.name);
            bcAccounts->setItemText(bcAccounts->NewIndex(), QString::number(h.code));
            bcAccounts->setItemData(bcAccounts->NewIndex(), 0);
        }
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmBudget::sbInitBudgetGrid() {
    loadingGrid_ = true;
    BudgetGrid::init(*fgBudget);
    loadingGrid_ = false;
}

void frmBudget::bcAccounts_Click() {
    amountRow_ = -1;
    ncAmt->hide();
    chkFixed->hide();
    sbInitBudgetGrid();
    const int i = bcAccounts->ListIndex();
    if (i < 0) {
        ncAmount->setText(QStringLiteral("0.00"));
        return;
    }
    const int head = bcAccounts->ItemText(i).toInt();
    const int budget = pickedBudget();
    Money total;
    std::optional<Money> stored;
    bool any = false;
    fgBudget->setEnabled(true);
    loadingGrid_ = true;
    try {
        const QList<BudgetStore::LedgerLine> lines = BudgetStore::ledgerLines(gConn, budget, head);
        total = BudgetGrid::fill(*fgBudget, lines);
        any = !lines.isEmpty();
        stored = BudgetStore::headAmount(gConn, budget, head);
    } catch (const std::exception& e) {
        loadingGrid_ = false;
        message(errorText(e));
        return;
    }
    if (any) {
        fgBudget->setRow(1);
        fgBudget->setCol(BudgetGrid::Amount);
    }
    loadingGrid_ = false;
    fgBudget->setEnabled(any);
    ncAmount->setText(fnFormatNumber(stored ? *stored : total));
    lblAllocated->setText(fnFormatNumber(total));
    ncAmount_Change();
}

void frmBudget::bcAccounts_Find() {
    const int found = bcAccounts->ListTextIndex(bcAccounts->Text().trimmed());
    if (found >= 0 && found == bcAccounts->ListIndex()) {
        if (ncAmount->isVisible()) ncAmount->setFocus();
        return;
    }
    bcAccounts->setListIndex(found);
    if (found >= 0 && ncAmount->isVisible()) ncAmount->setFocus();
}

void frmBudget::ncAmount_Change() {
    const int i = bcAccounts->ListIndex();
    if (i < 0) return;
    cmdAllocate->setEnabled(numberIn(ncAmount->Text()).isPositive() && bcAccounts->ItemData(i) == 0 &&
                            fgBudget->isEnabled());
}

void frmBudget::ncAmount_KeyDown(int& code) {
    if (code != KeyCodes::vbKeyReturn && (code < KeyCodes::vbKeyLeft || code > KeyCodes::vbKeyDown)) return;
    if (BudgetShares::overLimit(numberIn(ncAmount->Text()))) {
        limitMessage();
        if (ncAmount->isEnabled()) ncAmount->setFocus();
        return;
    }
    if (code != KeyCodes::vbKeyReturn) return;
    // The numeric box types no Enter character: Enter moves on from here.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdAllocate, fgBudget, CmdSave, CmdDelete})
        if (w->isEnabled() && w->isVisible()) {
            w->setFocus();
            return;
        }
    CmdClear->setEnabled(true);
    if (CmdClear->isVisible()) CmdClear->setFocus();
}

void frmBudget::ncAmount_KeyPress(int& ascii) {
    if (ascii >= '0' && ascii <= '9') CmdSave->setEnabled(true);
}

void frmBudget::ncAmount_Validate(bool& cancel) {
    if (!BudgetShares::overLimit(numberIn(ncAmount->Text()))) return;
    limitMessage();
    cancel = true;
}

void frmBudget::placeOver(QWidget* editor) {
    Twips::Move(editor, Twips::Left(fgBudget) + fgBudget->CellLeft(),
                Twips::Top(fgBudget) + fgBudget->CellTop(), fgBudget->CellWidth(), fgBudget->CellHeight());
    editor->raise();
}

void frmBudget::gridEnterCell() {
    if (loadingGrid_ || !fgBudget->isEnabled() || fgBudget->Row() < 1) return;
    if (fgBudget->Col() == BudgetGrid::Amount) {
        placeOver(ncAmt);
        ncAmt->setText(fnFormatNumber(fgBudget->TextMatrix(fgBudget->Row(), BudgetGrid::Amount)));
        amountRow_ = fgBudget->Row();
        ncAmt->show();
        ncAmt->setFocus();
    } else if (fgBudget->Col() == BudgetGrid::Fixed) {
        placeOver(chkFixed);
        chkFixed->setChecked(BudgetGrid::isFixed(*fgBudget, fgBudget->Row()));
        chkFixed->show();
        chkFixed->setFocus();
    }
}

void frmBudget::gridLeaveCell() {
    if (loadingGrid_) return;
    if (fgBudget->Col() == BudgetGrid::Amount) {
        commitAmount();
        amountRow_ = -1;  // a refusal does not hold the grid: the next cell has its own editor
    } else if (fgBudget->Col() == BudgetGrid::Fixed) {
        fgBudget->bringBackScrolledEditors();  // the mark a scroll put away is written now
        commitFixed();
        if (chkFixed->hasFocus()) fgBudget->setFocus();
        chkFixed->hide();
    }
}

bool frmBudget::takeScrolledEditor() {
    if (!fgBudget->holdsScrolledEditors()) return true;
    // An amount editor holding its cell's own amount has nothing to take.
    if (fgBudget->Col() == BudgetGrid::Amount &&
        numberIn(ncAmt->Text()) == BudgetGrid::amountAt(*fgBudget, fgBudget->Row())) {
        fgBudget->dropScrolledEditors();
        amountRow_ = -1;
        return true;
    }
    fgBudget->bringBackScrolledEditors();
    if (fgBudget->Col() == BudgetGrid::Amount) return commitAmount();
    if (fgBudget->Col() == BudgetGrid::Fixed) {
        commitFixed();
        chkFixed->hide();
    }
    return true;
}

bool frmBudget::commitAmount() {
    // The editor open on its cell is committed whether it shows or not: a scroll
    // hides it and writes nothing; leaving the cell afterwards writes what it holds.
    if (amountRow_ < 1 || committing_ || scrolling_) return true;
    if (amountRow_ != fgBudget->Row() || fgBudget->Col() != BudgetGrid::Amount) {
        amountRow_ = -1;
        return true;
    }
    committing_ = true;
    const int row = fgBudget->Row();
    const Money typed = numberIn(ncAmt->Text());
    if (BudgetShares::overLimit(typed)) {
        limitMessage();
    } else if (typed != BudgetGrid::amountAt(*fgBudget, row)) {
        fgBudget->setTextMatrix(row, BudgetGrid::Amount, fnFormatNumber(typed));
        fgBudget->setTextMatrix(row, BudgetGrid::Fixed, QStringLiteral("Yes"));
    }
    const bool fits = numberIn(ncAmount->Text()) >= BudgetGrid::fixedTotal(*fgBudget);
    if (fits) {
        BudgetGrid::spreadBalance(*fgBudget, numberIn(ncAmount->Text()));
        sbShowAllocated();
        CmdSave->setEnabled(true);
        amountRow_ = -1;
        if (ncAmt->hasFocus()) fgBudget->setFocus();
        ncAmt->hide();
    } else {
        message(QStringLiteral("Allocated total should not exceed assigned amount"));
        ncAmt->setFocus();
    }
    committing_ = false;
    return fits;
}

void frmBudget::ncAmt_KeyDown(int& code) {
    const int row = fgBudget->Row();
    if (code == KeyCodes::vbKeyDown || code == KeyCodes::vbKeyReturn) {
        commitAmount();
        if (ncAmt->isVisible()) return;
        if (row < fgBudget->Rows() - 1) fgBudget->setRow(row + 1);
        code = 0;
    } else if (code == KeyCodes::vbKeyUp) {
        commitAmount();
        if (ncAmt->isVisible()) return;
        if (row >= 2) fgBudget->setRow(row - 1);
        code = 0;
    } else if (code == KeyCodes::vbKeyRight && ncAmt->SelStart() >= ncAmt->Text().size()) {
        commitAmount();
        if (ncAmt->isVisible()) return;
        fgBudget->setCol(BudgetGrid::Fixed);
        code = 0;
    }
}

void frmBudget::commitFixed() {
    if (!chkFixed->isVisible() || fgBudget->Row() < 1 || scrolling_) return;
    fgBudget->setTextMatrix(fgBudget->Row(), BudgetGrid::Fixed,
                            chkFixed->isChecked() ? QStringLiteral("Yes") : QString());
}

void frmBudget::chkFixed_KeyDown(int& code) {
    const int row = fgBudget->Row();
    if (code == KeyCodes::vbKeyDown || code == KeyCodes::vbKeyReturn) {
        commitFixed();
        if (row < fgBudget->Rows() - 1) fgBudget->setRow(row + 1);
        fgBudget->setCol(BudgetGrid::Amount);
        code = 0;
    } else if (code == KeyCodes::vbKeyUp) {
        if (row > 1) fgBudget->setRow(row - 1);
        code = 0;
    }
}

void frmBudget::gridScrolled() {
    if (ncAmt->isVisible()) {
        if (BudgetShares::overLimit(numberIn(ncAmount->Text()))) {
            limitMessage();
            if (ncAmount->isVisible()) ncAmount->setFocus();
            return;
        }
        // Put away without a commit: the focus leaving it for the grid runs no
        // leave check and opens no editor again.
        const QScopedValueRollback<bool> quiet(scrolling_, true);
        if (ncAmt->hasFocus() || ncAmt->isAncestorOf(QApplication::focusWidget())) fgBudget->setFocus();
        ncAmt->hide();
    } else if (chkFixed->isVisible()) {
        // Put away holding its mark, written as the cell is left.
        const QScopedValueRollback<bool> quiet(scrolling_, true);
        if (chkFixed->hasFocus()) fgBudget->setFocus();
        chkFixed->hide();
    }
}

void frmBudget::sbShowAllocated() {
    lblAllocated->setText(fnFormatNumber(BudgetGrid::allocatedTotal(*fgBudget)));
}

void frmBudget::allocate() {
    BudgetGrid::allocateEqually(*fgBudget, numberIn(ncAmount->Text()));
    sbShowAllocated();
    CmdSave->setEnabled(true);
}

void frmBudget::treeNodeClicked(QTreeWidgetItem* item) {
    const QString tag = item ? item->data(0, Qt::UserRole).toString() : QString();
    if (tag.isEmpty()) return;
    const QStringList parts = tag.split(QLatin1Char(','));
    bcBudget->setListIndex(bcBudget->ItemTextIndex(parts.value(0)));
    bcAccounts->setListIndex(bcAccounts->ItemTextIndex(parts.value(1)));
}
