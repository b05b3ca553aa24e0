#include "masters/frmProductBatch.h"

#include "core/books/CodeCounters.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/stock/ChemComb.h"
#include "core/stock/TaxLookups.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/ListFilling.h"
#include "masters/BatchGrid.h"
#include "masters/ProductBatchSearch.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Product & Batch");

// Slab pickers of one side, in taxPickers order, with the tax code of their slabs
// (-1: a basis list, not slabs).
const char* const kSalesNames[10] = {"bcSalesTax1",      "bcSalesTax2",   "bcSalesTax3",      "bcSalesVat",
                                     "bcSalesDiscount",  "bcSalesSurcharge", "bcSalesAbatment", "bcSalesVatOn",
                                     "BcSalesCess",      "BcSalesCessOn"};
const char* const kPurNames[10] = {"bcPurTax1",     "bcPurTax2",       "bcPurTax3",     "bcPurVat",
                                   "bcPurDiscount", "bcPurSurcharge",  "bcPurAbatment", "bcPurVatOn",
                                   "BcPurchaseCess", "BcPurchaseCessOn"};
const int kTaxCodes[10] = {0, 1, 2, 6, 3, 4, 5, -1, 7, -1};
enum { VatOnPicker = 7, CessOnPicker = 9 };

QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

BCombo* picker(QWidget* parent, const char* name) {
    auto* b = new BCombo(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QString codeOf(const BCombo* b) { return b->ListIndex() >= 0 ? b->ItemText(b->ListIndex()) : QString(); }
int slabOf(const BCombo* b) { return b->ListIndex() >= 0 ? b->ItemText(b->ListIndex()).toInt() : -1; }

void choose(BCombo* b, const QString& code) { b->setListIndex(code.isEmpty() ? -1 : b->ItemTextIndex(code)); }

}  // namespace

frmProductBatch::frmProductBatch(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmProductBatch"));
    setWindowTitle(kCaption);
    RightsHook::actUnder(this, kMenuId);

    auto* outer = new QVBoxLayout(this);
    auto* searchBar = new QHBoxLayout;
    cboSearch = new QComboBox(this);
    cboSearch->setObjectName(QStringLiteral("cboSearch"));
    cboSearch->addItems(ProductBatchSearch::optionNames());
    cboSearch->setToolTip(QStringLiteral("Select the search option"));
    txtSearch = lineEdit(this, "txtSearch", 50);
    txtSearch->setToolTip(QStringLiteral("Enter the search text to be searched"));
    txtSearch->installEventFilter(this);
    cmdSearch = button(this, "cmdSearch", "Sea&rch");
    cmdSearch->setToolTip(QStringLiteral("Search on the Selected criteria (Alt + R)"));
    searchBar->addWidget(new QLabel(QStringLiteral("Search"), this));
    searchBar->addWidget(cboSearch);
    searchBar->addWidget(new QLabel(QStringLiteral("Search for "), this));
    searchBar->addWidget(txtSearch);
    searchBar->addWidget(cmdSearch);
    outer->addLayout(searchBar);
    auto* middle = new QHBoxLayout;
    stItems = new QTabWidget(this);
    stItems->setObjectName(QStringLiteral("stItems"));
    middle->addWidget(stItems, 3);
    dgprod = new QTableWidget(this);
    dgprod->setObjectName(QStringLiteral("dgprod"));
    dgprod->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgprod->setSelectionBehavior(QAbstractItemView::SelectRows);
    middle->addWidget(dgprod, 2);
    outer->addLayout(middle);

    // Group page.
    auto* group = new QWidget;
    auto* gf = new QFormLayout(group);
    txtGpCode = lineEdit(group, "txtGpCode", 8);
    txtGpName = lineEdit(group, "txtGpName", 50);
    txtGpDes = lineEdit(group, "txtGpDes", 50);
    gf->addRow(QStringLiteral("* Group Code:"), txtGpCode);
    gf->addRow(QStringLiteral("* Group Name:"), txtGpName);
    gf->addRow(QStringLiteral("Group Description:"), txtGpDes);
    gf->addRow(new QLabel(QStringLiteral("* Mandatory Fields")));
    stItems->addTab(group, QStringLiteral("&Group"));

    // Product page and its inner pages.
    auto* product = new QWidget;
    auto* pv = new QVBoxLayout(product);
    sstProdDet = new QTabWidget(product);
    sstProdDet->setObjectName(QStringLiteral("sstProdDet"));
    pv->addWidget(sstProdDet);
    stItems->addTab(product, QStringLiteral("&Product"));

    auto* details = new QWidget;
    auto* df = new QFormLayout(details);
    txtPCode = lineEdit(details, "txtPCode", 15);
    TxtPName = lineEdit(details, "TxtPName", 50);
    BCpgroup = picker(details, "BCpgroup");
    BCpmanu = picker(details, "BCpmanu");
    chkNonMedicineItems = new QCheckBox(QStringLiteral("Non Medicine Items"), details);
    chkNonMedicineItems->setObjectName(QStringLiteral("chkNonMedicineItems"));
    flxBatch = new FlexGrid(details);
    flxBatch->setObjectName(QStringLiteral("flxBatch"));
    df->addRow(QStringLiteral("* Product Code:"), txtPCode);
    df->addRow(QStringLiteral("* Product Name:"), TxtPName);
    df->addRow(QStringLiteral("* Product Group:"), BCpgroup);
    cmdNewMfr = button(details, "cmdNewMfr", "&New Mfr.");
    auto* manfRow = new QHBoxLayout;
    manfRow->addWidget(BCpmanu);
    manfRow->addWidget(cmdNewMfr);
    df->addRow(QStringLiteral("* Manufacturer:"), manfRow);
    df->addRow(chkNonMedicineItems);
    df->addRow(flxBatch);
    txtbatch = lineEdit(flxBatch, "txtbatch", 25);
    TxtRate = lineEdit(flxBatch, "TxtRate", 15);
    txtCf = lineEdit(flxBatch, "txtCf", 6);
    dtpExpiry = new QDateEdit(flxBatch);
    dtpExpiry->setObjectName(QStringLiteral("dtpExpiry"));
    dtpExpiry->setDisplayFormat(QStringLiteral("MMM/yyyy"));
    chkExtBnd = new QCheckBox(QStringLiteral("Existing"), flxBatch);
    chkExtBnd->setObjectName(QStringLiteral("chkExtBnd"));
    for (QWidget* w : {static_cast<QWidget*>(txtbatch), static_cast<QWidget*>(TxtRate), static_cast<QWidget*>(txtCf),
                       static_cast<QWidget*>(dtpExpiry), static_cast<QWidget*>(chkExtBnd)}) {
        w->hide();
        w->installEventFilter(this);
    }
    sstProdDet->addTab(details, QStringLiteral("&Details"));

    auto* additional = new QWidget;
    auto* af = new QFormLayout(additional);
    BCshelf = picker(additional, "BCshelf");
    txtUse = lineEdit(additional, "txtUse", 50);
    txtDes = lineEdit(additional, "txtDes", 50);
    BCgenname = picker(additional, "BCgenname");
    txtMinL = lineEdit(additional, "txtMinL", 9);
    txtReordL = lineEdit(additional, "txtReordL", 9);
    txtMaxL = lineEdit(additional, "txtMaxL", 9);
    lstDist = new QListWidget(additional);
    lstDist->setObjectName(QStringLiteral("lstDist"));
    lstchem = new QListWidget(additional);
    lstchem->setObjectName(QStringLiteral("lstchem"));
    BCchem = picker(additional, "BCchem");
    Cmdadd = button(additional, "Cmdadd", "+");
    cmdremo = button(additional, "cmdremo", "-");
    af->addRow(QStringLiteral("Shelf:"), BCshelf);
    af->addRow(QStringLiteral("Usage:"), txtUse);
    af->addRow(QStringLiteral("Description:"), txtDes);
    af->addRow(QStringLiteral("Generic Name"), BCgenname);
    af->addRow(QStringLiteral("Min.level:"), txtMinL);
    af->addRow(QStringLiteral("Reorder level:"), txtReordL);
    af->addRow(QStringLiteral("Max.level:"), txtMaxL);
    af->addRow(QStringLiteral("Distributor"), lstDist);
    auto* chemRow = new QHBoxLayout;
    chemRow->addWidget(BCchem);
    chemRow->addWidget(Cmdadd);
    chemRow->addWidget(cmdremo);
    af->addRow(QStringLiteral("Chemicals"), chemRow);
    af->addRow(lstchem);
    sstProdDet->addTab(additional, QStringLiteral("&Additional"));

    auto* tax = new QWidget;
    auto* th = new QHBoxLayout(tax);
    for (int side = 0; side < 2; ++side) {
        auto* f = new QFormLayout;
        taxForms[side] = f;
        for (int i = 0; i < 10; ++i) {
            const char* name = side == 0 ? kSalesNames[i] : kPurNames[i];
            taxPickers[side][i] = picker(tax, name);
            f->addRow(QString::fromLatin1(name).mid(side == 0 ? 7 : 5), taxPickers[side][i]);
        }
        th->addLayout(f);
    }
    sstProdDet->addTab(tax, QStringLiteral("&Tax"));

    auto* bar = new QHBoxLayout;
    CmdSave = button(this, "CmdSave", "&Save");
    cmdedit = button(this, "cmdedit", "&Edit");
    CmdDelete = button(this, "CmdDelete", "&Delete");
    CmdClear = button(this, "CmdClear", "&Clear");
    cmdclose = button(this, "cmdclose", "C&lose");
    for (QPushButton* b : {CmdSave, cmdedit, CmdDelete, CmdClear, cmdclose}) bar->addWidget(b);
    outer->addLayout(bar);

    connect(CmdSave, &QPushButton::clicked, this, &frmProductBatch::CmdSave_Click);
    connect(cmdedit, &QPushButton::clicked, this, &frmProductBatch::cmdedit_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &frmProductBatch::CmdDelete_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmProductBatch::CmdClear_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
    connect(stItems, &QTabWidget::currentChanged, this, [this] { clearWindow(); });
    connect(cmdSearch, &QPushButton::clicked, this, &frmProductBatch::cmdSearch_Click);
    // The manufacturer window, acting under this window's menu; its manufacturer
    // reaches the picker when the product page is next opened.
    connect(cmdNewMfr, &QPushButton::clicked, this, [this] {
        if (QWidget* w = WindowRegistry::window(QStringLiteral("frmNewMfr"))) {
            RightsHook::actUnder(w, kMenuId);
            w->show();
            w->raise();
        }
    });
    connect(txtSearch, &QLineEdit::textChanged, this,
            [this](const QString& t) { cmdSearch->setEnabled(!t.trimmed().isEmpty()); });
    connect(cboSearch, qOverload<int>(&QComboBox::activated), this, [this](int option) {
        txtSearch->clear();
        txtSearch->setEnabled(option != ProductBatchSearch::AllGroups);
        blnSearching = true;
        stItems->setCurrentIndex(ProductBatchSearch::pageOf(option));
        if (option == ProductBatchSearch::AllGroups) cmdSearch_Click();
        blnSearching = false;
        cmdSearch->setEnabled(false);
    });
    connect(dgprod, &QTableWidget::currentCellChanged, this, [this] { dgprod_Click(); });
    connect(flxBatch, &FlexGrid::LeaveCell, this, [this] {
        if (!moving_) commitEditor();
    });
    connect(flxBatch, &FlexGrid::EnterCell, this, [this] {
        if (!moving_) openEditor();
    });
    connect(Cmdadd, &QPushButton::clicked, this, [this] {
        const int i = BCchem->ListIndex();
        if (i < 0 || arrChemCodes.contains(BCchem->ItemText(i))) return;
        lstchem->addItem(BCchem->List(i));
        arrChemCodes << BCchem->ItemText(i);
    });
    connect(cmdremo, &QPushButton::clicked, this, [this] {
        const int i = lstchem->currentRow();
        if (i < 0) return;
        delete lstchem->takeItem(i);
        arrChemCodes.removeAt(i);
    });
    txtGpCode->installEventFilter(this);
    txtPCode->installEventFilter(this);
}

void frmProductBatch::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    // Key preview: every key reaches the window's navigation first.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    fillPickers();
    clearWindow();
}

bool frmProductBatch::allowed(QChar letter) {
    if (RightsHook::holdsButton(kMenuId, letter)) return true;
    MsgBox::show(RightsHook::kNoRightMessage, MsgBox::OkOnly | MsgBox::Information, kCaption, this);
    return false;
}

void frmProductBatch::fillPickers() {
    sbFillCodeName(gConn, QStringLiteral("productgroup"), QStringLiteral("gpcode"), QStringLiteral("gpname"), BCpgroup,
                   true, QStringLiteral("order by gpname"), 0);
    sbFillCodeName(gConn, QStringLiteral("manufacturer"), QStringLiteral("manfcode"), QStringLiteral("manfname"),
                   BCpmanu, true, QStringLiteral("order by manfname"), 0);
    sbFillCodeName(gConn, QStringLiteral("shelfdetails"), QStringLiteral("shelfcode"), QStringLiteral("shelfdesc"),
                   BCshelf, true, QStringLiteral("order by shelfdesc"), 0);
    sbFillCodeName(gConn, QStringLiteral("GenericNames"), QStringLiteral("GenericID"), QStringLiteral("GenericName"),
                   BCchem, true, QStringLiteral("where chemical = 1 order by GenericName"), 0);
    sbFillCodeName(gConn, QStringLiteral("GenericNames"), QStringLiteral("GenericID"), QStringLiteral("GenericName"),
                   BCgenname, true, QStringLiteral("where chemical = 0 order by GenericName"), 0);
    lstDist->clear();
    arrDistCodes.clear();
    try {
        for (auto rs = gConn.openRecordset(QStringLiteral("SELECT DistCode, DistName FROM distributor ORDER BY DistName"));
             !rs.eof(); rs.moveNext()) {
            auto* item = new QListWidgetItem(rs.value(1).toString(), lstDist);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            arrDistCodes << rs.value(0).toString();
        }
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Critical, kProductName, this);
    }
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 10; ++i) {
            BCombo* b = taxPickers[side][i];
            b->Clear();
            if (i == VatOnPicker) {
                for (const char* s : {"MRP", "PTR"}) b->AddItem(QString::fromLatin1(s));
            } else if (i == CessOnPicker) {
                for (const char* s : {"Vat", "Tax1", "Tax2", "Tax3", "Amount"}) b->AddItem(QString::fromLatin1(s));
            } else {
                sbFillCodeName(gConn, QStringLiteral("slabmaster"), QStringLiteral("code"), QStringLiteral("name"), b,
                               true, QStringLiteral("where taxcode = %1 order by name").arg(kTaxCodes[i]), 0);
            }
        }
}

