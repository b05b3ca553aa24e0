#include "masters/frmDistributor.h"

#include "core/books/CodeCounters.h"
#include "core/books/LedgerBalances.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/ShellHooks.h"
#include "core/state/ProgramState.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/SmallChecks.h"
#include "core/ui/WindowSetup.h"
#include "masters/DistributorStore.h"
#include "masters/LinkLists.h"
#include "masters/PartyAccounts.h"
#include "masters/PartyWidgets.h"
#include "core/ui/NamedControls.h"
#include "masters/WindowStart.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

using namespace DistributorRows;

frmDistributor::frmDistributor(QWidget* parent)
    : CatalogueWindow(parent, QStringLiteral("frmDistributor"), kTitle) {

    // Search strip.
    auto* Label2 = new QLabel(QStringLiteral("Search"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    cboSearch = new QComboBox(this);
    cboSearch->setObjectName(QStringLiteral("cboSearch"));
    cboSearch->addItems({QStringLiteral("All"), QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("City"),
                         QStringLiteral("State"), QStringLiteral("Phone"), QStringLiteral("License"),
                         QStringLiteral("Mobile")});
    cboSearch->setToolTip(QStringLiteral("Select the search option"));
    auto* Label1 = new QLabel(QStringLiteral("Search for"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setToolTip(QStringLiteral("Enter the search text to be searched"));
    txtSearch->setMaxLength(50);
    cmdSearch = namedButton(this, "cmdSearch", QStringLiteral("Sea&rch"),
                            QStringLiteral("Search on selected criteria (ALT + R)"));

    // The supplier's fields.
    fraAll = new QGroupBox(this);
    fraAll->setObjectName(QStringLiteral("fraAll"));
    TxtCode = namedLineEdit(this, "TxtCode", 8, QStringLiteral("Enter distributor code"));
    txtname = namedLineEdit(this, "txtname", 50, QStringLiteral("Enter distributor name"));
    txtAddress = namedLineEdit(this, "txtAddress", 50, QStringLiteral("Enter address"));
    txtCity = namedLineEdit(this, "txtCity", 20, QStringLiteral("Enter city"));
    txtState = namedLineEdit(this, "txtState", 20, QStringLiteral("Enter State"));
    txtPin = namedLineEdit(this, "txtPin", 10, QStringLiteral("Enter PIN"));
    txtPhone = namedLineEdit(this, "txtPhone", 15, QStringLiteral("Enter phone No."));
    txtEmail = namedLineEdit(this, "txtEmail", 30, QStringLiteral("Enter Email"));
    txtFax = namedLineEdit(this, "txtFax", 15, QStringLiteral("Enter fax"));
    txtMobile = namedLineEdit(this, "txtMobile", 20, QStringLiteral("Enter Mobile"));
    txtLicence = namedLineEdit(this, "txtLicence", 20, QStringLiteral("Enter Licence"));
    bcManf = new BCombo(fraAll);
    bcManf->setObjectName(QStringLiteral("bcManf"));
    Cmdadd = new QPushButton(QStringLiteral("&Add"), fraAll);
    Cmdadd->setObjectName(QStringLiteral("Cmdadd"));
    CmdRemove = new QPushButton(QStringLiteral("Re&move"), fraAll);
    CmdRemove->setObjectName(QStringLiteral("CmdRemove"));
    lstManf = new QListWidget(fraAll);
    lstManf->setObjectName(QStringLiteral("lstManf"));
    lstManfCode = new QListWidget(fraAll);
    lstManfCode->setObjectName(QStringLiteral("lstManfCode"));
    lstManfCode->hide();
    lstManfCode->setFocusPolicy(Qt::NoFocus);
    auto* fields = new QFormLayout(fraAll);
    const QList<QPair<const char*, QLineEdit*>> rows = {
        {"* Code:", TxtCode},   {"* Name:", txtname},  {"Address:", txtAddress}, {"City:", txtCity},
        {"State:", txtState},   {"Pin:", txtPin},      {"Phone:", txtPhone},     {"Email:", txtEmail},
        {"Fax:", txtFax},       {"Mobile:", txtMobile}, {"License:", txtLicence}};
    for (const auto& [label, field] : rows) {
        field->setParent(fraAll);
        fields->addRow(QString::fromLatin1(label), field);
    }
    auto* pick = new QHBoxLayout;
    pick->addWidget(bcManf, 1);
    pick->addWidget(Cmdadd);
    fields->addRow(pick);
    auto* lblManuCaption = new QLabel(QStringLiteral("Distributor of:"), fraAll);
    lblManuCaption->setObjectName(QStringLiteral("lblManuCaption"));
    auto* links = new QHBoxLayout;
    links->addWidget(lstManf, 1);
    links->addWidget(CmdRemove);
    fields->addRow(lblManuCaption, links);

    // The ledger.
    fraAccounts = new QGroupBox(QStringLiteral("Accounts"), this);
    fraAccounts->setObjectName(QStringLiteral("fraAccounts"));
    txtLCode = namedLineEdit(this, "txtLCode", 8, QString());
    txtLName = namedLineEdit(this, "txtLName", 50, QString());
    txtLCode->setParent(fraAccounts);
    txtLName->setParent(fraAccounts);
    bcPartyAcc = new BCombo(fraAccounts);
    bcPartyAcc->setObjectName(QStringLiteral("bcPartyAcc"));
    auto* ledger = new QFormLayout(fraAccounts);
    ledger->addRow(QString(), txtLCode);
    auto* lblLName = new QLabel(QStringLiteral("* Name:"), fraAccounts);
    lblLName->setObjectName(QStringLiteral("lblLName"));
    ledger->addRow(lblLName, txtLName);
    auto* lblUnderCreditor = new QLabel(QStringLiteral("* Under Creditor:"), fraAccounts);
    lblUnderCreditor->setObjectName(QStringLiteral("lblUnderCreditor"));
    ledger->addRow(lblUnderCreditor, bcPartyAcc);

    dgGrid = PartyWidgets::rowList(this, "dgGrid", captions());
    lblTotCount = new QLabel(QStringLiteral("Count"), this);
    lblTotCount->setObjectName(QStringLiteral("lblTotCount"));

    std::tie(CmdSave, cmdedit, CmdDelete, CmdClear, cmdclose) =
        catalogueButtons(this, QStringLiteral("Edit data (Alt + E)"), QStringLiteral("Delete data (Alt+ D)"),
                         QStringLiteral("Close Distributor Master (Alt+L)"));

    auto* search = new QHBoxLayout;
    search->addWidget(Label2);
    search->addWidget(cboSearch);
    search->addWidget(Label1);
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);
    auto* left = new QVBoxLayout;
    left->addWidget(fraAll);
    left->addWidget(fraAccounts);
    left->addWidget(lblTotCount);
    auto* buttons = catalogueButtonRow(CmdSave, cmdedit, CmdDelete, CmdClear, cmdclose);
    auto* right = new QVBoxLayout;
    right->addWidget(dgGrid, 1);
    right->addLayout(buttons);
    layOutCatalogue(this, search, left, right);

    // Tab order: the fields, the links, the ledger, the buttons, the search strip, the grid.
    QList<QWidget*> order = {TxtCode, txtname, txtAddress, txtCity, txtState, txtPin, txtPhone, txtEmail, txtFax,
                             txtMobile, txtLicence, bcManf, Cmdadd, CmdRemove, lstManf, txtLCode, txtLName, bcPartyAcc,
                             CmdSave, cmdedit, CmdDelete, CmdClear, cmdclose, cboSearch, txtSearch, cmdSearch, dgGrid};
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    // What cannot be typed: the apostrophe in the supplier's boxes, the
    // backslash in the code, digits in the city and state.
    for (QLineEdit* b : {TxtCode, txtname, txtAddress, txtCity, txtState, txtPin, txtPhone, txtEmail, txtFax, txtMobile,
                         txtLicence, txtLName, txtSearch})
        PartyWidgets::dropTyped(b, QStringLiteral("'"));
    PartyWidgets::dropTyped(TxtCode, QStringLiteral("\\"));
    PartyWidgets::dropTyped(txtCity, QString(), true);
    PartyWidgets::dropTyped(txtState, QString(), true);

    wireButtons(CmdSave, cmdedit, CmdDelete, CmdClear, cmdclose, cmdSearch);
    connect(Cmdadd, &QPushButton::clicked, this, &frmDistributor::Cmdadd_Click);
    connect(CmdRemove, &QPushButton::clicked, this, &frmDistributor::CmdRemove_Click);
    connect(cboSearch, &QComboBox::activated, this, [this] { cboSearch_Click(); });
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { txtSearch_Change(); });
    connect(txtname, &QLineEdit::textChanged, this, [this] { txtname_Change(); });
    // The ledger name offered from the distributor's name is selected on entry,
    // however the box is entered: a name typed there replaces it, never doubles it.
    connect(ControlEvents::of(txtLName), &ControlEvents::GotFocus, txtLName, [this] {
        QTimer::singleShot(0, txtLName, [box = QPointer<QLineEdit>(txtLName)] {
            if (box && box->hasFocus()) box->selectAll();
        });
    });
    connect(TxtCode, &QLineEdit::editingFinished, this, [this] { TxtCode_Validate(); });
    connect(lstManf, &QListWidget::currentRowChanged, this, [this] { updateRemove(); });
    connect(bcManf, &BCombo::Click, this, [this] { Cmdadd->setEnabled(bcManf->ListIndex() >= 0); });
    connect(bcManf, &BCombo::Validate, this, [this](bool&) {
        resolveManf();
        if (bcManf->ListIndex() < 0) Cmdadd->setEnabled(false);
    });
    connect(bcManf, &BCombo::KeyPress, this, [this](int& key) {
        if (key == '\'') key = 0;
        if (key != KeyCodes::vbKeyReturn) return;
        key = 0;
        resolveManf();
        if (bcManf->ListIndex() < 0) sbSendTab();
        else Cmdadd_Click();
    });
    connect(bcPartyAcc, &BCombo::KeyDown, this, [](int& key, int&) {
        if (key == KeyCodes::vbKeyReturn) {
            key = 0;
            sbSendTab();
        }
    });
    PartyWidgets::showPickedRows(
        this, dgGrid, filling_, [this](int column) { setSortContext(column); }, [this] { sbShowGridRow(); });
    connect(dgGrid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (cmdedit->isEnabled()) cmdedit_Click();
    });
}

void frmDistributor::Form_Load() {
    if (!firstLoad()) return;
    // Opened outside the menu (the purchase window's supplier button), the
    // window still acts under the Distributor command's rights.
    startCatalogueWindow(this, kMenuId, [this](int& code, int shift) { onKey(code, shift); });
    sbFillGroupList();
    blnActivated = false;
    cboSearch->setCurrentIndex(All);
    cboSearch_Click();
    sbClear();
    if (gBlnManufacturer) {
        sbFillManfList();
    } else {
        bcManf->Clear();
        for (QWidget* w : {static_cast<QWidget*>(bcManf), static_cast<QWidget*>(lstManf), static_cast<QWidget*>(lstManfCode)})
            w->setEnabled(false);
    }
    sbShowCount();
    blnActivated = true;
}

void frmDistributor::onKey(int& code, int shift) {
    if (code == KeyCodes::vbKeyReturn) {
        QWidget* focus = focusWidget();
        if (focus == txtLicence) {
            code = 0;
            for (QWidget* next : {static_cast<QWidget*>(bcManf), static_cast<QWidget*>(txtLName),
                                  static_cast<QWidget*>(bcPartyAcc)})
                if (next->isEnabled()) {
                    next->setFocus();
                    return;
                }
            sbSendTab();
            return;
        }
        const QList<QWidget*> moving = {TxtCode,  txtname, txtAddress, txtCity,  txtState, txtPin,   txtPhone,
                                        txtEmail, txtMobile, txtFax,   txtLName, lstManf,  cboSearch, txtSearch};
        if (moving.contains(focus)) {
            code = 0;
            if (focus == TxtCode) {
                TxtCode_Validate();
                // A stored supplier is shown with the focus on Edit.
                if (!blnNew) return;
            }
            sbSendTab();
            return;
        }
    }
    sbKeyNavigate(code, this, shift);
}

void frmDistributor::setSortContext(int column) {
    ShellHooks::gSortColumn = sortColumn(column);
    ShellHooks::gSortFrom = listSource();
    ShellHooks::gSortFields = listColumns();
    ShellHooks::gSortGrid = [w = QPointer<frmDistributor>(this)](const DataTable& rows) {
        if (!w) return;
        w->filling_ = true;
        PartyWidgets::fillTable(w->dgGrid, rows);
        w->filling_ = false;
    };
}

void frmDistributor::sbFillGroupList() {
    try {
        const auto groups = creditorGroups(gConn);
        bcPartyAcc->Clear();
        for (const auto& [code, name] : groups) {
            bcPartyAcc->AddItem(name);
            bcPartyAcc->setItemText(bcPartyAcc->NewIndex(), QString::number(code));
        }
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmDistributor::sbFillManfList() {
    try {
        const auto manfs = allManufacturers(gConn);
        bcManf->Clear();
        for (const auto& [code, name] : manfs) {
            bcManf->AddItem(name);
            bcManf->setItemText(bcManf->NewIndex(), code);
        }
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmDistributor::sbShowCount() {
    try {
        lblTotCount->setText(QStringLiteral("Total %1 Distributors.").arg(count(gConn)));
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmDistributor::sbClearFields() {
    for (QLineEdit* b : {TxtCode, txtname, txtAddress, txtCity, txtState, txtPin, txtPhone, txtEmail, txtMobile, txtFax,
                         txtLicence, txtLCode, txtLName})
        b->clear();
    bcManf->setListIndex(-1);
    bcPartyAcc->setListIndex(-1);
}

void frmDistributor::sbUnlockFields() {
    fraAll->setEnabled(true);
    fraAccounts->setEnabled(true);
    bcPartyAcc->setEnabled(true);
    lstManf->setEnabled(gBlnManufacturer);
    bcManf->setEnabled(gBlnManufacturer);
}

void frmDistributor::sbLockFields() {
    for (QWidget* w : {static_cast<QWidget*>(fraAll), static_cast<QWidget*>(fraAccounts), static_cast<QWidget*>(lstManf),
                       static_cast<QWidget*>(bcManf), static_cast<QWidget*>(bcPartyAcc)})
        w->setEnabled(false);
}

void frmDistributor::sbClear() {
    sbShowCount();
    cmdSearch->setEnabled(false);
    strOldName.clear();
    sbUnlockFields();
    for (QLineEdit* b : {TxtCode, txtname, txtLCode, txtLName, txtAddress, txtCity, txtState, txtPin, txtPhone, txtEmail,
                         txtMobile, txtFax, txtLicence})
        b->clear();
    lstManf->clear();
    lstManfCode->clear();
    lstManf->setVisible(true);
    Cmdadd->setEnabled(true);
    Cmdadd->setVisible(true);
    CmdRemove->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(bcManf), static_cast<QWidget*>(lstManf), static_cast<QWidget*>(lstManfCode)})
        w->setEnabled(gBlnManufacturer);
    TxtCode->setEnabled(true);
    txtLCode->setEnabled(true);
    CmdSave->setEnabled(true);
    cmdedit->setEnabled(false);
    CmdDelete->setEnabled(false);
    blnNew = true;
    bcManf->setListIndex(-1);
    bcPartyAcc->setListIndex(-1);
    try {
        sbNextLedCode();
        GiveParam(gConn, TxtCode, kCounter);
    } catch (const std::exception& e) {
        message(errorText(e));
    }
    if (TxtCode->isEnabled() && TxtCode->isVisible()) TxtCode->setFocus();
}

void frmDistributor::sbNextLedCode() { txtLCode->setText(GiveNextLedCode(gConn)); }

void frmDistributor::txtname_Change() {
    txtLName->setText(txtname->text().trimmed());
    if (bcPartyAcc->ListIndex() < 0) bcPartyAcc->setListIndex(bcPartyAcc->ItemTextIndex(QString::number(kCreditors)));
}

void frmDistributor::sbShowDistributor(const QVariantList& row) {
    sbClearFields();
    if (blnSearching) return;
    const auto text = [&row](int c) { return row.value(c).isNull() ? QString() : row.value(c).toString().trimmed(); };
    TxtCode->setText(row.value(0).toString());
    // The ledger's own group, so that an edit keeps the ledger where it is.
    const int group = bcPartyAcc->ItemTextIndex(row.value(13).toString());
    if (group >= 0) bcPartyAcc->setListIndex(group);
    txtname->setText(row.value(1).toString());
    QList<QLineEdit*> details = {txtAddress, txtCity, txtState, txtPin, txtPhone, txtEmail, txtMobile, txtFax, txtLicence};
    for (int i = 0; i < details.size(); ++i) details[i]->setText(text(3 + i));
    txtLCode->setText(text(2));
    txtLName->setText(text(12));
    sbLockFields();
    cmdedit->setEnabled(true);
    CmdDelete->setEnabled(true);
    TxtCode->setEnabled(false);
    CmdSave->setEnabled(false);
    blnNew = false;
    sbLoadLinks(TxtCode->text());
}

void frmDistributor::sbLoadLinks(const QString& code) {
    lstManf->clear();
    lstManfCode->clear();
    try {
        for (const auto& [manf, name] : manufacturers(gConn, code)) {
            lstManf->addItem(name.trimmed());
            lstManfCode->addItem(manf.trimmed());
        }
    } catch (const std::exception& e) {
        message(errorText(e));
    }
    updateRemove();
}

void frmDistributor::sbShowGridRow() {
    blnNew = false;
    const int r = dgGrid->currentRow();
    const QString code = r >= 0 && dgGrid->item(r, 0) ? dgGrid->item(r, 0)->text() : QString();
    try {
        if (code.isEmpty()) {
            const DataTable rows = list(gConn, All, QString());
            if (rows.rowCount() > 0) {
                QVariantList row;
                for (int c = 0; c < rows.columnCount(); ++c) row << rows.value(0, c);
                sbShowDistributor(row);
            }
            return;
        }
        if (const auto row = DistributorRows::find(gConn, code)) sbShowDistributor(*row);
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmDistributor::TxtCode_Validate() {
    if (!TxtCode->isEnabled() || !blnNew) return;
    TxtCode->setText(TxtCode->text().trimmed().toUpper());
    const QString code = TxtCode->text();
    if (code.isEmpty()) return;
    cmdedit->setEnabled(false);
    try {
        const auto row = DistributorRows::find(gConn, code);
        if (!row) {
            sbUnlockFields();
            return;
        }
        const QVariantList& v = *row;
        const auto set = [&v](QLineEdit* b, int c) {
            if (!v.value(c).isNull()) b->setText(v.value(c).toString());
        };
        set(TxtCode, 0);
        const int group = bcPartyAcc->ItemTextIndex(v.value(13).toString());
        if (group >= 0) bcPartyAcc->setListIndex(group);
        set(txtname, 1);
        set(txtLCode, 2);
        QList<QLineEdit*> details = {txtAddress, txtCity, txtState, txtPin, txtPhone, txtEmail, txtMobile, txtFax, txtLicence};
        for (int i = 0; i < details.size(); ++i) set(details[i], 3 + i);
        blnNew = false;
        cmdedit->setEnabled(true);
        sbLoadLinks(code);
        strOldName.clear();
        sbLockFields();
        CmdSave->setEnabled(false);
        CmdDelete->setEnabled(true);
        cmdedit->setFocus();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Critical, kTitle, this);
    }
}

void frmDistributor::cboSearch_Click() {
    txtSearch->clear();
    if (cboSearch->currentIndex() == All) {
        sbFillGrid(All, QString());
        txtSearch->setEnabled(false);
    } else {
        txtSearch->setEnabled(true);
    }
    cmdSearch->setEnabled(false);
}

void frmDistributor::txtSearch_Change() {
    cmdSearch->setEnabled(!(txtSearch->text().trimmed().isEmpty() && cboSearch->currentIndex() != All));
}

void frmDistributor::cmdSearch_Click() {
    const QString text = txtSearch->text().trimmed();
    if (text.isEmpty() && txtSearch->isEnabled()) {
        message(QStringLiteral("Enter valid search item"));
        txtSearch->setFocus();
        return;
    }
    if (cboSearch->currentIndex() < 0) return;
    blnSearching = true;
    sbFillGrid(cboSearch->currentIndex(), text);
    blnSearching = false;
}

void frmDistributor::sbFillGrid(int option, const QString& text) {
    DataTable rows;
    try {
        rows = list(gConn, option, text);
    } catch (const std::exception& e) {
        message(errorText(e));
        return;
    }
    filling_ = true;
    PartyWidgets::fillTable(dgGrid, rows);
    filling_ = false;
    if (rows.rowCount() == 0) {
        if (blnActivated && cboSearch->currentIndex() != All) {
            message(QStringLiteral("No records"));
            cboSearch->setCurrentIndex(All);
            cboSearch_Click();
        }
        clearAction();
        if (txtSearch->isEnabled() && txtSearch->isVisible()) txtSearch->setFocus();
        return;
    }
    // Listing rows shows none of them: the fields keep their mode until a row
    // is picked, so a new supplier being typed is still saved as new.
    filling_ = true;
    dgGrid->setCurrentCell(0, 0);
    filling_ = false;
    // A search fills only the grid; the fields stay empty until a row is picked.
    if (blnSearching) sbClearFields();
    if (option != All || (dgGrid->isEnabled() && dgGrid->isVisible())) cmdedit->setEnabled(true);
    if (dgGrid->isVisible()) dgGrid->setFocus();
}

void frmDistributor::resolveManf() {
    if (bcManf->ListIndex() < 0) bcManf->setListIndex(bcManf->ListTextIndex(bcManf->Text().trimmed()));
}

void frmDistributor::Cmdadd_Click() {
    resolveManf();
    const int index = bcManf->ListIndex();
    if (index < 0) {
        Cmdadd->setEnabled(false);
        return;
    }
    if (!LinkLists::addPicked(*lstManf, *lstManfCode, *bcManf, index)) {
        message(QStringLiteral("Invalid distributor name"), MsgBox::OkOnly | MsgBox::Exclamation);
        return;
    }
    bcManf->setFocus();
}

void frmDistributor::CmdRemove_Click() {
    LinkLists::removeCurrent(*lstManf, *lstManfCode);
    updateRemove();
}

void frmDistributor::updateRemove() { CmdRemove->setEnabled(lstManf->currentRow() >= 0); }

void frmDistributor::editEntry() {
    strOldName = txtname->text();
    sbUnlockFields();
    CmdDelete->setEnabled(false);
    CmdSave->setEnabled(true);
    cmdedit->setEnabled(false);
    blnNew = false;
    for (QWidget* w : {static_cast<QWidget*>(Cmdadd), static_cast<QWidget*>(lstManf), static_cast<QWidget*>(bcManf)})
        w->setEnabled(true);
    updateRemove();
    TxtCode->setEnabled(false);
    txtLCode->setEnabled(false);
    txtname->setFocus();
}

void frmDistributor::clearAction() {
    // Back to "All": the grid lists every supplier again.
    if (cboSearch->currentIndex() != All) {
        cboSearch->setCurrentIndex(All);
        cboSearch_Click();
    }
    sbClear();
}

void frmDistributor::saveEntry() {
    DistributorEntry e;
    e.code = TxtCode->text().trimmed();
    e.name = txtname->text().trimmed();
    e.ledCode = txtLCode->text().trimmed();
    e.ledName = txtLName->text().trimmed();
    const auto fail = [this](const QString& text, QWidget* focus) {
        message(text);
        if (focus && focus->isEnabled()) focus->setFocus();
    };
    if (e.code.isEmpty()) return fail(QStringLiteral("Code is a Mandatory Field, Please fill it"), TxtCode);
    if (e.name.isEmpty()) return fail(QStringLiteral("Name is a Mandatory Field, Please fill it"), txtname);
    if (e.ledName.isEmpty()) return fail(QStringLiteral("Name is a Mandatory Field, Please fill it"), txtLName);
    if (bcPartyAcc->ListIndex() < 0) bcPartyAcc->setListIndex(bcPartyAcc->ListTextIndex(bcPartyAcc->Text()));
    if (bcPartyAcc->ListIndex() < 0) return fail(QStringLiteral("Party account is not selected"), bcPartyAcc);
    const QString email = txtEmail->text().trimmed();
    if (!email.isEmpty() && !ChkEmail(email)) return fail(QStringLiteral("Invalid Mail Id."), txtEmail);
    const int chosen = bcPartyAcc->ListTextIndex(bcPartyAcc->Text());
    e.groupCode = bcPartyAcc->ItemText(chosen >= 0 ? chosen : bcPartyAcc->ListIndex()).toInt();
    e.address = txtAddress->text().trimmed();
    e.city = txtCity->text().trimmed();
    e.state = txtState->text().trimmed();
    e.pin = txtPin->text().trimmed();
    e.phone = txtPhone->text().trimmed();
    e.email = email;
    e.mobile = txtMobile->text().trimmed();
    e.fax = txtFax->text().trimmed();
    e.licence = txtLicence->text().trimmed();
    e.manfCodes = LinkLists::codes(*lstManfCode);

    const DistributorResult r = save(gConn, e, blnNew, strOldName);
    if (!r.outcome.show(this, kTitle)) {
        switch (r.focus) {
        case DistributorResult::Code:
            if (TxtCode->isEnabled()) TxtCode->setFocus();
            break;
        case DistributorResult::Name:
            if (txtname->isEnabled()) txtname->setFocus();
            break;
        case DistributorResult::LedgerCode: txtLName->setFocus(); break;
        case DistributorResult::LedgerName:
            txtLName->clear();
            txtLName->setFocus();
            break;
        case DistributorResult::None: break;
        }
        return;
    }
    sbFillGrid(All, QString());
    sbClear();
    sbShowCount();
}

void frmDistributor::deleteEntry() {
    const QString code = TxtCode->text().trimmed();
    const QString ledCode = txtLCode->text().trimmed();
    if (code.isEmpty()) return;
    try {
        if (PartyAccounts::ledgerInUse(gConn, ledCode)) {
            message(QStringLiteral("Distributor with reference can't delete"));
            return;
        }
    } catch (const std::exception& e) {
        // A check that fails never counts as "not in use".
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Critical, kTitle, this);
        return;
    }
    if (MsgBox::show(QStringLiteral("Do you want to Delete the Distributor '%1'").arg(txtname->text().trimmed()),
                     MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2, kTitle, this) != MsgBox::Yes)
        return;
    if (!remove(gConn, code, ledCode).outcome.show(this, kTitle)) return;
    sbFillGrid(All, QString());
    sbClear();
}
