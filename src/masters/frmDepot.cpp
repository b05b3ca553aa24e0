#include "masters/frmDepot.h"

#include "core/books/LedgerBalances.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/ShellHooks.h"
#include "core/state/ProgramState.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/WindowSetup.h"
#include "masters/DepotStore.h"
#include "masters/PartyWidgets.h"
#include "core/ui/NamedControls.h"
#include "masters/WindowStart.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

using namespace DepotRows;

namespace {
const QColor kDepotBlue(0, 0, 255);
}

frmDepot::frmDepot(QWidget* parent) : CatalogueWindow(parent, QStringLiteral("frmDepot"), kTitle) {

    fraDepot = new QGroupBox(QStringLiteral("Details"), this);
    fraDepot->setObjectName(QStringLiteral("fraDepot"));
    fraLedger = new QGroupBox(QStringLiteral("Account"), this);
    fraLedger->setObjectName(QStringLiteral("fraLedger"));
    auto* details = new QFormLayout(fraDepot);
    struct Field {
        QLineEdit** box;
        const char* name;
        const char* label;
        const char* labelText;
        const char* tip;
        int max;
    };
    const Field fields[] = {
        {&txtWDName, "txtWDName", "lblWDName", "*Depot Name:", "Enter depot name", 25},
        {&txtAdd, "txtAdd", "lblAdd", "Address:", "Enter address", 60},
        {&txtCity, "txtCity", "lblCity", "City:", "Enter city", 25},
        {&txtPin, "txtPin", "lblPin", "Pin:", "Enter PIN", 7},
        {&txtPhNo, "txtPhNo", "lblPhNo", "Phone No:", "Enter phone No.", 30},
        {&txtWCellNo, "txtWCellNo", "lblCellNo", "Mobile No:", "Enter mobile No.", 15},
        {&txtWCPerson, "txtWCPerson", "lblWCPerson", "Contact Person:", "Enter contact person", 25},
        {&txtRegNo, "txtRegNo", "lblRegNo", "Reg No:", "Enter registration No.", 15},
        {&txtLicense, "txtLicense", "lblLicence", "License No:", "Enter license No.", 20},
        {&txtWDescr, "txtWDescr", "lblDescr", "Description:", "Enter description", 80},
    };
    for (const Field& f : fields) {
        *f.box = namedLineEdit(fraDepot, f.name, f.max, QString::fromLatin1(f.tip));
        auto* label = new QLabel(QString::fromLatin1(f.labelText), fraDepot);
        label->setObjectName(QString::fromLatin1(f.label));
        details->addRow(label, *f.box);
    }
    auto* ledger = new QFormLayout(fraLedger);
    txtLedName = namedLineEdit(fraLedger, "txtLedName", 30, QString());
    txtLedCode = namedLineEdit(fraLedger, "txtLedCode", 8, QString());
    auto* Label2 = new QLabel(QStringLiteral("* Ledger Name"), fraLedger);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto* Label1 = new QLabel(QStringLiteral("* Ledger Code"), fraLedger);
    Label1->setObjectName(QStringLiteral("Label1"));
    ledger->addRow(Label2, txtLedName);
    ledger->addRow(Label1, txtLedCode);
    txtLedCode->setEnabled(false);

    std::tie(CmdSave, cmdedit, CmdDelete, CmdClear, cmdclose) =
        catalogueButtons(this, QStringLiteral("Edit data (Alt + E)"), QStringLiteral("Delete data (Alt+ D)"),
                         QStringLiteral("Close Depot Master (Alt+L)"));

    cbotype = new QComboBox(this);
    cbotype->setObjectName(QStringLiteral("cbotype"));
    cbotype->addItems({QStringLiteral("All Depots"), QStringLiteral("Depot Name"), QStringLiteral("City")});
    cbotype->setToolTip(QStringLiteral("Select the search option"));
    txtSWith = new QLineEdit(this);
    txtSWith->setObjectName(QStringLiteral("txtSWith"));
    txtSWith->setToolTip(QStringLiteral("Enter the search text to be searched"));
    cmdSearch = namedButton(this, "cmdSearch", QStringLiteral("Sea&rch"),
                            QStringLiteral("Search on selected criteria (ALT + R)"));
    optTree = new QRadioButton(this);
    optTree->setObjectName(QStringLiteral("optTree"));
    optTree->setToolTip(QStringLiteral("Tree view (Alt+T)"));
    optGrid = new QRadioButton(this);
    optGrid->setObjectName(QStringLiteral("optGrid"));
    optGrid->setToolTip(QStringLiteral("Grid view"));

    dgView = PartyWidgets::rowList(this, "dgView", gridCaptions());
    dgView->setColumnHidden(0, true);
    dgView->setColumnHidden(1, true);
    treView = new QTreeWidget(this);
    treView->setObjectName(QStringLiteral("treView"));
    treView->setHeaderHidden(true);
    lblTotCount = new QLabel(QStringLiteral("Count"), this);
    lblTotCount->setObjectName(QStringLiteral("lblTotCount"));

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search"), this));
    search->addWidget(cbotype);
    search->addWidget(new QLabel(QStringLiteral("Search for"), this));
    search->addWidget(txtSWith, 1);
    search->addWidget(cmdSearch);
    auto* switches = new QHBoxLayout;
    switches->addWidget(optTree);
    switches->addWidget(optGrid);
    switches->addStretch(1);
    auto* views = new QStackedLayout;
    views->addWidget(treView);
    views->addWidget(dgView);
    auto* right = new QVBoxLayout;
    right->addLayout(switches);
    right->addLayout(views, 1);
    auto* buttons = catalogueButtonRow(CmdSave, cmdedit, CmdDelete, CmdClear, cmdclose);
    auto* left = new QVBoxLayout;
    left->addWidget(fraDepot);
    left->addWidget(fraLedger);
    left->addLayout(buttons);
    left->addWidget(lblTotCount);
    layOutCatalogue(this, search, left, right);

    const QList<QWidget*> order = {txtWDName, txtAdd,  txtCity,   txtPin,    txtPhNo,  txtWCellNo, txtWCPerson,
                                   txtRegNo,  txtLicense, txtWDescr, txtLedName, CmdSave, cmdedit,   CmdDelete,
                                   CmdClear,  cmdclose, txtLedCode, cbotype,  txtSWith, cmdSearch,  optTree,
                                   optGrid,   treView,  dgView};
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    PartyWidgets::dropTyped(txtSWith, QStringLiteral("'"));

    wireButtons(CmdSave, cmdedit, CmdDelete, CmdClear, cmdclose, cmdSearch);
    connect(cbotype, &QComboBox::activated, this, [this] { cbotype_Click(); });
    connect(txtSWith, &QLineEdit::textChanged, this, [this] {
        cmdSearch->setEnabled(!txtSWith->text().trimmed().isEmpty() && !cbotype->currentText().trimmed().isEmpty());
    });
    connect(txtWDName, &QLineEdit::textChanged, this, [this] { txtLedName->setText(txtWDName->text()); });
    connect(txtWDName, &QLineEdit::editingFinished, this, [this] { txtWDName_Validate(); });
    connect(optGrid, &QRadioButton::clicked, this, [this] { setView(optGrid->isChecked()); });
    connect(optTree, &QRadioButton::clicked, this, [this] { setView(!optTree->isChecked()); });
    connect(optGrid, &QRadioButton::toggled, this, [views](bool on) { views->setCurrentIndex(on ? 1 : 0); });
    connect(treView, &QTreeWidget::itemClicked, this, [this] { treePick(); });
    // A key moving the selection (the arrows) picks as a click does.
    connect(treView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!filling_ && item && treView->hasFocus()) treePick();
    });
    connect(treView, &QTreeWidget::itemDoubleClicked, this, [this] { editByKeyOrClick(); });
    PartyWidgets::showPickedRows(
        this, dgView, filling_, [this](int column) { setSortContext(column); }, [this] { sbShowGridRow(); });
    connect(dgView, &QTableWidget::cellDoubleClicked, this, [this] { editByKeyOrClick(); });
}

