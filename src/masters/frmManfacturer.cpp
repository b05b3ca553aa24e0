#include "masters/frmManfacturer.h"
#include "masters/LedgerStore.h"
#include "masters/LinkLists.h"
#include "platform/ProductName.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/MsgBox.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace {

struct Field {
    const char* name;
    const char* label;
    const char* tip;
    int max;
};

// In tab order; the grid and the saved row take them in the order of the columns.
const Field kFields[] = {
    {"txtAddress", "Address:", "Enter address", 200},
    {"txtCity", "City:", "Enter city", 20},
    {"txtState", "State:", "Enter state", 20},
    {"txtPin", "Postal Code:", "Enter postal code", 7},
    {"txtFax", "Fax:", "Enter fax", 15},
    {"txtPhone", "Phone:", "Enter phone No.", 15},
    {"txtMobile", "Mobile:", "Enter mobile", 20},
    {"txtEmail", "Email:", "Enter Email", 30},
};

const QStringList kColumns = {QStringLiteral("Address"), QStringLiteral("City"),   QStringLiteral("State"),
                              QStringLiteral("PinCode"), QStringLiteral("Phone"),  QStringLiteral("Mobile"),
                              QStringLiteral("Fax"),     QStringLiteral("Email")};

MasterLook manufacturerLook() {
    MasterLook l;
    l.codeLabel = QStringLiteral("* Code:");
    l.codeTip = QStringLiteral("Enter manufacturer code");
    l.codeMax = 8;
    l.nameLabel = QStringLiteral("* Name:");
    l.nameTip = QStringLiteral("Enter manufacturer name");
    l.nameMax = 50;
    l.searchItems = {QStringLiteral("All Manufacturers"), QStringLiteral("Code"),  QStringLiteral("Name"),
                     QStringLiteral("Address"),           QStringLiteral("City"),  QStringLiteral("State"),
                     QStringLiteral("Distributor")};
    l.gridCaptions = {QStringLiteral("Code"),    QStringLiteral("Name"),  QStringLiteral("Address"),
                      QStringLiteral("City"),    QStringLiteral("State"), QStringLiteral("PinCode"),
                      QStringLiteral("Phone"),   QStringLiteral("Mobile"), QStringLiteral("Fax"),
                      QStringLiteral("Email")};
    l.closeTip = QStringLiteral("Close Manufacturer Master (Alt+L)");
    l.countNoun = QStringLiteral("Manufacturers.");
    l.enterCode = QStringLiteral("Please enter the Manufacturer Code");
    l.enterName = QStringLiteral("Please enter the Manufacturer Name");
    l.noCriteria = QStringLiteral("Please enter the search criteria");
    l.deleteQuestion = QStringLiteral("Do you want to Delete the Manufacturer '%1' ?");
    l.searchTip = QStringLiteral("Search on selected criteria (ALT + R)");
    l.searchForLabel = QStringLiteral("Search for");
    l.deleteStyle = MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2;
    l.inUseIcon = MsgBox::Exclamation;
    l.noRecordsTitle = kProductName;
    l.enterSearches = true;
    l.foundRows = MasterLook::FoundRows::FirstShown;
    l.typedCodeFocusesEdit = true;
    return l;
}

}  // namespace

MasterTable frmManfacturer::manufacturerTable() {
    MasterTable t;
    t.table = QStringLiteral("Manufacturer");
    t.codeColumn = QStringLiteral("ManfCode");
    t.nameColumn = QStringLiteral("ManfName");
    t.extraColumns = kColumns;
    t.counter = QStringLiteral("ManfCode");
    t.namers = MasterNamers::kManufacturer;
    t.upperCode = true;
    t.prefixSearchColumns = {QStringLiteral("Address"), QStringLiteral("City"), QStringLiteral("State")};
    t.linkTable = QStringLiteral("ManuDist");
    t.linkColumn = QStringLiteral("DistCode");
    t.linkedTable = QStringLiteral("Distributor");
    t.linkedNameColumn = QStringLiteral("DistName");
    t.title = QStringLiteral("Manufacturer");
    t.codeExists = QStringLiteral("Manufacturer already exists");
    t.nameExists = QStringLiteral("Manufacturer already exists");
    t.nameExistsOnEdit = QStringLiteral("Manufacturer name already exists");
    t.inUse = QStringLiteral("Can't Delete. Data is in use.");
    t.inUseTitle = QStringLiteral("Delete Fa");
    return t;
}