void frmProductBatch::clearProductFields() {
    TxtPName->clear();
    for (BCombo* b : {BCpgroup, BCpmanu, BCshelf, BCgenname, BCchem}) {
        b->setListIndex(-1);
        b->setText(QString());
    }
    lstchem->clear();
    arrChemCodes.clear();
    for (QLineEdit* e : {txtMinL, txtMaxL, txtReordL}) e->setText(QStringLiteral("0.00"));
    for (QLineEdit* e : {txtUse, txtDes, TxtRate, txtCf, txtbatch}) e->clear();
    for (int i = 0; i < lstDist->count(); ++i) lstDist->item(i)->setCheckState(Qt::Unchecked);
    for (auto& side : taxPickers)
        for (BCombo* b : side) b->setListIndex(-1);
    chkNonMedicineItems->setChecked(false);
}

void frmProductBatch::setShownState(bool shown) {
    CmdSave->setEnabled(!shown);
    cmdedit->setEnabled(shown);
    CmdDelete->setEnabled(shown);
    const bool product = stItems->currentIndex() == 1;
    if (product) {
        for (QWidget* w : std::initializer_list<QWidget*>{txtPCode, TxtPName, BCpgroup, BCpmanu, chkNonMedicineItems,
                                                          sstProdDet->widget(1), sstProdDet->widget(2)})
            w->setEnabled(!shown);
    } else {
        for (QLineEdit* e : {txtGpCode, txtGpName, txtGpDes}) e->setEnabled(!shown);
    }
}