void frmDepot::Form_Load() {
    if (!firstLoad()) return;
    startCatalogueWindow(this, kMenuId, [this](int& code, int shift) { onKey(code, shift); });
    optTree->setChecked(true);
    setView(false);
    TreeRefresh();
    GridRefresh();
    Clear();
    EnableControls(true);
}

void frmDepot::onKey(int& code, int shift) {
    QWidget* focus = focusWidget();
    if (focus == treView && code == KeyCodes::vbKeyReturn) {
        code = 0;
        editByKeyOrClick();
        return;
    }
    sbKeyNavigate(code, this, shift);
    if (code == 0) return;
    if (shift == 4 && code == KeyCodes::vbKeyA + ('L' - 'A')) {
        code = 0;
        optGrid->setChecked(true);
        setView(true);
        dgView->setFocus();
        return;
    }
    if (shift == 4 && code == KeyCodes::vbKeyA + ('T' - 'A')) {
        code = 0;
        optTree->setChecked(true);
        setView(false);
        treView->setFocus();
        return;
    }
    if (code == 220) {
        code = 0;
        return;
    }
    if (code == KeyCodes::vbKeyReturn && qobject_cast<QLineEdit*>(focus)) {
        if (focus == txtWDName) txtWDName_Validate();
        code = 0;
        sbSendTab();
    }
}

