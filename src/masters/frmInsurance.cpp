#include "masters/frmInsurance.h"

#include "core/books/BillBounds.h"
#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/NamedControls.h"
#include "core/ui/WindowSetup.h"
#include "masters/InsuranceStore.h"
#include "masters/PartyAccounts.h"
#include "masters/PartyWidgets.h"
#include "masters/WindowStart.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/SelStart.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

using namespace InsuranceRows;

namespace {

enum Col { Status = 0, SlNo = 1, Group = 2, Contribution = 3, Discount = 4, LoadedGroup = 5, LoadedContribution = 6,
           LoadedDiscount = 7 };
const QString kFormat = QStringLiteral(
    "^   |>SlNo |<Product Group                                   |<Company Contribution |<Discount     ");

}  // namespace

frmInsurance::frmInsurance(QWidget* parent) : CatalogueWindow(parent, QStringLiteral("frmInsurance"), kTitle) {

    const auto line = [this](const char* name, const char* tip) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromLatin1(tip));
        return b;
    };
    txtCompany = line("txtCompany", "Enter company name");
    txtCompany->setMaxLength(100);
    bcType = new BCombo(this);
    bcType->setObjectName(QStringLiteral("bcType"));
    bcType->setToolTip(QStringLiteral("Select the company type"));
    txtAddress = line("txtAddress", "Enter company address");
    txtAddress->setMaxLength(200);
    txtTel = line("txtTel", "Enter phone No.");
    txtTel->setMaxLength(30);
    bcInsurance = new BCombo(this);
    bcInsurance->setObjectName(QStringLiteral("bcInsurance"));
    bcInsurance->setToolTip(QStringLiteral("Select the insurance company name"));
    cboSearch = new QComboBox(this);
    cboSearch->setObjectName(QStringLiteral("cboSearch"));
    cboSearch->addItems({QStringLiteral("All"), QStringLiteral("Working"), QStringLiteral("Insurance")});
    cboSearch->setToolTip(QStringLiteral("Select the search option"));
    txtSearch = line("txtSearch", "Enter the search text to be searched");
    cmdSearch = namedButton(this, "cmdSearch", QStringLiteral("Sea&rch"),
                            QStringLiteral("Search on selected criteria "));
    dgCompany = PartyWidgets::rowList(
        this, "dgCompany", {QStringLiteral("Company Name"), QStringLiteral("Type"), QStringLiteral("InsuranceCompany")});
    std::tie(CmdSave, cmdedit, CmdDelete, CmdClear, cmdclose) =
        catalogueButtons(this, QStringLiteral("Edit data (Alt+E)"), QStringLiteral("Delete data (Alt+D)"),
                         QStringLiteral("Close the Insurance Master (Alt+L)"));

    flxInsurance = new FlexGrid(this);
    flxInsurance->setObjectName(QStringLiteral("flxInsurance"));
    flxInsurance->setCols(8);
    flxInsurance->setRows(2);
    flxInsurance->setFixedRows(1);
    flxInsurance->setFixedCols(0);
    flxInsurance->setMinimumHeight(160);
    bcProductGroup = new BCombo(this);
    bcProductGroup->setObjectName(QStringLiteral("bcProductGroup"));
    ncCompContribution = new NumericText(this);
    ncCompContribution->setObjectName(QStringLiteral("ncCompContribution"));
    ncCompContribution->setNoNumberModifiers(true);
    ncDiscount = new NumericText(this);
    ncDiscount->setObjectName(QStringLiteral("ncDiscount"));
    ncDiscount->setNoNumberModifiers(true);
    for (QWidget* e : {static_cast<QWidget*>(bcProductGroup), static_cast<QWidget*>(ncCompContribution),
                       static_cast<QWidget*>(ncDiscount)})
        e->hide();

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("*Company Name:"), txtCompany);
    fields->addRow(QStringLiteral("*Type:"), bcType);
    fields->addRow(QStringLiteral("*Company Address:"), txtAddress);
    fields->addRow(QStringLiteral("Phone:"), txtTel);
    fields->addRow(QStringLiteral("Insurance Company:"), bcInsurance);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search"), this));
    search->addWidget(cboSearch);
    search->addWidget(new QLabel(QStringLiteral("Search for:"), this));
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);
    auto* right = new QVBoxLayout;
    right->addLayout(search);
    right->addWidget(dgCompany, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(fields);
    top->addLayout(right, 1);
    auto* buttons = catalogueButtonRow(CmdSave, cmdedit, CmdDelete, CmdClear, cmdclose);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(flxInsurance, 1);
    outer->addLayout(buttons);
    resize(820, 560);

    PartyWidgets::dropTyped(txtCompany, QStringLiteral("*"));
    PartyWidgets::dropTyped(txtSearch, QStringLiteral("'"));

    wireButtons(CmdSave, cmdedit, CmdDelete, CmdClear, cmdclose, cmdSearch);
    connect(cboSearch, &QComboBox::activated, this, [this] { cboSearch_Click(); });
    connect(txtSearch, &QLineEdit::textChanged, this, [this] {
        cmdSearch->setEnabled(!(txtSearch->text().trimmed().isEmpty() && cboSearch->currentIndex() != 0));
    });
    connect(txtCompany, &QLineEdit::textChanged, this, [this](const QString& t) { strAccountName = t; });
    connect(bcType, &BCombo::Click, this, [this] {
        if (bcType->ListIndex() >= 0) blnInsuranceType = bcType->Text() == kInsurance;
    });
    connect(bcInsurance, &BCombo::Click, this, [this] {
        if (!blnLoading) sbInheritDiscounts(bcInsurance->ListIndex());
    });
    connect(bcInsurance, &BCombo::Validate, this, [this](bool&) {
        if (bcInsurance->ListIndex() >= 0) bcInsurance->setText(bcInsurance->List(bcInsurance->ListIndex()));
        if (!blnLoading) sbInheritDiscounts(bcInsurance->ListIndex());
    });
    connect(dgCompany, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row >= 0 && row != previous) loadCompany();
    });
    connect(dgCompany, &QTableWidget::cellClicked, this, [this] { loadCompany(); });

    // The discount grid and its three floating editors.
    connect(flxInsurance, &FlexGrid::EnterCell, this, [this] { enterCell(); });
    connect(flxInsurance, &FlexGrid::GotFocus, this, [this] { enterCell(); });
    connect(flxInsurance, &FlexGrid::LeaveCell, this, [this] { leaveCell(flxInsurance->Col()); });
    connect(flxInsurance, &FlexGrid::Scroll, this, [this] { hideEditors(); });
    connect(bcProductGroup, &BCombo::Validate, this, [this](bool&) {
        try {
            gridView_.GridLeaveCell(bcProductGroup, Group, false, QString());
        } catch (const std::exception& e) {
            message(errorText(e));
        }
    });
    for (NumericText* n : {ncCompContribution, ncDiscount})
        connect(n, &NumericText::Validate, this, [this](bool& cancel) {
            // A per cent outside 0 to 100 keeps the focus in its box.
            if ((cancel = figureRefused(flxInsurance->Col()))) return;
            leaveCell(flxInsurance->Col());
        });
    connect(bcProductGroup, &BCombo::KeyDown, this,
            [this](int& key, int& shift) { editorKeyDown(bcProductGroup, key, shift, false); });
    connect(ncCompContribution, &NumericText::KeyDown, this,
            [this](int& key, int& shift) { editorKeyDown(ncCompContribution, key, shift, false); });
    connect(ncDiscount, &NumericText::KeyDown, this, [this](int& key, int& shift) { editorKeyDown(ncDiscount, key, shift, true); });
}