frmManfacturer::frmManfacturer(QWidget* parent) : frmMaster(manufacturerTable(), manufacturerLook(), parent) {
    setObjectName(QStringLiteral("frmManfacturer"));
    // The distributors are read again each time the window becomes the active one.
    whenActivated(this, [this] { sbFillDistList(); });
    dgDoct->setObjectName(QStringLiteral("dgMft"));
    QWidget* previous = txtname;
    for (const Field& f : kFields) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(f.name));
        box->setToolTip(QString::fromLatin1(f.tip));
        box->setMaxLength(f.max);
        addEntryRow(QString::fromLatin1(f.label), box);
        setTabOrder(previous, box);
        previous = box;
    }
    // The extra columns' order: address, city, state, pin, phone, mobile, fax, email.
    QList<QWidget*> fields;
    for (const char* name : {"txtAddress", "txtCity", "txtState", "txtPin", "txtPhone", "txtMobile", "txtFax", "txtEmail"})
        fields << findChild<QLineEdit*>(QString::fromLatin1(name));
    setExtraFields(fields);
    txtEmail = findChild<QLineEdit*>(QStringLiteral("txtEmail"));

    auto* frame = new QGroupBox(QStringLiteral("Distributors"), this);
    frame->setObjectName(QStringLiteral("Frame3"));
    bcDist = new BCombo(frame);
    bcDist->setObjectName(QStringLiteral("bcDist"));
    bcDist->SetFont(QStringLiteral("Arial"), 9);
    Cmdadd = new QPushButton(QStringLiteral("&Add"), frame);
    Cmdadd->setObjectName(QStringLiteral("Cmdadd"));
    lstDist = new QListWidget(frame);
    lstDist->setObjectName(QStringLiteral("lstDist"));
    lstDistCode = new QListWidget(frame);
    lstDistCode->setObjectName(QStringLiteral("lstDistCode"));
    lstDistCode->hide();
    CmdRemove = new QPushButton(QStringLiteral("Re&move"), frame);
    CmdRemove->setObjectName(QStringLiteral("CmdRemove"));
    auto* pick = new QHBoxLayout;
    pick->addWidget(bcDist, 1);
    pick->addWidget(Cmdadd);
    auto* list = new QHBoxLayout;
    list->addWidget(lstDist, 1);
    list->addWidget(CmdRemove);
    auto* box = new QVBoxLayout(frame);
    box->addLayout(pick);
    box->addLayout(list);
    addEntryWidget(frame);
    setTabOrder(previous, bcDist);
    setTabOrder(bcDist, Cmdadd);
    setTabOrder(Cmdadd, lstDist);
    setTabOrder(lstDist, CmdRemove);
    setTabOrder(CmdRemove, CmdSave);

    connect(Cmdadd, &QPushButton::clicked, this, &frmManfacturer::Cmdadd_Click);
    connect(CmdRemove, &QPushButton::clicked, this, &frmManfacturer::CmdRemove_Click);
    connect(bcDist, &BCombo::Click, this, [this] { Cmdadd->setEnabled(bcDist->ListIndex() >= 0); });
    connect(bcDist, &BCombo::Validate, this, [this](bool&) {
        resolveDist();
        if (bcDist->ListIndex() < 0) Cmdadd->setEnabled(false);
    });
    connect(bcDist, &BCombo::KeyPress, this, [this](int& key) {
        if (key == '\'') key = 0;
        if (key == 13) {
            key = 0;
            Cmdadd_Click();
        }
    });
    connect(lstDist, &QListWidget::currentRowChanged, this, [this] { updateRemove(); });
    // Entering the search text selects it whole: what is typed replaces it.
    connect(ControlEvents::of(txtSearch), &ControlEvents::GotFocus, txtSearch, [this] {
        QTimer::singleShot(0, txtSearch, [box = QPointer<QLineEdit>(txtSearch)] {
            if (box && box->hasFocus()) box->selectAll();
        });
    });
    connect(txtEmail, &QLineEdit::editingFinished, this, [this] {
        if (!txtEmail->isEnabled()) return;
        const int rule = LedgerStore::fnCheckMail(txtEmail->text());
        if (rule == 0) return;
        MsgBox::show(LedgerStore::mailMessage(rule), MsgBox::OkOnly | MsgBox::Exclamation, QStringLiteral("Invalid Email-Id"), this);
        txtEmail->setFocus();
    });
}

void frmManfacturer::sbFillDistList() {
    bcDist->Clear();
    if (!gConn.isOpen()) return;
    try {
        const Recordset rs = gConn.openRecordset(QStringLiteral("SELECT DistCode, DistName FROM Distributor ORDER BY DistName"));
        for (Recordset r = rs; !r.eof(); r.moveNext()) {
            bcDist->AddItem(r.text(QStringLiteral("DistName")));
            bcDist->setItemText(bcDist->NewIndex(), r.text(QStringLiteral("DistCode")));
        }
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Critical, QStringLiteral("Distributor"), this);
    }
}

void frmManfacturer::resolveDist() {
    if (bcDist->ListIndex() < 0) bcDist->setListIndex(bcDist->ListTextIndex(bcDist->Text().trimmed()));
}

void frmManfacturer::Cmdadd_Click() {
    resolveDist();
    const int index = bcDist->ListIndex();
    if (index < 0) {
        Cmdadd->setEnabled(false);
        return;
    }
    if (!LinkLists::addPicked(*lstDist, *lstDistCode, *bcDist, index)) {
        MsgBox::show(QStringLiteral("Invalid distributor name"), MsgBox::OkOnly | MsgBox::Exclamation,
                     QStringLiteral("Distributor ?"), this);
        return;
    }
    bcDist->setFocus();
}

void frmManfacturer::CmdRemove_Click() {
    LinkLists::removeCurrent(*lstDist, *lstDistCode);
    updateRemove();
}

void frmManfacturer::updateRemove() { CmdRemove->setEnabled(lstDist->isEnabled() && lstDist->currentRow() >= 0); }

void frmManfacturer::showExtra(const QVariantList& values) {
    frmMaster::showExtra(values);
    lstDist->clear();
    lstDistCode->clear();
    try {
        for (const MasterLink& link : MasterRows::links(gConn, table(), TxtCode->text())) {
            lstDist->addItem(link.name);
            lstDistCode->addItem(link.code);
        }
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Critical, QStringLiteral("Can't Load"), this);
    }
    updateRemove();
}

void frmManfacturer::setExtraEnabled(bool enabled) {
    frmMaster::setExtraEnabled(enabled);
    bcDist->setEnabled(enabled);
    lstDist->setEnabled(enabled);
    Cmdadd->setEnabled(false);
    CmdRemove->setEnabled(false);
}

void frmManfacturer::clearExtra() {
    frmMaster::clearExtra();
    bcDist->setListIndex(-1);
    bcDist->setText(QString());
    lstDist->clear();
    lstDistCode->clear();
}

QStringList frmManfacturer::linkCodes() const { return LinkLists::codes(*lstDistCode); }

void frmManfacturer::afterClear() { txtname->setFocus(); }