void frmProductBatch::CmdClear_Click() {
    if (!allowed(QLatin1Char('C'))) return;
    clearWindow();
}

void frmProductBatch::clearWindow() {
    for (QWidget* w : {static_cast<QWidget*>(txtbatch), static_cast<QWidget*>(TxtRate), static_cast<QWidget*>(txtCf),
                       static_cast<QWidget*>(dtpExpiry), static_cast<QWidget*>(chkExtBnd)})
        w->hide();
    editorRow_ = editorCol_ = -1;
    blnBatchesLoaded = false;
    txtSearch->clear();
    cmdSearch->setEnabled(false);
    if (!blnSearching) cboSearch->setCurrentIndex(stItems->currentIndex() == 1 ? ProductBatchSearch::ProductCode : 0);
    try {
        showList(stItems->currentIndex() == 1
                     ? gConn.openRecordset(QStringLiteral("SELECT pcode AS Code, pname AS Product FROM product "
                                                          "ORDER BY pname")).detach()
                     : ProductBatchSearch::find(gConn, ProductBatchSearch::AllGroups, QString()));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, kCaption, this);
    }
    if (stItems->currentIndex() == 1) {
        // Without taxes the company has no tax, VAT or cess pickers; discount,
        // surcharge and abatement stay.
        for (int side = 0; side < 2; ++side)
            for (int i : {0, 1, 2, 3, 7, 8, 9}) taxForms[side]->setRowVisible(taxPickers[side][i], gTaxApplicable);
        blnProductEdit = false;
        clearProductFields();
        moving_ = true;
        BatchGrid::clear(*flxBatch);
        moving_ = false;
        try {
            GiveNextPCode(gConn, this);
        } catch (const std::exception& e) {
            MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, kProductName, this);
        }
        setShownState(false);
        if (!gAutoPCode) txtPCode->setEnabled(true);
        cmdNewMfr->setVisible(gBlnManufacturer && WindowRegistry::isRegistered(QStringLiteral("frmNewMfr")));
    } else {
        blnGroupEdit = false;
        for (QLineEdit* e : {txtGpCode, txtGpName, txtGpDes}) e->clear();
        setShownState(false);
        try {
            GiveParam(gConn, txtGpCode, QStringLiteral("GPCode"));
        } catch (const std::exception& e) {
            MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, kProductName, this);
        }
    }
}