void frmInsurance::Form_Load() {
    if (!firstLoad()) return;
    // Opened outside the menu, or by its command: the buttons show as the window's own rights row allows.
    if (RightsHook::menuIdOfWindow(this) <= kMenuId) RightsHook::subfnPrev(this, kRightsMenuId);
    startCatalogueWindow(this, [this](int& code, int shift) {
        QWidget* focus = focusWidget();
        if (code == KeyCodes::vbKeyReturn &&
            (focus == txtCompany || focus == txtAddress || focus == txtTel || focus == cboSearch ||
             (focus && (focus == bcType || bcType->isAncestorOf(focus) || focus == bcInsurance || bcInsurance->isAncestorOf(focus))))) {
            code = 0;
            sbSendTab();
            return;
        }
        if (code == KeyCodes::vbKeyReturn && focus == txtSearch) {
            code = 0;
            cmdSearch_Click();
            return;
        }
        if (code == KeyCodes::vbKeyMultiply && focus == txtCompany) {
            code = 0;
            return;
        }
        sbKeyNavigate(code, this, shift);
    });
    cboSearch->setCurrentIndex(0);
    gridView_.setGrid(flxInsurance);
    sbFillLists();
    cboSearch_Click();
    clearAction();
}

int frmInsurance::rightsMenuId() const {
    const int id = RightsHook::menuIdOfWindow(this);
    return id == kMenuId ? kRightsMenuId : id;
}