void frmDepot::setView(bool grid) {
    optGrid->setChecked(grid);
    optTree->setChecked(!grid);
}

int frmDepot::shownCode() const { return txtWDName->property("Tag").toInt(); }

void frmDepot::EnableControls(bool value) {
    fraDepot->setEnabled(value);
    fraLedger->setEnabled(value);
}

void frmDepot::sbShowCount() {
    try {
        lblTotCount->setText(QStringLiteral("Total %1 Depots.").arg(count(gConn)));
    } catch (const std::exception& e) {
        message(errorText(e), MsgBox::OkOnly | MsgBox::Critical);
    }
}

void frmDepot::Clear() {
    cbotype->setCurrentIndex(0);
    cmdSearch->setEnabled(false);
    txtSWith->clear();
    for (QLineEdit* b : {txtWDName, txtAdd, txtCity, txtPin, txtPhNo, txtWCellNo, txtWCPerson, txtRegNo, txtLicense,
                         txtWDescr, txtLedName, txtLedCode})
        b->clear();
    txtWDName->setProperty("Tag", QVariant());
    CmdSave->setEnabled(true);
    CmdDelete->setEnabled(false);
    cmdedit->setEnabled(false);
    txtWDName->setEnabled(true);
    blnNew = true;
    strOldName.clear();
    if (txtWDName->isEnabled() && txtWDName->isVisible()) txtWDName->setFocus();
    sbShowCount();
}

void frmDepot::clearAction() {
    EnableControls(true);
    Clear();
    txtLedCode->setEnabled(true);
    if (txtWDName->isEnabled()) txtWDName->setFocus();
    TreeRefresh();
    txtLedCode->setEnabled(true);
    txtLedName->setEnabled(true);
    txtSWith->clear();
    cbotype->setCurrentIndex(0);
    cbotype_Click();
}

void frmDepot::TreeRefresh() {
    filling_ = true;
    treView->clear();
    nodes_.clear();
    auto* root = new QTreeWidgetItem(treView, {QStringLiteral("Depot")});
    nodes_.insert(QStringLiteral("Depot"), root);
    try {
        const DataTable rows = tree(gConn);
        for (int r = 0; r < rows.rowCount(); ++r) {
            auto* item = new QTreeWidgetItem(root, {rows.value(r, 1).toString()});
            const QString key = QStringLiteral("D%1").arg(rows.value(r, 0).toInt());
            item->setData(0, Qt::UserRole, key);
            item->setForeground(0, kDepotBlue);
            nodes_.insert(key, item);
        }
    } catch (const std::exception& e) {
        message(errorText(e));
    }
    root->setExpanded(true);
    filling_ = false;
}

void frmDepot::setGrid(const DataTable& rows) {
    filling_ = true;
    PartyWidgets::fillTable(dgView, rows);
    dgView->setColumnHidden(0, true);
    dgView->setColumnHidden(1, true);
    filling_ = false;
}