void frmProductBatch::cmdedit_Click() {
    if (!allowed(QLatin1Char('E'))) return;
    blnBatchesLoaded = false;
    setShownState(false);
    if (stItems->currentIndex() == 1) {
        txtPCode->setEnabled(false);
        blnProductEdit = true;
        TxtPName->setFocus();
    } else {
        txtGpCode->setEnabled(false);
        blnGroupEdit = true;
        txtGpName->setFocus();
    }
}

void frmProductBatch::loadGroup(const QString& code) {
    auto rs = gConn.openRecordset(QStringLiteral("SELECT GpCode, GpName, GpDesc FROM productgroup WHERE GpCode = ?"),
                                  {code.trimmed()});
    if (rs.eof()) return;
    txtGpCode->setText(rs.value(0).toString());
    txtGpName->setText(rs.value(1).toString());
    txtGpDes->setText(rs.value(2).toString());
    blnGroupEdit = true;
    setShownState(true);
}

void frmProductBatch::loadProduct(const QString& code) {
    auto rs = gConn.openRecordset(
        QStringLiteral("SELECT pCode, pName, GpCode, manfcode, shelfcode, genericID, purpose, pdesc, minLmt, ReOrdLmt, "
                       "maxlmt, chemcomb, Category FROM product WHERE pCode = ?"),
        {code.trimmed()});
    if (rs.eof()) return;
    stItems->setCurrentIndex(1);
    clearProductFields();
    txtPCode->setText(rs.value(0).toString());
    TxtPName->setText(rs.value(1).toString());
    choose(BCpgroup, rs.value(2).toString());
    choose(BCpmanu, rs.value(3).toString());
    choose(BCshelf, rs.value(4).toString());
    choose(BCgenname, rs.value(5).toString());
    txtUse->setText(rs.value(6).toString());
    txtDes->setText(rs.value(7).toString());
    txtMinL->setText(rs.value(8).toString());
    txtReordL->setText(rs.value(9).toString());
    txtMaxL->setText(rs.value(10).toString());
    for (const QString& id : splitChemComb(rs.value(11).toString())) {
        const int i = BCchem->ItemTextIndex(id);
        if (i < 0) continue;
        lstchem->addItem(BCchem->List(i));
        arrChemCodes << id;
    }
    chkNonMedicineItems->setChecked(rs.value(12).toInt() == 1);

    for (auto slabs = gConn.openRecordset(
             QStringLiteral("SELECT purchase, tax1, tax2, tax3, vat, discount, surcharge, abatment, VatOn, Cess, CessOn "
                            "FROM productslab WHERE pcode = ?"),
             {code.trimmed()});
         !slabs.eof(); slabs.moveNext()) {
        ProductSlabs s;
        s.tax1 = slabs.value(1).toInt();
        s.tax2 = slabs.value(2).toInt();
        s.tax3 = slabs.value(3).toInt();
        s.vat = slabs.value(4).toInt();
        s.discount = slabs.value(5).toInt();
        s.surcharge = slabs.value(6).toInt();
        s.abatment = slabs.value(7).toInt();
        s.vatOn = slabs.value(8).toInt();
        s.cess = slabs.value(9).isNull() ? -1 : slabs.value(9).toInt();
        s.cessOn = slabs.value(10).isNull() ? -1 : slabs.value(10).toInt();
        showSlabs(slabs.value(0).toInt() == 1 ? 1 : 0, s);
    }
    QSet<QString> dists;
    for (auto d = gConn.openRecordset(QStringLiteral("SELECT distcode FROM productdistributor WHERE pcode = ?"),
                                      {code.trimmed()});
         !d.eof(); d.moveNext())
        dists.insert(d.value(0).toString());
    for (int i = 0; i < lstDist->count() && i < arrDistCodes.size(); ++i)
        lstDist->item(i)->setCheckState(dists.contains(arrDistCodes[i]) ? Qt::Checked : Qt::Unchecked);

    moving_ = true;
    BatchGrid::load(gConn, *flxBatch, code.trimmed());
    moving_ = false;
    blnBatchesLoaded = true;
    blnProductEdit = true;
    setShownState(true);
}