void frmInsurance::sbFillLists() {
    bcType->Clear();
    bcType->AddItem(kInsurance);
    bcType->AddItem(kWorking);
    bcProductGroup->Clear();
    try {
        for (const auto& [name, code] : productGroups(gConn)) {
            bcProductGroup->AddItem(name);
            bcProductGroup->setItemText(bcProductGroup->NewIndex(), code);
        }
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmInsurance::sbFillInsurers(bool all) {
    try {
        const auto list = insurers(gConn, all ? 0 : currentCompanyId());
        bcInsurance->Clear();
        for (const auto& [name, id] : list) {
            bcInsurance->AddItem(name);
            bcInsurance->setItemText(bcInsurance->NewIndex(), QString::number(id));
        }
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

int frmInsurance::currentCompanyId() const {
    const int r = dgCompany->currentRow();
    return r >= 0 && r < companies_.rowCount() ? companies_.value(r, 0).toInt() : 0;
}

QString frmInsurance::chosenType() const { return bcType->ListIndex() >= 0 ? bcType->List(bcType->ListIndex()) : QString(); }

void frmInsurance::sbShowCompanies() {
    try {
        companies_ = search(gConn, cboSearch->currentIndex(), txtSearch->text().trimmed());
    } catch (const std::exception& e) {
        message(errorText(e));
        return;
    }
    {
        const QSignalBlocker block(dgCompany);
        dgCompany->clearContents();
        dgCompany->setRowCount(companies_.rowCount());
        for (int r = 0; r < companies_.rowCount(); ++r) {
            dgCompany->setItem(r, 0, new QTableWidgetItem(companies_.value(r, 1).toString()));
            dgCompany->setItem(r, 1, new QTableWidgetItem(companies_.value(r, 2).toString()));
            dgCompany->setItem(r, 2, new QTableWidgetItem(companies_.value(r, 7).toString()));
        }
    }
    if (companies_.rowCount() > 0) {
        dgCompany->setCurrentCell(0, 0);
        dgCompany->setFocus();
        return;
    }
    if (cboSearch->currentIndex() != 0) {
        message(QStringLiteral("No records"), 0, QStringLiteral("Corvena"));
        cboSearch->setCurrentIndex(0);
        cboSearch_Click();
    }
    clearAction();
    if (txtSearch->isEnabled()) txtSearch->setFocus();
}

void frmInsurance::cboSearch_Click() {
    txtSearch->clear();
    if (cboSearch->currentIndex() == 0) {
        txtSearch->setEnabled(false);
        cmdSearch_Click();
    } else {
        txtSearch->setEnabled(true);
    }
    cmdSearch->setEnabled(!txtSearch->text().trimmed().isEmpty());
}

void frmInsurance::cmdSearch_Click() {
    txtSearch->setText(txtSearch->text().trimmed());
    if (!txtSearch->text().isEmpty() || cboSearch->currentIndex() == 0) {
        sbShowCompanies();
        return;
    }
    message(QStringLiteral("Please enter a search criteria."), 0, QStringLiteral("Search"));
    txtSearch->setEnabled(true);
    txtSearch->setFocus();
}

void frmInsurance::setFields(bool enabled) {
    for (QWidget* w : {static_cast<QWidget*>(txtCompany), static_cast<QWidget*>(bcType), static_cast<QWidget*>(txtAddress),
                       static_cast<QWidget*>(txtTel), static_cast<QWidget*>(bcInsurance)})
        w->setEnabled(enabled);
}

void frmInsurance::hideEditors() {
    for (QWidget* e : {static_cast<QWidget*>(bcProductGroup), static_cast<QWidget*>(ncCompContribution),
                       static_cast<QWidget*>(ncDiscount)}) {
        e->setEnabled(false);
        e->hide();
        e->setEnabled(true);
    }
}

void frmInsurance::loadCompany() {
    if (blnClearing || companies_.rowCount() == 0) return;
    const int r = dgCompany->currentRow();
    if (r < 0 || r >= companies_.rowCount()) return;
    try {
        sbFillInsurers(false);
        companyTag_ = companies_.value(r, 0).toInt();
        txtCompany->setText(companies_.value(r, 1).toString());
        const QString type = companies_.value(r, 2).toString();
        bcType->setListIndex(bcType->ListTextIndex(type));
        blnInsuranceType = type == kInsurance;
        strLoadedType = type;
        windowTag_ = companies_.value(r, 6).toString();
        strAccountName = type == kInsurance ? accountName(gConn, type, windowTag_) : PartyAccounts::cacheName(windowTag_);
        if (type != kInsurance && strAccountName.isEmpty()) strAccountName = accountName(gConn, type, windowTag_);
        txtTel->setText(companies_.value(r, 4).toString());
        txtAddress->setText(companies_.value(r, 3).toString());
        blnLoading = true;
        bcInsurance->setListIndex(bcInsurance->ItemTextIndex(QString::number(companies_.value(r, 5).toInt())));
        blnLoading = false;
        flxInsurance->setRows(2);
        for (int c = 0; c < flxInsurance->Cols(); ++c) flxInsurance->setTextMatrix(1, c, QString());
        blnOwnDiscounts = true;
        intDiscRow = 1;
        sbLoadDiscounts(companyTag_);
        flxInsurance->setCol(Group);
        gridView_.FillSlNoRow(SlNo);
        DisableGrid();
    } catch (const std::exception& e) {
        blnLoading = false;
        message(errorText(e));
    }
}

void frmInsurance::sbLoadDiscounts(int companyId) {
    try {
        for (const DiscountLine& d : discountChain(gConn, companyId)) {
            const int entry = bcProductGroup->ItemTextIndex(d.groupCode);
            const QString name = entry >= 0 ? bcProductGroup->List(entry) : QString();
            bool shown = false;
            for (int r = 1; r < flxInsurance->Rows(); ++r)
                if (flxInsurance->TextMatrix(r, Group) == name) shown = true;
            if (shown) continue;
            flxInsurance->setRows(intDiscRow + 1);
            const bool own = blnOwnDiscounts && d.companyId == companyId;
            flxInsurance->setTextMatrix(intDiscRow, Status, own ? QString() : QStringLiteral("O"));
            flxInsurance->setTextMatrix(intDiscRow, SlNo, QString::number(intDiscRow));
            flxInsurance->setTextMatrix(intDiscRow, Group, name);
            flxInsurance->setTextMatrix(intDiscRow, LoadedGroup, name);
            flxInsurance->setTextMatrix(intDiscRow, Contribution, d.contribution);
            flxInsurance->setTextMatrix(intDiscRow, LoadedContribution, d.contribution);
            flxInsurance->setTextMatrix(intDiscRow, Discount, d.discount);
            flxInsurance->setTextMatrix(intDiscRow, LoadedDiscount, d.discount);
            ++intDiscRow;
        }
    } catch (const std::exception& e) {
        message(errorText(e));
    }
    blnOwnDiscounts = false;
}

bool frmInsurance::rowEmpty(int row) const {
    QString joined;
    for (int c : {Group, Contribution, Discount}) joined += flxInsurance->TextMatrix(row, c);
    return joined.remove(QLatin1Char('0')).trimmed().isEmpty();
}

void frmInsurance::sbInheritDiscounts(int index) {
    for (int r = flxInsurance->Rows() - 1; r >= 1; --r) {
        if (flxInsurance->TextMatrix(r, Status) != QLatin1String("O") && !rowEmpty(r)) continue;
        if (r == 1 && flxInsurance->Rows() == 2) {
            for (int c = 0; c < flxInsurance->Cols(); ++c) flxInsurance->setTextMatrix(1, c, QString());
            flxInsurance->setTextMatrix(1, Status, QStringLiteral("x"));
            flxInsurance->setTextMatrix(1, SlNo, QStringLiteral("1"));
        } else {
            flxInsurance->RemoveItem(r);
        }
    }
    intDiscRow = rowEmpty(flxInsurance->Rows() - 1) ? flxInsurance->Rows() - 1 : flxInsurance->Rows();
    if (index >= 0) sbLoadDiscounts(bcInsurance->ItemText(index).toInt());
    if (flxInsurance->Rows() > 2 && rowEmpty(flxInsurance->Rows() - 1)) flxInsurance->setRows(flxInsurance->Rows() - 1);
    gridView_.FillSlNoRow(SlNo);
}

void frmInsurance::sbvalidate(qint16& row) {
    try {
        if (row < 1 || row >= flxInsurance->Rows()) return;
        for (int i = 1; i < flxInsurance->Rows(); ++i)
            if (i != row && flxInsurance->TextMatrix(i, Group) == flxInsurance->TextMatrix(row, Group))
                flxInsurance->setTextMatrix(row, Group, QString());
        const QString status = flxInsurance->TextMatrix(row, Status);
        if (status != QLatin1String("O")) {
            const bool incomplete = flxInsurance->TextMatrix(row, Group).isEmpty() || flxInsurance->TextMatrix(row, Contribution).isEmpty();
            flxInsurance->setTextMatrix(row, Status, incomplete ? QStringLiteral("*") : QString());
        } else {
            flxInsurance->setTextMatrix(row, Group, flxInsurance->TextMatrix(row, LoadedGroup));
            if (flxInsurance->TextMatrix(row, Contribution).trimmed().isEmpty())
                flxInsurance->setTextMatrix(row, Contribution, flxInsurance->TextMatrix(row, LoadedContribution));
        }
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

QWidget* frmInsurance::editorFor(int col) const {
    switch (col) {
    case Group: return bcProductGroup;
    case Contribution: return ncCompContribution;
    case Discount: return ncDiscount;
    default: return nullptr;
    }
}

void frmInsurance::enterCell() {
    if (blnGridLocked) return;
    try {
        const int col = flxInsurance->Col();
        if (col == Group) {
            gridView_.GridEnterCell(bcProductGroup, Group, QString());
            const QString cell = flxInsurance->TextMatrix(flxInsurance->Row(), Group);
            bcProductGroup->setListIndex(cell.isEmpty() ? -1 : bcProductGroup->ListTextIndex(cell));
        } else if (col == Contribution || col == Discount) {
            gridView_.GridEnterCell(editorFor(col), col, QString());
        } else {
            gridView_.GridEnterCell(bcProductGroup, Group, QString());
        }
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

namespace {

// Whether the key moves the grid's cell away from the box, as the grid's
// navigation moves it (Enter, Tab, Up, Down; Left at the start of the figure
// or its selection, Right at its end; a Shift arrow wherever the caret is).
bool leavesCell(NumericText* box, int key, int shift) {
    using namespace KeyCodes;
    if (key == vbKeyReturn || key == vbKeyTab || key == vbKeyUp || key == vbKeyDown) return true;
    if (key != vbKeyLeft && key != vbKeyRight) return false;
    if (shift == ShiftMask) return true;
    const QLineEdit* edit = box->findChild<QLineEdit*>();
    if (!edit) return false;
    const int start = SelStart(*edit);
    return key == vbKeyLeft ? start == 0 : start == edit->text().size();
}

}  // namespace

bool frmInsurance::figureRefused(int col) {
    if (col != Contribution && col != Discount) return false;
    auto* box = static_cast<NumericText*>(editorFor(col));
    if (!box->isVisible()) return false;
    return BillBounds::refuseLeaving(box,
                                     BillBounds::discountPercent(flxInsurance->TextMatrix(0, col).trimmed(),
                                                                 Money::fromLeadingNumber(box->Text())),
                                     kTitle);
}

void frmInsurance::leaveCell(int col) {
    QWidget* editor = editorFor(col);
    if (!editor) return;
    // Another cell taken with a refused figure: it never reaches the cell.
    if (figureRefused(col)) {
        editor->hide();
        return;
    }
    try {
        gridView_.GridLeaveCell(editor, col, false, QString());
        qint16 row = qint16(flxInsurance->Row());
        sbvalidate(row);
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmInsurance::editorKeyDown(QWidget* editor, int& key, int& shift, bool append) {
    try {
        const int came = key;
        if (flxInsurance->TextMatrix(flxInsurance->Row(), Status) == QLatin1String("O")) shift = 0;
        // A key that leaves the cell with a refused figure leaves nothing: the
        // message, and the focus and the figure kept in the box.
        if (auto* box = qobject_cast<NumericText*>(editor); box && leavesCell(box, key, shift) &&
                                                            figureRefused(flxInsurance->Col())) {
            key = 0;
            box->setFocus();
            return;
        }
        gridView_.GridNavigate(editor, key, shift, Discount, Group, 0, 0, append);
        if (key == KeyCodes::vbKeyTab) {
            key = 0;
            CmdSave->setFocus();
        }
        if (came == KeyCodes::vbKeyDelete && shift == KeyCodes::ShiftMask) {
            flxInsurance->setFocus();
            if (flxInsurance->Row() < flxInsurance->Rows() - 1) flxInsurance->setRow(flxInsurance->Row() + 1);
        }
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmInsurance::clearAction() {
    blnClearing = true;
    // Back to "All": the company list shows every company again.
    if (cboSearch->currentIndex() != 0) {
        cboSearch->setCurrentIndex(0);
        cboSearch_Click();
        blnClearing = true;
    }
    try {
        txtCompany->clear();
        txtAddress->clear();
        txtTel->clear();
        bcType->setListIndex(-1);
        bcType->setText(QString());
        bcInsurance->setListIndex(-1);
        bcInsurance->setText(QString());
        strLoadedType.clear();
        windowTag_.clear();
        companyTag_ = 0;
        flxInsurance->Clear();
        flxInsurance->setRows(2);
        // The heading names five columns; the three loaded values stay hidden beside them.
        flxInsurance->setFormatString(kFormat);
        flxInsurance->setCols(8);
        for (int c = LoadedGroup; c <= LoadedDiscount; ++c) flxInsurance->setColWidth(c, 0);
        flxInsurance->setTextMatrix(1, Status, QStringLiteral("x"));
        flxInsurance->setTextMatrix(1, SlNo, QStringLiteral("1"));
        hideEditors();
        EnableGrid();
        CmdDelete->setEnabled(false);
        cmdedit->setEnabled(false);
        CmdSave->setEnabled(true);
        CmdClear->setEnabled(true);
        setFields(true);
        blnNewMode = true;
        if (txtCompany->isVisible()) txtCompany->setFocus();
    } catch (const std::exception& e) {
        message(errorText(e));
    }
    blnClearing = false;
    txtSearch->clear();
    cmdSearch->setEnabled(false);
    sbFillInsurers(true);
}

void frmInsurance::DisableGrid() {
    blnGridLocked = true;
    flxInsurance->setCursor(Qt::ForbiddenCursor);
    setFields(false);
    hideEditors();
    cmdedit->setEnabled(true);
    CmdDelete->setEnabled(true);
    CmdClear->setEnabled(true);
    CmdSave->setEnabled(false);
}

void frmInsurance::EnableGrid() {
    blnGridLocked = false;
    flxInsurance->unsetCursor();
}

void frmInsurance::editEntry() {
    blnNewMode = false;
    setFields(true);
    CmdSave->setEnabled(true);
    CmdClear->setEnabled(true);
    cmdedit->setEnabled(false);
    CmdDelete->setEnabled(false);
    if (txtCompany->isEnabled()) txtCompany->setFocus();
    EnableGrid();
    try {
        if (isCompanyReferred(gConn, companyTag_, strLoadedType, windowTag_)) bcType->setEnabled(false);
    } catch (const std::exception& e) {
        // A test that cannot run keeps the type as it is.
        bcType->setEnabled(false);
        message(errorText(e));
    }
}

void frmInsurance::saveEntry() {
    // What the open editor holds (one a scroll put away included) counts as typed.
    if (QWidget* open = editorFor(flxInsurance->Col());
        open && flxInsurance->Row() >= 1 && (flxInsurance->bringBackScrolledEditors() || open->isVisible())) {
        // A refused figure stops the save, the focus back in its box.
        if (figureRefused(flxInsurance->Col())) {
            open->setFocus();
            return;
        }
        leaveCell(flxInsurance->Col());
    }
    // Inherited rows the user changed become the company's own.
    for (int r = 1; r < flxInsurance->Rows(); ++r)
        if (flxInsurance->TextMatrix(r, Status) == QLatin1String("O") &&
            (flxInsurance->TextMatrix(r, Contribution) != flxInsurance->TextMatrix(r, LoadedContribution) ||
             flxInsurance->TextMatrix(r, Discount) != flxInsurance->TextMatrix(r, LoadedDiscount)))
            flxInsurance->setTextMatrix(r, Status, QString());
    if (!blnLoading) sbInheritDiscounts(bcInsurance->ListIndex());
    const QString type = chosenType();
    if (!strLoadedType.isEmpty() && strLoadedType != type) strAccountName = txtCompany->text().trimmed();

    CompanyEntry e;
    e.name = txtCompany->text().trimmed();
    e.type = type;
    e.address = txtAddress->text().trimmed();
    e.tel = txtTel->text().trimmed();
    const auto fail = [this](const QString& text, QWidget* focus) {
        message(text);
        if (focus->isEnabled()) focus->setFocus();
    };
    if (e.name.isEmpty()) return fail(QStringLiteral("Enter valid Company Name"), txtCompany);
    if (type.isEmpty()) return fail(QStringLiteral("Select valid Company Type"), bcType);
    if (e.address.isEmpty()) return fail(QStringLiteral("Enter valid Company Address"), txtAddress);
    try {
        if (blnNewMode && isCompanyExisting(gConn, e.name, type, strAccountName.trimmed()))
            return fail(QStringLiteral("Company or Account already exists"), txtCompany);
    } catch (const std::exception& ex) {
        message(errorText(ex));
        return;
    }
    QStringList unfilled;
    for (int r = 1; r < flxInsurance->Rows(); ++r)
        if (flxInsurance->TextMatrix(r, Status).compare(QLatin1String("x"), Qt::CaseInsensitive) == 0) unfilled << QString::number(r);
    if (!unfilled.isEmpty() &&
        message(QStringLiteral("The row[s] %1 can't be saved.\r\n Do you want to continue?").arg(unfilled.join(QLatin1Char(','))),
                MsgBox::YesNo | MsgBox::Information) != MsgBox::Yes)
        return;
    e.id = blnNewMode ? 0 : companyTag_;
    e.insuranceId = bcInsurance->ListIndex() >= 0 ? bcInsurance->ItemText(bcInsurance->ListIndex()).toInt() : 0;
    e.accountCode = windowTag_;
    e.loadedType = strLoadedType;
    e.accountName = strAccountName.trimmed().isEmpty() ? e.name : strAccountName.trimmed();
    for (int r = 1; r < flxInsurance->Rows(); ++r) {
        if (!flxInsurance->TextMatrix(r, Status).isEmpty()) continue;
        const int entry = bcProductGroup->ListTextIndex(flxInsurance->TextMatrix(r, Group));
        if (entry < 0) continue;  // a row without a product group says nothing
        e.discounts.append({bcProductGroup->ItemText(entry), flxInsurance->TextMatrix(r, Contribution),
                            flxInsurance->TextMatrix(r, Discount), 0, r});
    }
    int id = 0;
    if (!save(gConn, e, &id).show(this, kTitle)) return;
    companyTag_ = id;
    clearAction();
    sbShowCompanies();
    clearAction();
}

void frmInsurance::deleteEntry() {
    try {
        if (isCompanyReferred(gConn, companyTag_, strLoadedType, windowTag_)) {
            message(QStringLiteral("Company with reference can't delete"));
            return;
        }
    } catch (const std::exception& e) {
        message(errorText(e));
        return;
    }
    if (MsgBox::show(QStringLiteral("Do you want to Delete the Company '%1'").arg(txtCompany->text()),
                     MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2, kTitle, this) != MsgBox::Yes)
        return;
    if (!remove(gConn, companyTag_, strLoadedType, windowTag_).show(this, kTitle)) return;
    clearAction();
    sbShowCompanies();
    clearAction();
}