void frmDepot::GridRefresh() {
    try {
        setGrid(grid(gConn, 0, QString()));
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmDepot::setSortContext(int column) {
    ShellHooks::gSortColumn = sortColumn(column);
    ShellHooks::gSortFrom = QStringLiteral("Depot");
    ShellHooks::gSortFields = gridColumns();
    ShellHooks::gSortGrid = [w = QPointer<frmDepot>(this)](const DataTable& rows) {
        if (w) w->setGrid(rows);
    };
}

void frmDepot::fillFields(const QVariantList& row) {
    const auto text = [&row](int c) { return row.value(c).isNull() ? QString() : row.value(c).toString(); };
    txtWDName->setText(text(2));
    txtWDName->setProperty("Tag", row.value(0).toInt());
    const QList<QLineEdit*> boxes = {txtAdd, txtCity, txtPin, txtPhNo, txtWCellNo, txtWCPerson, txtRegNo, txtLicense, txtWDescr};
    for (int i = 0; i < boxes.size(); ++i) boxes[i]->setText(text(3 + i));
    LedgerDispaly(text(1));
}

void frmDepot::showMode() {
    CmdDelete->setEnabled(true);
    cmdedit->setEnabled(true);
    CmdSave->setEnabled(false);
    EnableControls(false);
    txtLedCode->setEnabled(false);
    blnNew = false;
}

void frmDepot::LedgerDispaly(const QString& code) {
    // A depot whose ledger row is gone shows its own ledger code with no name,
    // never the ledger of the depot shown before it.
    const auto name = ledgerName(gConn, code);
    txtLedCode->setText(code);
    txtLedName->setText(name.value_or(QString()));
}

void frmDepot::ShowGRecord(const QVariantList& row) {
    if (blnSearching) return;
    try {
        fillFields(row);
    } catch (const std::exception& e) {
        message(errorText(e));
    }
    showMode();
}

void frmDepot::sbShowGridRow() {
    const int r = dgView->currentRow();
    if (r < 0 || !dgView->item(r, 0)) return;
    try {
        if (const auto row = byCode(gConn, dgView->item(r, 0)->text().toInt())) ShowGRecord(*row);
    } catch (const std::exception&) {
    }
}

void frmDepot::treePick() {
    QTreeWidgetItem* item = treView->currentItem();
    if (!item || item->foreground(0).color() != kDepotBlue) return;
    GridRefresh();
    ShowTRecord();
}

void frmDepot::ShowTRecord() {
    QTreeWidgetItem* item = treView->currentItem();
    if (!item) return;
    const QString key = item->data(0, Qt::UserRole).toString();
    const int code = key.mid(1).toInt();
    CmdDelete->setEnabled(false);
    try {
        const auto row = byCode(gConn, code);
        if (!row) {
            message(QStringLiteral("Record not found"));
            nodes_.remove(key);
            delete item;
            return;
        }
        fillFields(*row);
        CmdDelete->setEnabled(true);
        EnableControls(false);
        txtLedCode->setEnabled(false);
        const QString name = row->value(2).toString();
        filling_ = true;
        for (int r = 0; r < dgView->rowCount(); ++r)
            if (dgView->item(r, 2) && dgView->item(r, 2)->text().startsWith(name)) {
                dgView->setCurrentCell(r, 2);
                break;
            }
        filling_ = false;
        CmdSave->setEnabled(false);
        cmdedit->setEnabled(true);
        blnNew = false;
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmDepot::ShowRecord(const QString& name) {
    try {
        const auto row = byName(gConn, name);
        if (blnSearching) return;
        if (!row) {
            if (!txtWDName->text().trimmed().isEmpty()) {
                txtLedCode->setText(GiveNextLedCode(gConn));
                txtLedName->setText(txtWDName->text());
            } else {
                txtLedCode->clear();
                txtLedName->clear();
            }
            return;
        }
        fillFields(*row);
        cmdedit->setEnabled(true);
        CmdSave->setEnabled(false);
        CmdDelete->setEnabled(true);
        blnNew = false;
        cmdedit->setFocus();
        EnableControls(false);
        txtLedCode->setEnabled(false);
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmDepot::txtWDName_Validate() {
    if (blnNew && txtWDName->isEnabled() && fraDepot->isEnabled()) ShowRecord(txtWDName->text());
}

void frmDepot::editByKeyOrClick() {
    if (QObject::sender() == treView || focusWidget() == treView) {
        QTreeWidgetItem* item = treView->currentItem();
        if (!item || item->foreground(0).color() != kDepotBlue) return;
    }
    if (cmdedit->isVisible() && cmdedit->isEnabled()) cmdedit_Click();
}

void frmDepot::cbotype_Click() {
    const int type = cbotype->currentIndex();
    if (type == 1 || type == 2) {
        txtSWith->setEnabled(true);
        cmdSearch->setEnabled(!txtSWith->text().trimmed().isEmpty());
        return;
    }
    txtSWith->setEnabled(false);
    txtSWith->clear();
    cmdSearch->setEnabled(false);
    if (type == 0) GridRefresh();
}

void frmDepot::cmdSearch_Click() {
    blnSearching = true;
    const int type = cbotype->currentIndex();
    if (type < 0) {
        message(QStringLiteral("Select a Search Type"));
        cbotype->setFocus();
        blnSearching = false;
        return;
    }
    const QString text = txtSWith->text().trimmed();
    if (text.isEmpty() && type != 0) {
        message(QStringLiteral("Enter a search criteria"));
        txtSWith->setEnabled(true);
        txtSWith->setFocus();
        blnSearching = false;
        return;
    }
    DataTable rows;
    try {
        rows = grid(gConn, type, text);
    } catch (const std::exception& e) {
        message(errorText(e));
        blnSearching = false;
        return;
    }
    setGrid(rows);
    setView(true);
    if (rows.rowCount() == 0) {
        message(QStringLiteral("No records"));
        blnSearching = false;
        clearAction();
        if (txtSWith->isEnabled()) txtSWith->setFocus();
        return;
    }
    filling_ = true;
    dgView->setCurrentCell(0, 2);
    filling_ = false;
    if (dgView->isVisible()) dgView->setFocus();
    blnSearching = false;
}

void frmDepot::editEntry() {
    CmdSave->setEnabled(true);
    CmdDelete->setEnabled(false);
    cmdedit->setEnabled(false);
    EnableControls(true);
    strOldName = txtWDName->text();
    txtWDName->setFocus();
}

void frmDepot::saveEntry() {
    DepotEntry e;
    e.name = txtWDName->text().trimmed();
    e.address = txtAdd->text().trimmed();
    e.city = txtCity->text().trimmed();
    e.pin = txtPin->text().trimmed();
    e.phone = txtPhNo->text().trimmed();
    e.cell = txtWCellNo->text().trimmed();
    e.cperson = txtWCPerson->text().trimmed();
    e.regNo = txtRegNo->text().trimmed();
    e.licence = txtLicense->text().trimmed();
    e.description = txtWDescr->text().trimmed();
    e.ledCode = txtLedCode->text().trimmed();
    e.ledName = txtLedName->text().trimmed();
    const auto fail = [this](const QString& text, QLineEdit* focus) {
        message(text);
        if (focus->isEnabled()) focus->setFocus();
    };
    if (e.name.isEmpty()) return fail(QStringLiteral("Please enter Depot name"), txtWDName);
    try {
        // A new depot's name is tested before its ledger; the save tests it again.
        if (blnNew && nameUsed(gConn, e.name)) return fail(QStringLiteral("Depot Name already used."), txtWDName);
    } catch (const std::exception& ex) {
        message(errorText(ex));
        return;
    }
    if (e.ledCode.isEmpty()) return fail(QStringLiteral("No data in Ledger Code field."), txtLedCode);
    if (e.ledName.isEmpty()) return fail(QStringLiteral("No data in Ledger Name field."), txtLedName);
    const DepotResult r = save(gConn, e, blnNew, shownCode());
    if (!r.outcome.show(this, kTitle)) {
        if (r.focus == DepotResult::Name && txtWDName->isEnabled()) txtWDName->setFocus();
        if (r.focus == DepotResult::Cleared) clearAction();
        return;
    }
    TreeRefresh();
    GridRefresh();
    clearAction();
}

void frmDepot::deleteEntry() {
    const int code = shownCode();
    const QString ledCode = txtLedCode->text().trimmed();
    try {
        DepotResult::Field focus = DepotResult::None;
        const QString why = deleteRefusal(gConn, code, ledCode, &focus);
        if (!why.isEmpty()) {
            message(why);
            if (focus == DepotResult::Cleared) clearAction();
            return;
        }
    } catch (const std::exception& e) {
        message(errorText(e));
        return;
    }
    if (MsgBox::show(QStringLiteral("Do you want to delete the current depot '%1' ?").arg(txtWDName->text()),
                     MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2, kTitle, this) != MsgBox::Yes)
        return;
    const DepotResult r = remove(gConn, code, ledCode);
    if (!r.outcome.show(this, kTitle)) {
        if (r.focus == DepotResult::Cleared) clearAction();
        return;
    }
    if (!r.remark.isEmpty()) message(r.remark);
    Clear();
    TreeRefresh();
    GridRefresh();
    clearAction();
}