void frmProductBatch::showSlabs(int side, const ProductSlabs& s) {
    const int codes[10] = {s.tax1, s.tax2, s.tax3, s.vat, s.discount, s.surcharge, s.abatment, -1, s.cess, -1};
    for (int i = 0; i < 10; ++i) {
        BCombo* b = taxPickers[side][i];
        if (i == VatOnPicker)
            b->setListIndex(s.vatOn >= 0 && s.vatOn < b->ListCount() ? s.vatOn : -1);
        else if (i == CessOnPicker)
            b->setListIndex(ProductRules::cessOnListIndex(s.cessOn));
        else
            b->setListIndex(codes[i] < 0 ? -1 : b->ItemTextIndex(QString::number(codes[i])));
    }
}

ProductSlabs frmProductBatch::slabsOf(int side) const {
    BCombo* const* p = taxPickers[side];
    ProductSlabs s;
    s.tax1 = slabOf(p[0]);
    s.tax2 = slabOf(p[1]);
    s.tax3 = slabOf(p[2]);
    s.vat = slabOf(p[3]);
    s.discount = slabOf(p[4]);
    s.surcharge = slabOf(p[5]);
    s.abatment = slabOf(p[6]);
    s.vatOn = p[VatOnPicker]->ListIndex();
    s.cess = slabOf(p[8]);
    s.cessOn = ProductRules::cessOnStored(p[CessOnPicker]->ListIndex());
    return s;
}

ProductRecord frmProductBatch::productFromWindow() const {
    ProductRecord p;
    p.code = txtPCode->text();
    p.name = TxtPName->text();
    p.groupCode = codeOf(BCpgroup);
    p.manfCode = codeOf(BCpmanu);
    p.shelfCode = codeOf(BCshelf);
    p.genericId = codeOf(BCgenname);
    p.minLevel = txtMinL->text();
    p.reorderLevel = txtReordL->text();
    p.maxLevel = txtMaxL->text();
    p.description = txtDes->text();
    p.use = txtUse->text();
    p.chemicals = arrChemCodes;
    p.nonMedicine = chkNonMedicineItems->isChecked();
    p.batches = BatchGrid::rows(*flxBatch);
    p.sales = slabsOf(0);
    p.purchase = slabsOf(1);
    for (int i = 0; i < lstDist->count() && i < arrDistCodes.size(); ++i)
        if (lstDist->item(i)->checkState() == Qt::Checked) p.distributors << arrDistCodes[i];
    return p;
}

void frmProductBatch::CmdSave_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    commitEditor();
    if (stItems->currentIndex() == 0)
        saveGroup();
    else
        saveProduct();
}

void frmProductBatch::saveGroup() {
    for (QLineEdit* e : {txtGpCode, txtGpName, txtGpDes}) e->setText(e->text().trimmed());
    const ProductGroupRecord g{txtGpCode->text(), txtGpName->text(), txtGpDes->text()};
    const Outcome out = ProductStore::saveGroup(gConn, g, blnGroupEdit);
    if (!out.show(this)) {
        if (g.code.isEmpty() && txtGpCode->isEnabled()) txtGpCode->setFocus();
        else if (g.name.isEmpty() && txtGpName->isEnabled()) txtGpName->setFocus();
        return;
    }
    const int i = BCpgroup->ItemTextIndex(g.code);
    if (i >= 0) {
        BCpgroup->setList(i, g.name);
    } else {
        BCpgroup->AddItem(g.name);
        BCpgroup->setItemText(BCpgroup->NewIndex(), g.code);
    }
    clearWindow();
}

void frmProductBatch::saveProduct() {
    for (QLineEdit* e : {txtPCode, TxtPName, txtUse, txtDes}) e->setText(e->text().trimmed());
    const ProductRecord p = productFromWindow();
    const Outcome checked =
        ProductStore::checkProduct(gConn, p, gBlnManufacturer, txtPCode->isEnabled(), [this](const QString& question) {
            return MsgBox::show(question, MsgBox::YesNo | MsgBox::Information, kCaption, this) == MsgBox::Yes;
        });
    if (!checked.show(this)) return;
    const bool isNew = !blnProductEdit;
    if (!ProductStore::saveProduct(gConn, p, blnProductEdit).show(this)) return;
    sbLoadProductInfo(gConn, p.code.trimmed(), isNew);
    clearWindow();
}

void frmProductBatch::CmdDelete_Click() {
    if (!allowed(QLatin1Char('D'))) return;
    if (stItems->currentIndex() == 1) {
        txtPCode->setText(txtPCode->text().trimmed());
        const QString code = txtPCode->text();
        if (!ProductStore::canDeleteProduct(gConn, code).show(this)) return;
        if (MsgBox::show(QStringLiteral("Do you want to Delete the Product '") + TxtPName->text() + QLatin1Char('\''),
                         MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2, QStringLiteral("Confirm"),
                         this) != MsgBox::Yes)
            return;
        if (!ProductStore::deleteProduct(gConn, code).show(this)) return;
        sbLoadNameCaches(gConn);
    } else {
        const QString code = txtGpCode->text().trimmed();
        if (!ProductStore::canDeleteGroup(gConn, code).show(this)) return;
        if (MsgBox::show(QStringLiteral("Do you want to Delete the Group '") + txtGpName->text() + QLatin1Char('\''),
                         MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2, QStringLiteral("Confirm"),
                         this) != MsgBox::Yes)
            return;
        if (!ProductStore::deleteGroup(gConn, code).show(this)) return;
        const int i = BCpgroup->ItemTextIndex(code);
        if (i >= 0) BCpgroup->RemoveItem(i);
    }
    clearWindow();
}

void frmProductBatch::showList(const DataTable& rows) {
    const QSignalBlocker quiet(dgprod);
    dgprod->clear();
    dgprod->setColumnCount(rows.columnCount());
    dgprod->setHorizontalHeaderLabels(rows.columns());
    dgprod->setRowCount(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        for (int c = 0; c < rows.columnCount(); ++c)
            dgprod->setItem(r, c, new QTableWidgetItem(rows.value(r, c).toString()));
}

void frmProductBatch::cmdSearch_Click() {
    const int option = cboSearch->currentIndex();
    txtSearch->setText(txtSearch->text().trimmed());
    if (option != ProductBatchSearch::AllGroups && txtSearch->text().isEmpty()) {
        MsgBox::show(QStringLiteral("Please enter a valid search criteria."), MsgBox::OkOnly | MsgBox::Information,
                     QStringLiteral("Search Failed"), this);
        txtSearch->setEnabled(true);
        txtSearch->setFocus();
        return;
    }
    const QString text = txtSearch->text();
    blnSearching = true;
    try {
        if (stItems->currentIndex() != ProductBatchSearch::pageOf(option))
            stItems->setCurrentIndex(ProductBatchSearch::pageOf(option));
        const DataTable rows = ProductBatchSearch::find(gConn, option, text);
        txtSearch->setText(text);
        showList(rows);
        cmdedit->setEnabled(rows.rowCount() > 0);
        CmdDelete->setEnabled(false);
        if (rows.rowCount() == 0 && option != ProductBatchSearch::AllGroups) {
            MsgBox::show(QStringLiteral("No records"), MsgBox::OkOnly | MsgBox::Information, kProductName, this);
            clearWindow();
            txtSearch->setFocus();
        }
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Critical, QStringLiteral("Search Failed"), this);
    }
    blnSearching = false;
}

void frmProductBatch::dgprod_Click() {
    const int r = dgprod->currentRow();
    if (r < 0 || !dgprod->item(r, 0)) return;
    const QString code = dgprod->item(r, 0)->text();
    guarded([&] {
        if (stItems->currentIndex() == 1)
            loadProduct(code);
        else
            loadGroup(code);
    });
}

void frmProductBatch::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, kCaption, this);
    }
}

// ---- batch grid editors -------------------------------------------------------------

QWidget* frmProductBatch::editorFor(int col) const {
    switch (col) {
    case BatchGrid::BatchName:
    case BatchGrid::Packing: return txtbatch;
    case BatchGrid::Expiry: return dtpExpiry;
    case BatchGrid::Cf: return txtCf;
    case BatchGrid::ExistingBanned: return chkExtBnd;
    case BatchGrid::PurRate:
    case BatchGrid::Mrp:
    case BatchGrid::Sr1:
    case BatchGrid::Sr2:
    case BatchGrid::Ptr:
    case BatchGrid::OsSingles:
    case BatchGrid::OsPacks: return TxtRate;
    default: return nullptr;
    }
}

void frmProductBatch::openEditor() {
    if (blnBatchesLoaded) return;
    const int row = flxBatch->Row();
    const int col = flxBatch->Col();
    QWidget* editor = editorFor(col);
    if (!editor) return;
    const QString cell = flxBatch->TextMatrix(row, col);
    if (editor == dtpExpiry) {
        const QDate d = QDate::fromString(cell, QStringLiteral("MMM/yyyy"));
        dtpExpiry->setDate(d.isValid() ? d : QDate::currentDate());
    } else if (editor == chkExtBnd) {
        chkExtBnd->setChecked(cell.isEmpty() || cell == QStringLiteral("Existing"));
    } else {
        static_cast<QLineEdit*>(editor)->setText(col == BatchGrid::Packing && cell.isEmpty() ? QStringLiteral("Single")
                                                                                              : cell);
    }
    editor->setGeometry(flxBatch->CellLeft() / 15, flxBatch->CellTop() / 15, std::max(40, flxBatch->CellWidth() / 15),
                        std::max(18, flxBatch->CellHeight() / 15));
    editor->show();
    editor->setFocus();
    editorRow_ = row;
    editorCol_ = col;
}

void frmProductBatch::commitEditor() {
    if (blnBatchesLoaded || editorRow_ < 1 || editorRow_ >= flxBatch->Rows()) return;
    const int r = editorRow_;
    const int c = editorCol_;
    editorRow_ = editorCol_ = -1;
    QWidget* editor = editorFor(c);
    if (!editor || !editor->isVisible()) return;
    const auto numberCell = [&](bool keepUnlessPositive) {
        const QString t = TxtRate->text().trimmed();
        const Money v = Money::fromLeadingNumber(t);
        if (!keepUnlessPositive || v > Money(0)) flxBatch->setTextMatrix(r, c, v.toString(2));
    };
    bool marked = false;
    switch (c) {
    case BatchGrid::BatchName: {
        const QString name = txtbatch->text();
        if (!name.trimmed().isEmpty() && ProductRules::batchNameTaken(BatchGrid::rows(*flxBatch), r - 1, name)) {
            MsgBox::show(ProductRules::batchNameTakenText(name), MsgBox::OkOnly | MsgBox::Information, kProductName,
                         this);
            flxBatch->setTextMatrix(r, c, QString());
            flxBatch->setTextMatrix(r, BatchGrid::Marker, QStringLiteral("x"));
            marked = true;
        } else {
            flxBatch->setTextMatrix(r, c, name);
        }
        break;
    }
    case BatchGrid::Expiry: {
        const QDate month = dtpExpiry->date();
        flxBatch->setTextMatrix(r, c, QLocale::c().toString(month, QStringLiteral("MMM/yyyy")));
        flxBatch->setTextMatrix(r, BatchGrid::ExistingBanned,
                                ProductRules::statusForExpiry(month, QDate::currentDate()));
        break;
    }
    case BatchGrid::PurRate:
    case BatchGrid::Mrp:
    case BatchGrid::Sr1:
    case BatchGrid::Sr2: numberCell(true); break;
    case BatchGrid::Ptr: numberCell(false); break;
    case BatchGrid::Cf: {
        QString t = txtCf->text().trimmed();
        if (t.isEmpty() || t == QStringLiteral("0")) t = QStringLiteral("1");
        flxBatch->setTextMatrix(r, c, t);
        if (Quantity::fromLeadingNumber(t) == Quantity(1))
            flxBatch->setTextMatrix(r, BatchGrid::Packing, QStringLiteral("Single"));
        break;
    }
    case BatchGrid::Packing: {
        QString t = txtbatch->text().trimmed();
        if (t.isEmpty()) t = QStringLiteral("Single");
        flxBatch->setTextMatrix(r, c, t);
        if (t.compare(QStringLiteral("Single"), Qt::CaseInsensitive) == 0)
            flxBatch->setTextMatrix(r, BatchGrid::Cf, QStringLiteral("1"));
        break;
    }
    case BatchGrid::OsSingles:
    case BatchGrid::OsPacks: {
        const QString t = TxtRate->text().trimmed();
        flxBatch->setTextMatrix(r, c, t.isEmpty() ? QStringLiteral("0.00") : t);
        break;
    }
    case BatchGrid::ExistingBanned:
        flxBatch->setTextMatrix(r, c, chkExtBnd->isChecked() ? QStringLiteral("Existing") : QStringLiteral("Banned"));
        break;
    default: break;
    }
    for (const QString& warning : ProductRules::rateWarnings(c, BatchGrid::rows(*flxBatch).value(r - 1)))
        MsgBox::show(warning, MsgBox::OkOnly | MsgBox::Information, kCaption, this);
    editor->hide();
    if (auto* e = qobject_cast<QLineEdit*>(editor)) e->clear();
    const int keepRow = flxBatch->Row();
    moving_ = true;
    flxBatch->setRow(r);
    if (!marked) BatchGrid::showCross(*flxBatch, GiveVatOn(gConn, txtPCode->text().trimmed(), 1) == 1);
    flxBatch->setRow(std::min(keepRow, flxBatch->Rows() - 1));
    moving_ = false;
}

void frmProductBatch::moveToCell(int row, int col) {
    commitEditor();
    moving_ = true;
    flxBatch->setRow(row);
    flxBatch->setCol(col);
    moving_ = false;
    openEditor();
}

void frmProductBatch::ProdNewRow() {
    commitEditor();
    moving_ = true;
    BatchGrid::newRow(*flxBatch);
    moving_ = false;
    openEditor();
}

void frmProductBatch::ProdDeleteRow() {
    QWidget* editor = editorFor(editorCol_);
    if (editor) editor->hide();
    editorRow_ = editorCol_ = -1;
    moving_ = true;
    BatchGrid::deleteRow(*flxBatch);
    if (flxBatch->Col() < BatchGrid::BatchName) flxBatch->setCol(BatchGrid::BatchName);
    moving_ = false;
    openEditor();
}

bool frmProductBatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Once per key: at the control that has the focus (or the window itself).
    QWidget* focus = QApplication::focusWidget();
    if (watched == focus || (watched == this && (!focus || !isAncestorOf(focus)))) {
        int code = KeyCodes::keyCode(key);
        if (code != 0) sbKeyNavigate(code, this, KeyCodes::shiftState(key->modifiers()));
        if (key->key() == Qt::Key_Escape) return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == txtSearch && (enter || key->text() == QStringLiteral("'"))) {
        if (enter) cmdSearch_Click();
        return true;
    }
    if (watched == txtGpCode && enter) {
        guarded([this] { loadGroup(txtGpCode->text()); });
        return true;
    }
    if (watched == txtPCode && enter) {
        guarded([this] { loadProduct(txtPCode->text()); });
        if (!blnProductEdit) TxtPName->setFocus();
        return true;
    }
    if (watched != txtbatch && watched != TxtRate && watched != txtCf && watched != dtpExpiry && watched != chkExtBnd)
        return QWidget::eventFilter(watched, event);
    if (enter && key->modifiers() & Qt::ShiftModifier) {
        ProdNewRow();
        return true;
    }
    if (key->key() == Qt::Key_Delete && key->modifiers() & Qt::ShiftModifier) {
        ProdDeleteRow();
        return true;
    }
    if (enter) {
        const int row = flxBatch->Row();
        const int col = flxBatch->Col();
        if (col < BatchGrid::ExistingBanned)
            moveToCell(row, col + 1);
        else if (row < flxBatch->Rows() - 1)
            moveToCell(row + 1, BatchGrid::BatchName);
        else
            ProdNewRow();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
