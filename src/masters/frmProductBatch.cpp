#include "masters/frmProductBatch.h"

#include "core/books/CodeCounters.h"
#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/stock/ChemComb.h"
#include "core/stock/SinglePack.h"
#include "core/stock/TaxLookups.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/ListFilling.h"
#include "core/ui/NamedControls.h"
#include "core/ui/WindowSetup.h"
#include "core/numbers/Conversions.h"
#include "masters/BatchGrid.h"
#include "masters/ProductBatchSearch.h"
#include "masters/ProductListModel.h"
#include "masters/ProductPickers.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/GridEditors.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/SelStart.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <optional>

namespace {

const QString kCaption = QStringLiteral("Product & Batch");

// Slab pickers of one side, in taxPickers order, with the tax code of their slabs
// (-1: a basis list, not slabs), their labels and the labels' captions.
const char* const kSalesNames[10] = {"bcSalesTax1",      "bcSalesTax2",   "bcSalesTax3",      "bcSalesVat",
                                     "bcSalesDiscount",  "bcSalesSurcharge", "bcSalesAbatment", "bcSalesVatOn",
                                     "BcSalesCess",      "BcSalesCessOn"};
const char* const kPurNames[10] = {"bcPurTax1",     "bcPurTax2",       "bcPurTax3",     "bcPurVat",
                                   "bcPurDiscount", "bcPurSurcharge",  "bcPurAbatment", "bcPurVatOn",
                                   "BcPurchaseCess", "BcPurchaseCessOn"};
const char* const kSalesLabels[10] = {"lblSalesTax1",      "lblSalesTax2",      "lblSalesTax3",     "lblSalesvat",
                                      "lblSalesdiscount",  "lblSalesSurcharge", "lblSalesAbatment", "lblSalesVatOn",
                                      "lblSalesCess",      "lblSalesCessOn"};
const char* const kPurLabels[10] = {"lblPurTax1",      "lblPurTax2",      "lblPurTax3",     "lblPurVat",
                                    "lblPurDiscount",  "lblPurSurcharge", "lblPurAbatment", "lblPurVatOn",
                                    "lblPurchaseCess", "lblPurchaseCessOn"};
const char* const kTaxCaptions[10] = {"Tax1",     "Tax2",      "Tax3",     "VAT",  "Discount",
                                      "Surcharge", "Abatment", "VAT On", "Cess", "Cess On"};
const int kTaxCodes[10] = {0, 1, 2, 6, 3, 4, 5, -1, 7, -1};
enum {
    VatPicker = 3,
    DiscountPicker = 4,
    SurchargePicker = 5,
    AbatmentPicker = 6,
    VatOnPicker = 7,
    CessPicker = 8,
    CessOnPicker = 9
};
// The pickers of a panel by row: left pair, right pair.
const int kTaxLayout[5][2] = {{DiscountPicker, 1}, {0, 2}, {VatPicker, VatOnPicker}, {CessPicker, CessOnPicker},
                              {SurchargePicker, AbatmentPicker}};
// The pickers a tax code of taxmaster stands for.
QList<int> pickersOfTaxCode(int code) {
    switch (code) {
    case 0:
    case 1:
    case 2: return {code};
    case 3: return {DiscountPicker};
    case 4: return {SurchargePicker};
    case 5: return {AbatmentPicker};
    case 6: return {VatPicker, VatOnPicker};
    case 7: return {CessPicker, CessOnPicker};
    default: return {};
    }
}

// A control's tab stop; a control whose keys go to an inner box sets that box's.
void setTabStop(QWidget* w, bool on) {
    if (auto* b = qobject_cast<BCombo*>(w)) {
        b->setTabStop(on);
        return;
    }
    QWidget* target = w->focusProxy() ? w->focusProxy() : w;
    target->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength) {
    return namedLineEdit(parent, name, maxLength, QString());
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
    // Each time it becomes the active window, also among the main window's.
    whenActivated(this, [this] { Form_Activate(); });

    auto* outer = new QVBoxLayout(this);
    auto* searchBar = new QHBoxLayout;
    cboSearch = new QComboBox(this);
    cboSearch->setObjectName(QStringLiteral("cboSearch"));
    cboSearch->addItems(ProductBatchSearch::optionNames());
    cboSearch->setToolTip(QStringLiteral("Select the search option"));
    txtSearch = lineEdit(this, "txtSearch", 50);
    txtSearch->setToolTip(QStringLiteral("Enter the search text to be searched"));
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
    // The pages (the batch grid above all) take most of the width; the found products' list the rest.
    middle->addWidget(stItems, 3);
    dgprod = new QTableView(this);
    dgprod->setObjectName(QStringLiteral("dgprod"));
    list_ = new ProductListModel(dgprod);
    dgprod->setModel(list_);
    // Rows of one height: the view lays out none of a list of a million products.
    dgprod->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    dgprod->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgprod->setSelectionBehavior(QAbstractItemView::SelectRows);
    middle->addWidget(dgprod, 1);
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
    auto* productHead = new QHBoxLayout;
    productHead->addWidget(new QLabel(QStringLiteral("* Mandatory Fields"), product));
    lbl_Pname = new QLabel(product);
    lbl_Pname->setObjectName(QStringLiteral("lbl_Pname"));
    lbl_Pname->hide();
    productHead->addWidget(lbl_Pname, 1);
    pv->addLayout(productHead);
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
    cmdNewMfr->setToolTip(QStringLiteral("Click to add new manufacturer (Alt+N)"));
    Label4 = new QLabel(QStringLiteral("* Manufacturer:"), details);
    Label4->setObjectName(QStringLiteral("Label4"));
    auto* manfRow = new QHBoxLayout;
    manfRow->addWidget(BCpmanu);
    manfRow->addWidget(cmdNewMfr);
    df->addRow(Label4, manfRow);
    df->addRow(chkNonMedicineItems);
    df->addRow(flxBatch);
    txtbatch = lineEdit(flxBatch, "txtbatch", 25);
    TxtRate = new NumericText(flxBatch);
    TxtRate->setObjectName(QStringLiteral("TxtRate"));
    TxtRate->setMaxLength(15);
    txtCf = new NumericText(flxBatch);
    txtCf->setObjectName(QStringLiteral("txtCf"));
    txtCf->setMaxLength(5);
    txtCf->setNoNumberModifiers(true);
    txtCf->setToolTip(QStringLiteral("Enter conversion factor"));
    dtpExpiry = new DatePicker(flxBatch);
    dtpExpiry->setObjectName(QStringLiteral("dtpExpiry"));
    dtpExpiry->setCustomFormat(QStringLiteral("MMM/yyyy"));
    chkExtBnd = new QCheckBox(QStringLiteral("Existing"), flxBatch);
    chkExtBnd->setObjectName(QStringLiteral("chkExtBnd"));
    // Floated over its cell: it covers the cell's own text rather than being drawn over it.
    chkExtBnd->setAutoFillBackground(true);
    txtBarCode = lineEdit(flxBatch, "txtBarCode", 14);  // up to a GTIN-14
    txtBarCode->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtBarCode));
    txtBarCode->setToolTip(QStringLiteral("The batch's bar code: its own number, or the maker's code on the pack"));
    for (QWidget* w : batchEditors()) w->hide();
    sstProdDet->addTab(details, QStringLiteral("&Details"));

    auto* additional = new QWidget;
    auto* av = new QVBoxLayout(additional);
    frmoptdet = new QGroupBox(additional);
    frmoptdet->setObjectName(QStringLiteral("frmoptdet"));
    av->addWidget(frmoptdet);
    auto* af = new QFormLayout(frmoptdet);
    BCshelf = picker(frmoptdet, "BCshelf");
    txtUse = lineEdit(frmoptdet, "txtUse", 50);
    txtDes = lineEdit(frmoptdet, "txtDes", 50);
    BCgenname = picker(frmoptdet, "BCgenname");
    auto* fraReorder = new QGroupBox(QStringLiteral("Stock Level"), frmoptdet);
    fraReorder->setObjectName(QStringLiteral("fraReorder"));
    auto* rf = new QFormLayout(fraReorder);
    NumericText** levels[3] = {&txtMinL, &txtReordL, &txtMaxL};
    const char* levelNames[3] = {"txtMinL", "txtReordL", "txtMaxL"};
    const char* levelCaptions[3] = {"Min.level:", "Reorder level:", "Max.level:"};
    for (int i = 0; i < 3; ++i) {
        auto* box = new NumericText(fraReorder);
        box->setObjectName(QString::fromLatin1(levelNames[i]));
        box->setMaxLength(9);
        *levels[i] = box;
        rf->addRow(QString::fromLatin1(levelCaptions[i]), box);
    }
    lstDist = new QListWidget(frmoptdet);
    lstDist->setObjectName(QStringLiteral("lstDist"));
    auto* Frame5 = new QGroupBox(QStringLiteral("Chemicals"), frmoptdet);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    auto* cv = new QVBoxLayout(Frame5);
    lstchem = new QListWidget(Frame5);
    lstchem->setObjectName(QStringLiteral("lstchem"));
    BCchem = picker(Frame5, "BCchem");
    Cmdadd = button(Frame5, "Cmdadd", "+");
    cmdremo = button(Frame5, "cmdremo", "-");
    af->addRow(QStringLiteral("Shelf:"), BCshelf);
    af->addRow(QStringLiteral("Usage:"), txtUse);
    af->addRow(QStringLiteral("Description:"), txtDes);
    af->addRow(QStringLiteral("Generic Name"), BCgenname);
    af->addRow(fraReorder);
    af->addRow(QStringLiteral("Distributor"), lstDist);
    auto* chemRow = new QHBoxLayout;
    chemRow->addWidget(BCchem);
    chemRow->addWidget(Cmdadd);
    chemRow->addWidget(cmdremo);
    cv->addLayout(chemRow);
    cv->addWidget(lstchem);
    af->addRow(Frame5);
    sstProdDet->addTab(additional, QStringLiteral("&Additional"));

    // Tax page: the sales panel above the purchase panel, five rows of two pairs each.
    auto* tax = new QWidget;
    auto* tv = new QVBoxLayout(tax);
    for (int side = 0; side < 2; ++side) {
        auto* frame = new QGroupBox(side == 0 ? QStringLiteral("Tax Setting (Sales)")
                                              : QStringLiteral("Tax Setting (Purchase)"), tax);
        frame->setObjectName(side == 0 ? QStringLiteral("frasalestax") : QStringLiteral("frmPurtax"));
        (side == 0 ? frasalestax : frmPurtax) = frame;
        auto* g = new QGridLayout(frame);
        for (int i = 0; i < 10; ++i) {
            taxPickers[side][i] = picker(frame, side == 0 ? kSalesNames[i] : kPurNames[i]);
            auto* label = new QLabel(QString::fromLatin1(kTaxCaptions[i]), frame);
            label->setObjectName(QString::fromLatin1(side == 0 ? kSalesLabels[i] : kPurLabels[i]));
            taxLabels[side][i] = label;
        }
        for (int row = 0; row < 5; ++row)
            for (int pair = 0; pair < 2; ++pair) {
                const int i = kTaxLayout[row][pair];
                g->addWidget(taxLabels[side][i], row, pair * 2);
                g->addWidget(taxPickers[side][i], row, pair * 2 + 1);
            }
        tv->addWidget(frame);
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

    // The design tab order; Enter that moves on goes along it.
    const QList<QWidget*> order = tabOrder();
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    connect(CmdSave, &QPushButton::clicked, this, &frmProductBatch::CmdSave_Click);
    connect(cmdedit, &QPushButton::clicked, this, &frmProductBatch::cmdedit_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &frmProductBatch::CmdDelete_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmProductBatch::CmdClear_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
    connect(stItems, &QTabWidget::currentChanged, this, [this] { stItems_Click(); });
    connect(sstProdDet, &QTabWidget::currentChanged, this, [this] { sstProdDet_Click(); });
    connect(cmdSearch, &QPushButton::clicked, this, &frmProductBatch::cmdSearch_Click);
    // The manufacturer window, shown modally under this window's menu; the
    // manufacturers are read again when it closes.
    connect(cmdNewMfr, &QPushButton::clicked, this, [this] {
        guarded([this] {
            if (QWidget* w = WindowRegistry::window(QStringLiteral("frmNewMfr"))) {
                RightsHook::actUnder(w, kMenuId);
                Forms::showModal(w);
            }
            // The list read again, none of it chosen: the user picks the new manufacturer.
            BCpmanu->Clear();
            sbFillCodeName(gConn, QStringLiteral("manufacturer"), QStringLiteral("manfcode"),
                           QStringLiteral("manfname"), BCpmanu, true, QStringLiteral("order by manfname"), 0);
            BCpmanu->setListIndex(-1);
        });
    });
    connect(txtSearch, &QLineEdit::textChanged, this,
            [this](const QString& t) { cmdSearch->setEnabled(!t.trimmed().isEmpty()); });
    connect(cboSearch, qOverload<int>(&QComboBox::activated), this, [this](int option) {
        txtSearch->clear();
        txtSearch->setEnabled(option != ProductBatchSearch::AllGroups);
        blnSearching = true;
        stItems->setCurrentIndex(ProductBatchSearch::pageOf(option));
        if (cboSearch->isEnabled() && cboSearch->isVisible()) cboSearch->setFocus();
        if (option == ProductBatchSearch::AllGroups) cmdSearch_Click();
        blnSearching = false;
        cmdSearch->setEnabled(!txtSearch->text().trimmed().isEmpty());
    });
    connect(dgprod, &QTableView::clicked, this, [this](const QModelIndex& at) {
        noteSortContext(at.column());
        guarded([this] { sbLoadItem(QString()); });
    });
    connect(dgprod->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& at) {
        if (listing_ || !at.isValid()) return;
        noteSortContext(at.column());
        guarded([this] { sbLoadItem(QString()); });
    });
    connect(flxBatch, &FlexGrid::LeaveCell, this, [this] {
        if (!moving_) commitEditor();
    });
    // The editor a scroll puts away (the grid hides it once its cell is no
    // longer on screen, keeping what was typed) gives its focus to the grid,
    // never to the next control: the cell's leave then sends it where the user
    // went (eventFilter).
    connect(flxBatch, &FlexGrid::Scroll, this, [this] {
        if (!focusInShown({txtbatch, dtpExpiry, TxtRate, txtCf, chkExtBnd, txtBarCode}, QApplication::focusWidget()))
            return;
        scrolling_ = true;
        QTimer::singleShot(0, this, [this] { scrolling_ = false; });
    });
    connect(flxBatch, &FlexGrid::EnterCell, this, [this] {
        if (!moving_) openEditor();
    });
    // Reaching the grid (a click on the cell already current, Tab) moves no
    // cell, yet the current cell's editor opens as on entering it.
    connect(flxBatch, &FlexGrid::GotFocus, this, [this] {
        if (!moving_ && editorRow_ < 0) openEditor();
    });
    connect(ControlEvents::of(txtPCode), &ControlEvents::Validate, this, [this](bool&) { txtPCode_Validate(); });
    connect(ControlEvents::of(txtGpCode), &ControlEvents::Validate, this, [this](bool&) { txtGpCode_Validate(); });
    connect(BCpmanu, &BCombo::Click, this, [this] { guarded([this] { BCpmanu_Click(); }); });
    // Leaving a picker with a whole name typed chooses that entry.
    for (BCombo* b : {BCpgroup, BCpmanu, BCshelf})
        connect(b, &BCombo::Validate, this, [b](bool&) {
            if (b->ListIndex() < 0 && !b->Text().isEmpty()) {
                const int i = b->ListTextIndex(b->Text());
                if (i >= 0) b->setListIndex(i);
            }
        });
    connect(Cmdadd, &QPushButton::clicked, this, [this] {
        const int i = BCchem->ListIndex();
        if (BCchem->Text().isEmpty() || i < 0 || arrChemCodes.contains(BCchem->ItemText(i))) return;
        lstchem->addItem(BCchem->Text());
        arrChemCodes << BCchem->ItemText(i);
    });
    connect(cmdremo, &QPushButton::clicked, this, [this] {
        const int i = lstchem->currentRow();
        if (i < 0 || !lstchem->item(i)->isSelected()) return;
        delete lstchem->takeItem(i);
        if (i < arrChemCodes.size()) arrChemCodes.removeAt(i);
    });
    for (NumericText* editor : {TxtRate, txtCf})
        connect(editor, &NumericText::KeyUp, this, [this, editor](int&, int&) { checkNegative(editor); });
    // Enter moves on from the pickers of the tax page, but for the cess ones.
    for (auto& side : taxPickers)
        for (int i = 0; i < 10; ++i) {
            if (i == CessPicker || i == CessOnPicker) continue;
            connect(side[i], &BCombo::KeyPress, this, [](int& ascii) {
                if (ascii == 13) sbSendTab();
            });
        }
    connect(BCpgroup, &BCombo::KeyPress, this, [this](int& ascii) {
        if (ascii == 13 && BCpmanu->isVisible() && BCpmanu->isEnabled()) BCpmanu->setFocus();
    });
    connect(BCpmanu, &BCombo::KeyPress, this, [this](int& ascii) {
        if (ascii != 13) return;
        blnBatchesLoaded = false;
        moveToCell(flxBatch->Row() < 1 ? 1 : flxBatch->Row(), BatchGrid::BatchName);
    });
    connect(BCshelf, &BCombo::KeyPress, this, [](int& ascii) {
        if (ascii == 13) sbSendTab();
    });
    connect(BCgenname, &BCombo::KeyPress, this, [this](int& ascii) {
        if (ascii == 13 && txtUse->isVisible() && txtUse->isEnabled()) txtUse->setFocus();
    });
    connect(BCchem, &BCombo::KeyPress, this, [](int& ascii) {
        if (ascii == 13) sbSendTab();
    });

    // Wide enough for the batch grid's columns beside the found products' list
    // (the MDI area keeps a larger window inside it).
    FlexGrid batchColumns;
    batchColumns.setFont(flxBatch->font());
    batchColumns.setFormatString(BatchGrid::formatString());
    int columns = 0;
    for (int c = 0; c < batchColumns.Cols(); ++c) columns += Twips::toPixels(batchColumns.ColWidth(c));
    resize(std::max(sizeHint().width(), columns * 4 / 3 + 120), sizeHint().height());
}

QList<QWidget*> frmProductBatch::tabOrder() const {
    QList<QWidget*> order{txtGpCode, txtGpName, txtGpDes, txtPCode, TxtPName, BCpgroup, BCpmanu, flxBatch,
                          txtbatch,  TxtRate,   txtCf,    dtpExpiry, chkExtBnd, txtBarCode, BCshelf, BCgenname, txtUse,
                          txtDes,    txtMinL,   txtReordL, txtMaxL, lstDist,   BCchem,  Cmdadd,   cmdremo};
    for (int side = 0; side < 2; ++side)
        for (int i : {int(DiscountPicker), 1, 0, 2, int(VatPicker), int(VatOnPicker)}) order << taxPickers[side][i];
    order << CmdSave << cmdedit << CmdDelete << CmdClear << cmdclose;
    for (int side = 0; side < 2; ++side)
        for (int i : {int(SurchargePicker), int(AbatmentPicker)}) order << taxPickers[side][i];
    order << taxPickers[0][CessPicker] << taxPickers[1][CessPicker] << taxPickers[0][CessOnPicker]
          << taxPickers[1][CessOnPicker];
    order << cmdNewMfr << chkNonMedicineItems << lstchem << cboSearch << txtSearch << cmdSearch << dgprod;
    return order;
}

void frmProductBatch::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    // Key preview: every key reaches the window's navigation first.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    blnGroupEdit = blnProductEdit = false;
    {
        const QSignalBlocker quiet(stItems);
        stItems->setCurrentIndex(0);
    }
    stItems_Click();
    blnBatchesLoaded = false;
}

bool frmProductBatch::allowed(QChar letter) {
    if (RightsHook::holdsButton(kMenuId, letter)) return true;
    MsgBox::show(RightsHook::kNoRightMessage, MsgBox::OkOnly | MsgBox::Information, kCaption, this);
    return false;
}

void frmProductBatch::fillPickers() {
    sbApplyMfrSetting();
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
}

void frmProductBatch::sbApplyMfrSetting() {
    BCpmanu->setEnabled(gBlnManufacturer);
    Label4->setText(gBlnManufacturer ? QStringLiteral("* Manufacturer:") : QStringLiteral("Manufacturer:"));
    Label4->setVisible(gBlnManufacturer);
    BCpmanu->setVisible(gBlnManufacturer);
    cmdNewMfr->setVisible(gBlnManufacturer);
}

void frmProductBatch::sbFillTaxSlabs() {
    for (auto& side : taxPickers) {
        for (BCombo* b : side) b->Clear();
        for (const char* s : {"MRP", "PTR"}) side[VatOnPicker]->AddItem(QString::fromLatin1(s));
        if (gBlnCess)
            for (const char* s : {"Vat", "Tax1", "Tax2", "Tax3", "Amount"}) side[CessOnPicker]->AddItem(QString::fromLatin1(s));
    }
    for (const ProductPickers::Slab& slab : ProductPickers::slabs(gConn)) {
        const int i = int(std::find(std::begin(kTaxCodes), std::end(kTaxCodes), slab.taxCode) - std::begin(kTaxCodes));
        if (i >= 10) continue;
        for (auto& side : taxPickers) {
            side[i]->AddItem(slab.text);
            side[i]->setItemText(side[i]->NewIndex(), slab.code);
        }
    }
    const ProductPickers::TaxNames taxes = ProductPickers::taxNames(gConn);
    // A tax's labels take its stored name, an empty one too; without its row they keep their captions.
    for (int code = 0; code < 3; ++code)
        if (taxes.names[code])
            for (auto& side : taxLabels) side[code]->setText(*taxes.names[code]);
    // A tax the company switched off stays off: its pickers are disabled and no tab stops.
    for (int code : taxes.disabled)
        for (int i : pickersOfTaxCode(code))
            for (auto& side : taxPickers) {
                side[i]->setEnabled(false);
                side[i]->setTabStop(false);
                switchedOff_.insert(side[i]);
            }
}

void frmProductBatch::BCpmanu_Click() {
    if (BCpmanu->ListIndex() < 0 && !BCpmanu->Text().isEmpty()) {
        const int i = BCpmanu->ListTextIndex(BCpmanu->Text());
        if (i >= 0) {
            BCpmanu->setListIndex(i);  // raises the choice again, which fills the list
            return;
        }
    }
    lstDist->clear();
    arrDistCodes.clear();
    const int chosen = BCpmanu->ListIndex();
    if (chosen < 0) return;
    const QList<ProductPickers::Entry> dists = ProductPickers::distributorsOf(gConn, BCpmanu->ItemText(chosen));
    for (const ProductPickers::Entry& d : dists) {
        auto* item = new QListWidgetItem(d.text, lstDist);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        arrDistCodes << d.code;
    }
    const QSet<QString> supplying = ProductPickers::suppliersOf(gConn, txtPCode->text());
    for (int i = 0; i < lstDist->count(); ++i)
        if (supplying.contains(arrDistCodes[i])) lstDist->item(i)->setCheckState(Qt::Checked);
}

void frmProductBatch::clearProductFields() {
    TxtPName->clear();
    for (BCombo* b : {BCpgroup, BCpmanu, BCshelf, BCgenname, BCchem}) {
        b->setListIndex(-1);
        b->setText(QString());
    }
    lstchem->clear();
    arrChemCodes.clear();
    for (NumericText* e : {txtMinL, txtMaxL, txtReordL}) e->setText(QStringLiteral("0.00"));
    for (QLineEdit* e : {txtUse, txtDes, txtbatch}) e->clear();
    for (NumericText* e : {TxtRate, txtCf}) e->setText(QString());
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
        for (QWidget* w : std::initializer_list<QWidget*>{txtPCode, TxtPName, BCpgroup, BCpmanu, cmdNewMfr,
                                                          chkNonMedicineItems, frmoptdet, frasalestax, frmPurtax})
            w->setEnabled(!shown);
    } else {
        for (QLineEdit* e : {txtGpCode, txtGpName, txtGpDes}) e->setEnabled(!shown);
    }
}

void frmProductBatch::stItems_Click() {
    if (stItems->currentIndex() == 1) {
        guarded([this] { fillPickers(); });
        // Without taxes the company has no tax, VAT or cess pickers; discount
        // stays, surcharge and abatement are never shown.
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < 10; ++i) {
                const bool shown = i == DiscountPicker ? true
                                   : i == SurchargePicker || i == AbatmentPicker ? false
                                                                                 : gTaxApplicable;
                taxPickers[side][i]->setVisible(shown);
                taxLabels[side][i]->setVisible(shown);
            }
        clearWindow();
        sbSetPageTabStops(sstProdDet->currentIndex() == 1, sstProdDet->currentIndex() == 2);
        for (QLineEdit* e : {txtGpCode, txtGpName, txtGpDes}) setTabStop(e, false);
        if (gAutoPCode && TxtPName->isEnabled()) {
            txtPCode->setEnabled(false);
            focusField(TxtPName);
        }
    } else {
        clearWindow();
        CmdSave->setEnabled(true);
        for (QLineEdit* e : {txtGpCode, txtGpName, txtGpDes}) {
            e->setEnabled(true);
            setTabStop(e, true);
        }
        txtGpCode->setFocus();
    }
}

void frmProductBatch::sstProdDet_Click() {
    const int page = sstProdDet->currentIndex();
    lbl_Pname->setText(QStringLiteral("Product Name : ") + TxtPName->text());
    lbl_Pname->setVisible(page != 0);
    sbSetPageTabStops(page == 1, page == 2);
}

void frmProductBatch::sbSetPageTabStops(bool additional, bool tax) {
    for (QWidget* w : std::initializer_list<QWidget*>{BCshelf, BCgenname, txtUse, txtDes, txtMinL, txtReordL, txtMaxL,
                                                      BCchem, lstDist, Cmdadd, cmdremo, lstchem})
        setTabStop(w, additional);
    for (auto& side : taxPickers)
        for (BCombo* b : side) setTabStop(b, tax && !switchedOff_.contains(b));
    for (BCombo* b : {taxPickers[0][CessOnPicker], taxPickers[1][VatOnPicker], taxPickers[1][CessOnPicker]})
        b->setEnabled(tax && !switchedOff_.contains(b));
}

void frmProductBatch::CmdClear_Click() {
    if (!allowed(QLatin1Char('C'))) return;
    clearWindow();
}

void frmProductBatch::clearWindow(ListChange change) {
    for (QWidget* w : batchEditors()) w->hide();
    editorRow_ = editorCol_ = -1;
    txtSearch->clear();
    const bool product = stItems->currentIndex() == 1;
    if (!blnSearching) cboSearch->setCurrentIndex(product ? ProductBatchSearch::ProductCode : 0);
    try {
        if (product)
            showProductList(change);
        else
            showList(ProductBatchSearch::find(gConn, ProductBatchSearch::AllGroups, QString()));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, kCaption, this);
    }
    if (product) {
        blnProductEdit = false;
        clearProductFields();
        setShownState(false);
        try {
            GiveNextPCode(gConn, this);
        } catch (const std::exception& e) {
            MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, kProductName, this);
        }
        moving_ = true;
        BatchGrid::clear(*flxBatch);
        retypeNameRow_ = -1;
        moving_ = false;
        guarded([this] { sbFillTaxSlabs(); });
        // New Mfr. goes with the manufacturer setting.
        cmdNewMfr->setEnabled(gBlnManufacturer);
        cmdNewMfr->setVisible(gBlnManufacturer);
        chkExtBnd->setChecked(false);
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
    chkNonMedicineItems->setChecked(false);
    cmdSearch->setEnabled(false);
    cmdedit->setEnabled(false);
    CmdDelete->setEnabled(false);
    CmdSave->setEnabled(true);
    if (product) {
        // The code box (else the name) wherever the inner pages stand: a save or
        // Clear on the Additional or Tax page starts the next product on Details.
        if (txtPCode->isEnabled() && !txtPCode->isHidden())
            focusOnInnerPage(txtPCode, 0);
        else
            focusOnInnerPage(TxtPName, 0);
    } else if (txtGpCode->isEnabled() && txtGpCode->isVisible()) {
        txtGpCode->setFocus();
    }
    blnBatchesLoaded = false;
    chkNonMedicineItems->setEnabled(true);
}

// A product field given the focus from code: its inner page is shown first, so
// the focus reaches it (a box on a page not shown takes none).
void frmProductBatch::focusOnInnerPage(QWidget* field, int page) {
    if (sstProdDet->currentIndex() != page) sstProdDet->setCurrentIndex(page);
    field->setFocus();
}

void frmProductBatch::cmdedit_Click() {
    if (!allowed(QLatin1Char('E'))) return;
    blnBatchesLoaded = false;
    CmdSave->setEnabled(true);
    cmdedit->setEnabled(false);
    CmdDelete->setEnabled(false);
    if (stItems->currentIndex() == 1) {
        for (QWidget* w : std::initializer_list<QWidget*>{cmdNewMfr, TxtPName, chkNonMedicineItems, BCpgroup, txtMinL,
                                                          txtReordL, txtMaxL, txtDes, BCpmanu, BCshelf, txtUse,
                                                          frasalestax, frmPurtax, frmoptdet})
            w->setEnabled(true);
        txtPCode->setEnabled(false);
        TxtPName->setFocus();
        blnProductEdit = true;
    } else {
        blnGroupEdit = true;
        txtGpCode->setEnabled(false);
        txtGpName->setEnabled(true);
        txtGpDes->setEnabled(true);
        if (txtGpName->isEnabled()) txtGpName->setFocus();
    }
}

void frmProductBatch::sbLoadItem(const QString& code) {
    QString gridCode;
    const QModelIndex current = dgprod->currentIndex();
    if (current.isValid()) gridCode = list_->text(current.row(), 0);
    if (code.isEmpty() && gridCode == strLastGridCode) return;
    strLastGridCode = gridCode;
    const QString wanted = code.isEmpty() ? gridCode : code;
    if (stItems->currentIndex() == 1)
        loadProduct(wanted);
    else
        loadGroup(wanted, false);
}

void frmProductBatch::txtPCode_Validate() {
    if (loading_ || !txtPCode->isEnabled() || stItems->currentIndex() != 1) return;
    txtPCode->setText(txtPCode->text().trimmed());
    try {
        if (txtPCode->text().isEmpty() ||
            gConn.openRecordset(QStringLiteral("SELECT pCode FROM product WHERE pCode = ?"), {txtPCode->text()}).eof())
            return;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Critical, QStringLiteral("Can't Read"), this);
        return;
    }
    blnProductEdit = true;
    guarded([this] { sbLoadItem(txtPCode->text()); });
}

// Leaving the group code (or Enter in it) shows the saved group of that code;
// a new code stays, trimmed, for the group about to be entered.
void frmProductBatch::txtGpCode_Validate() {
    if (!txtGpCode->isEnabled() || stItems->currentIndex() != 0) return;
    txtGpCode->setText(txtGpCode->text().trimmed());
    try {
        loadGroup(txtGpCode->text());
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Critical, QStringLiteral("Can't Load"), this);
    }
}

void frmProductBatch::loadGroup(const QString& code, bool typed) {
    if (!typed)
        for (QLineEdit* e : {txtGpCode, txtGpName, txtGpDes}) e->setEnabled(false);
    if (code.trimmed().isEmpty()) return;
    auto rs = gConn.openRecordset(QStringLiteral("SELECT GpCode, GpName, GpDesc FROM productgroup WHERE GpCode = ?"),
                                  {code.trimmed()});
    if (rs.eof()) return;
    txtGpCode->setText(rs.value(0).toString());
    txtGpName->setText(rs.value(1).toString());
    // A typed code whose group has no description leaves the box as it was.
    if (!typed || !rs.value(2).isNull()) txtGpDes->setText(rs.value(2).toString());
    if (typed) blnGroupEdit = true;
    setShownState(true);
}

void frmProductBatch::loadProduct(const QString& code) {
    if (stItems->currentIndex() != 1) stItems->setCurrentIndex(1);
    const QScopedValueRollback<bool> busy(loading_, true);
    for (QWidget* w : batchEditors()) w->hide();
    editorRow_ = editorCol_ = -1;
    std::optional<Recordset> rs;
    if (!code.trimmed().isEmpty()) {
        rs.emplace(gConn.openRecordset(
            QStringLiteral("SELECT pCode, pName, GpCode, manfcode, shelfcode, genericID, purpose, pdesc, minLmt, "
                           "ReOrdLmt, maxlmt, chemcomb, Category FROM product WHERE pCode = ?"),
            {code.trimmed()}));
        if (rs->eof()) rs.reset();
    }
    if (rs) {
        // Shown, not edited: from here on no cell editor opens, also when
        // locking the code box passes the focus to the batch grid.
        blnBatchesLoaded = true;
        clearProductFields();
        setShownState(true);
        txtPCode->setText(rs->value(0).toString());
        TxtPName->setText(rs->value(1).toString());
        chkNonMedicineItems->setChecked(rs->value(12).toInt() == 1);
        choose(BCpgroup, rs->value(2).toString());
        choose(BCpmanu, rs->value(3).toString());  // its choice fills and ticks the distributors
        if (!rs->value(6).toString().isEmpty()) txtUse->setText(rs->value(6).toString());
        choose(BCshelf, rs->value(4).toString());
        if (!rs->value(5).toString().isEmpty()) choose(BCgenname, rs->value(5).toString());
        txtMinL->setText(fnFormatNumber(rs->value(8)));
        txtReordL->setText(fnFormatNumber(rs->value(9)));
        txtMaxL->setText(fnFormatNumber(rs->value(10)));
        if (!rs->value(7).toString().isEmpty()) txtDes->setText(rs->value(7).toString());
        // The codes stay paired with the list by position: a code without a
        // chemical of that name is left out of both.
        for (const QString& id : splitChemComb(rs->value(11).toString())) {
            const int i = BCchem->ItemTextIndex(id);
            if (i < 0) continue;
            arrChemCodes << id;
            lstchem->addItem(BCchem->List(i));
        }

        auto slabs = gConn.openRecordset(
            QStringLiteral("SELECT purchase, tax1, tax2, tax3, vat, discount, surcharge, abatment, VatOn, Cess, CessOn "
                           "FROM productslab WHERE pcode = ?"),
            {code.trimmed()});
        if (slabs.eof()) sbFillTaxSlabs();
        for (; !slabs.eof(); slabs.moveNext()) {
            const auto slab = [&](int c) { return slabs.value(c).isNull() ? -1 : slabs.value(c).toInt(); };
            ProductSlabs s;
            s.tax1 = slab(1);
            s.tax2 = slab(2);
            s.tax3 = slab(3);
            s.vat = slab(4);
            s.discount = slab(5);
            s.surcharge = slab(6);
            s.abatment = slab(7);
            s.vatOn = slab(8);
            s.cess = slab(9);
            s.cessOn = slab(10);
            showSlabs(slabs.value(0).toInt() == 0 ? 0 : 1, s);
        }
    }
    moving_ = true;
    const bool found = BatchGrid::load(gConn, *flxBatch, txtPCode->text().trimmed());
    moving_ = false;
    if (found) blnBatchesLoaded = true;
}

void frmProductBatch::showSlabs(int side, const ProductSlabs& s) {
    const int codes[10] = {s.tax1, s.tax2, s.tax3, s.vat, s.discount, s.surcharge, s.abatment, -1, s.cess, -1};
    for (int i = 0; i < 10; ++i) {
        BCombo* b = taxPickers[side][i];
        if (i == VatOnPicker)
            b->setListIndex(s.vatOn >= 0 && s.vatOn < b->ListCount() ? s.vatOn : -1);
        else if (i == CessOnPicker) {
            if (gBlnCess) b->setListIndex(ProductRules::cessOnListIndex(s.cessOn));
        }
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
    p.minLevel = txtMinL->Text();
    p.reorderLevel = txtReordL->Text();
    p.maxLevel = txtMaxL->Text();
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
    if (editorFigureRefused()) return;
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
    ProductStore::ProductField field = ProductStore::ProductField::None;
    const Outcome checked = ProductStore::checkProduct(
        gConn, p, gBlnManufacturer, txtPCode->isEnabled(),
        [this](const QString& question) {
            return MsgBox::show(question, MsgBox::YesNo | MsgBox::Information, kCaption, this) == MsgBox::Yes;
        },
        &field);
    if (!checked.show(this)) {
        // The box the refusal concerns takes the focus, for the clerk to put it right.
        using F = ProductStore::ProductField;
        switch (field) {
        case F::Code: if (txtPCode->isEnabled()) focusOnInnerPage(txtPCode, 0); break;
        case F::Name: if (TxtPName->isEnabled() && !TxtPName->isHidden()) focusOnInnerPage(TxtPName, 0); break;
        case F::Group: if (BCpgroup->isEnabled() && !BCpgroup->isHidden()) focusOnInnerPage(BCpgroup, 0); break;
        case F::Manufacturer: if (BCpmanu->isEnabled()) focusOnInnerPage(BCpmanu, 0); break;
        case F::MinLevel: focusOnInnerPage(txtMinL, 1); break;
        case F::None: break;
        }
        return;
    }
    const bool isNew = !blnProductEdit;
    if (!ProductStore::saveProduct(gConn, p, blnProductEdit).show(this)) return;
    sbLoadProductInfo(gConn, p.code.trimmed(), isNew);
    clearWindow(isNew ? ListChange::Added : ListChange::Changed);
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
        // The look-up list loses its one row; the ledger list is not touched.
        if (ProductLookup* products = gProductCache()) products->DeleteItem(code);
        clearWindow(ListChange::Removed);
        return;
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
    const QScopedValueRollback<bool> quiet(listing_, true);
    list_->showTable(rows);
}

void frmProductBatch::showProductList(ListChange change) {
    const QScopedValueRollback<bool> quiet(listing_, true);
    if (change == ListChange::None || !list_->showsProducts())
        list_->showProducts(gConn);
    else if (change == ListChange::Added)
        list_->productAdded();
    else if (change == ListChange::Removed)
        list_->productRemoved();
    else
        list_->productChanged();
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

struct frmProductBatch::SortGrid {
    QPointer<frmProductBatch> window;
    void operator()(const DataTable& rows) const {
        if (window) window->showList(rows);
    }
};

void frmProductBatch::noteSortContext(int column) {
    using namespace ShellHooks;
    gSortColumn.clear();
    gSortFrom.clear();
    if (stItems->currentIndex() == 1) {
        gSortColumn = column == 0 ? QStringLiteral("pCode") : column == 1 ? QStringLiteral("pname") : QString();
        gSortFields = QStringLiteral("pcode as Code, Pname as Product");
        gSortFrom = QStringLiteral("Product");
    } else {
        gSortColumn = column == 0   ? QStringLiteral("gpCode")
                      : column == 1 ? QStringLiteral("gpname")
                      : column == 2 ? QStringLiteral("gpdesc")
                                    : QString();
        gSortFields = QStringLiteral("gpcode as Code,gpname as GroupName,gpdesc as Description");
        gSortFrom = QStringLiteral("productgroup");
    }
    gSortGrid = SortGrid{QPointer<frmProductBatch>(this)};
    gSortInPlace = nullptr;
    // The products in the chosen column's order, read a page at a time as
    // the list reads them, never whole.
    if (stItems->currentIndex() == 1)
        gSortInPlace = [window = QPointer<frmProductBatch>(this)](bool descending) {
            const SortGrid* grid = gSortGrid.target<SortGrid>();
            if (!window || !grid || grid->window != window) return false;
            const bool byCode = gSortColumn == QLatin1String("pCode");
            if (!byCode && gSortColumn != QLatin1String("pname")) return false;
            const QScopedValueRollback<bool> quiet(window->listing_, true);
            if (!window->list_->showsProducts()) window->list_->showProducts(gConn);
            window->list_->sortProducts(byCode, descending);
            return true;
        };
}

void frmProductBatch::showSortMenu(const QPoint& at) {
    // The main window's Sort pop-up; its items re-read the list in the chosen order.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* menu = top->findChild<QMenu*>(QStringLiteral("mnupopsort"))) {
            menu->exec(at);
            menu->setEnabled(true);
            return;
        }
}

void frmProductBatch::focusField(QWidget* field) {
    if (field == txtPCode || field == TxtPName || field == BCshelf || field == taxPickers[0][DiscountPicker]) {
        stItems->setCurrentIndex(1);
        sstProdDet->setCurrentIndex(field == BCshelf ? 1 : field == taxPickers[0][DiscountPicker] ? 2 : 0);
    }
    field->setFocus();
}

void frmProductBatch::checkNegative(NumericText* editor) {
    try {
        if (Money::fromLeadingNumber(editor->Text().trimmed()) >= Money(0)) return;
    } catch (const ConversionError&) {
        return;  // a figure past what the program works out: refused as its cell is left
    }
    MsgBox::show(QStringLiteral("Not a valid entry..."), MsgBox::OkOnly | MsgBox::Critical, kProductName, this);
    editor->setText(QString());
    if (editor == txtCf || (editor->isVisible() && editor->isEnabled())) editor->setFocus();
}

void frmProductBatch::Form_Activate() {
    if (!loaded_) return;
    if (stItems->currentIndex() == 1) {
        if (txtPCode->isEnabled()) txtPCode->setFocus();
    } else if (txtGpCode->isEnabled()) {
        txtGpCode->setFocus();
    }
}

void frmProductBatch::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, kCaption, this);
    }
}

// ---- batch grid editors -------------------------------------------------------------

QList<QWidget*> frmProductBatch::batchEditors() const {
    return {txtbatch, TxtRate, txtCf, dtpExpiry, chkExtBnd, txtBarCode};
}

QWidget* frmProductBatch::editorFor(int col) const {
    switch (col) {
    case BatchGrid::BarCode: return txtBarCode;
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
    const int retype = std::exchange(retypeNameRow_, -1);
    if (blnBatchesLoaded) return;
    // A batch name refused as taken is typed again at once: the move that left
    // it ends on that row's Batch Name cell instead.
    if (retype >= 1 && retype < flxBatch->Rows()) {
        moving_ = true;
        flxBatch->setRow(retype);
        flxBatch->setCol(BatchGrid::BatchName);
        moving_ = false;
    }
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
    } else if (auto* number = qobject_cast<NumericText*>(editor)) {
        number->setText(cell);
    } else {
        static_cast<QLineEdit*>(editor)->setText(col == BatchGrid::Packing && cell.isEmpty() ? QStringLiteral("Single")
                                                                                              : cell);
    }
    // At least as wide as the editor shows its content (the check box its caption).
    const int least = editor == chkExtBnd ? chkExtBnd->sizeHint().width() : 40;
    editor->setGeometry(flxBatch->CellLeft() / 15, flxBatch->CellTop() / 15,
                        std::max(least, flxBatch->CellWidth() / 15), std::max(18, flxBatch->CellHeight() / 15));
    editor->show();
    editor->setFocus();
    selectEditorText(editor);  // typing replaces what the cell offers ("Single" becomes "10 Tab")
    editorRow_ = row;
    editorCol_ = col;
}

bool frmProductBatch::editorFigureRefused() {
    // The editor open on its cell, shown or put away by a scroll.
    if (blnBatchesLoaded || editorRow_ < 1 || editorRow_ >= flxBatch->Rows() || editorFor(editorCol_) != TxtRate)
        return false;
    const auto refusal = BatchGrid::figureRefusal(*flxBatch, editorRow_, editorCol_, TxtRate->Text());
    if (!refusal) return false;
    MsgBox::show(*refusal + QLatin1Char('.'), MsgBox::Exclamation, kCaption, this);
    TxtRate->setFocus();
    return true;
}

void frmProductBatch::commitEditor() {
    if (blnBatchesLoaded || editorRow_ < 1 || editorRow_ >= flxBatch->Rows()) return;
    const int r = editorRow_;
    const int c = editorCol_;
    // The grid moving on from a rate or opening stock no document could hold:
    // told, and the cell keeps the figure it held.
    const bool refused = editorFor(c) == TxtRate && editorFigureRefused();
    editorRow_ = editorCol_ = -1;
    // The editor open on the cell is written whether it shows or not: a scroll
    // of the grid hides it and writes nothing, and what it holds reaches the
    // cell when the cell is left.
    QWidget* editor = editorFor(c);
    if (!editor) return;
    const auto numberCell = [&](bool keepUnlessPositive) {
        // A rate at the company's places, as every rate of the window shows.
        const QString v = fnFormatNumber(TxtRate->Text().trimmed());
        if (!keepUnlessPositive || Money::fromLeadingNumber(v) > Money(0)) flxBatch->setTextMatrix(r, c, v);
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
            retypeNameRow_ = r;
        } else {
            flxBatch->setTextMatrix(r, c, name);
        }
        break;
    }
    case BatchGrid::Expiry: {
        const QDate month = dtpExpiry->Value();
        const QString shown = QLocale::c().toString(month, QStringLiteral("MMM/yyyy"));
        const bool changed = flxBatch->TextMatrix(r, c) != shown;
        flxBatch->setTextMatrix(r, c, shown);
        const QString status = ProductRules::statusForExpiry(month, QDate::currentDate());
        flxBatch->setTextMatrix(r, BatchGrid::ExistingBanned, status);
        // A month already past makes the batch "Banned": said when it is entered, not found at the save.
        if (changed && status == QLatin1String("Banned"))
            MsgBox::show(ProductRules::pastExpiryText(shown), MsgBox::OkOnly | MsgBox::Information, kCaption, this);
        break;
    }
    case BatchGrid::PurRate:
    case BatchGrid::Mrp:
    case BatchGrid::Sr1:
    case BatchGrid::Sr2:
        if (!refused) numberCell(true);
        break;
    case BatchGrid::Ptr:
        if (!refused) numberCell(false);
        break;
    case BatchGrid::Cf: {
        QString t = txtCf->Text().trimmed();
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
        if (isSinglePack(t))
            flxBatch->setTextMatrix(r, BatchGrid::Cf, QStringLiteral("1"));
        break;
    }
    case BatchGrid::OsSingles:
    case BatchGrid::OsPacks: {
        const QString t = TxtRate->Text().trimmed();
        if (!refused) flxBatch->setTextMatrix(r, c, t.isEmpty() ? QStringLiteral("0.00") : t);
        break;
    }
    case BatchGrid::ExistingBanned:
        flxBatch->setTextMatrix(r, c, chkExtBnd->isChecked() ? QStringLiteral("Existing") : QStringLiteral("Banned"));
        break;
    case BatchGrid::BarCode: flxBatch->setTextMatrix(r, c, txtBarCode->text().trimmed()); break;
    default: break;
    }
    if (!refused)
        for (const QString& warning : ProductRules::rateWarnings(c, BatchGrid::rows(*flxBatch).value(r - 1)))
            MsgBox::show(warning, MsgBox::OkOnly | MsgBox::Information, kCaption, this);
    editor->hide();
    if (auto* e = qobject_cast<QLineEdit*>(editor)) e->clear();
    if (auto* n = qobject_cast<NumericText*>(editor)) n->setText(QString());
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
    // The new row is entered in the column left, whose editor opens there and is
    // written as the batch name becomes current: a CF, pack, opening stock or
    // status left for a new row gives it "1", "Single", "0.00" or "Existing".
    const int col = flxBatch->Col();
    commitEditor();
    moving_ = true;
    BatchGrid::appendRow(*flxBatch);
    flxBatch->setRow(flxBatch->Rows() - 1);
    moving_ = false;
    if (col != BatchGrid::BatchName) {
        openEditor();
        commitEditor();
    }
    moving_ = true;
    flxBatch->setCol(BatchGrid::BatchName);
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

bool frmProductBatch::editorKey(QWidget* editor, QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const bool shift = mods & Qt::ShiftModifier;
    const int row = flxBatch->Row();
    const int col = flxBatch->Col();
    const int last = flxBatch->Rows() - 1;
    const bool check = editor == chkExtBnd;
    const bool barcode = editor == txtBarCode;
    const bool date = editor == dtpExpiry;
    int caret = -1;
    int length = 0;
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        caret = SelStart(*line);
        length = int(line->text().size());
    } else if (auto* n = qobject_cast<NumericText*>(editor)) {
        caret = n->SelStart();
        length = int(n->Text().size());
    }
    // A key that leaves a figure no document could hold moves nothing: the editor keeps it.
    const auto refused = [&] { return editor == TxtRate && editorFigureRefused(); };
    const auto previousColumn = [&] {
        if (col > BatchGrid::BatchName && !refused()) moveToCell(row, col - 1);
        return true;
    };
    const auto nextColumn = [&] {
        if (col < BatchGrid::ExistingBanned && !refused()) moveToCell(row, col + 1);
        return true;
    };
    const auto previousRow = [&] {
        if (row > 1 && !refused()) moveToCell(row - 1, col);
        return true;
    };
    const auto nextRow = [&] {
        if (row < last && !refused()) moveToCell(row + 1, col);
        return true;
    };
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (shift && refused()) return true;
        if (shift) {
            ProdNewRow();
        } else if (check || barcode) {
            // The row's last cells: Enter goes on to the next row.
            if (row < last)
                moveToCell(row + 1, BatchGrid::BatchName);
            else
                ProdNewRow();
        } else {
            nextColumn();
        }
        return true;
    case Qt::Key_Delete:
        if (!shift) return false;
        ProdDeleteRow();
        return true;
    case Qt::Key_Left:
        if (shift) return editor == txtbatch || editor == txtCf ? false : previousColumn();
        if (check || ((editor == TxtRate || editor == txtCf || barcode) && caret == 0)) return previousColumn();
        return false;
    case Qt::Key_Right:
        if (check) return false;
        if (shift) return nextColumn();
        if (!date && caret == length) return nextColumn();
        return false;
    case Qt::Key_Up:
        if (date && !shift) return false;
        return previousRow();
    case Qt::Key_Down:
        if (date && !shift) return false;
        return nextRow();
    default:
        // The batch name and the pack refuse the apostrophe.
        return editor == txtbatch && key->text() == QStringLiteral("'");
    }
}

bool frmProductBatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && scrolling_) {
        const QWidget* focus = QApplication::focusWidget();
        for (QWidget* editor : {static_cast<QWidget*>(txtbatch), static_cast<QWidget*>(dtpExpiry),
                                static_cast<QWidget*>(TxtRate), static_cast<QWidget*>(txtCf),
                                static_cast<QWidget*>(chkExtBnd), static_cast<QWidget*>(txtBarCode)})
            if (watched == editor && focus && (focus == editor || editor->isAncestorOf(focus))) flxBatch->setFocus();
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn && loaded_) {
        if (watched == txtPCode || watched == TxtPName) {
            stItems->setCurrentIndex(1);
            sstProdDet->setCurrentIndex(0);
        } else if (watched == BCshelf) {
            sstProdDet->setCurrentIndex(1);
        } else if (watched == taxPickers[0][DiscountPicker]) {
            sstProdDet->setCurrentIndex(2);
        } else if (watched == txtSearch) {
            QTimer::singleShot(0, txtSearch, &QLineEdit::selectAll);
        }
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonRelease && (watched == dgprod->viewport() ||
                                                        watched == dgprod->horizontalHeader()->viewport())) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) showSortMenu(mouse->globalPosition().toPoint());
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Once per key: at the control that has the focus (or the window itself).
    QWidget* focus = QApplication::focusWidget();
    if (watched == focus || (watched == this && (!focus || !isAncestorOf(focus)))) {
        int code = KeyCodes::keyCode(key);
        if (code != 0) sbKeyNavigate(code, this, KeyCodes::shiftState(key->modifiers()));
        if (key->key() == Qt::Key_Escape) return true;
    }
    if (watched != focus) return QWidget::eventFilter(watched, event);
    const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                       !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const QString typed = key->text();
    const bool apostrophe = typed == QStringLiteral("'");
    if (watched == cboSearch && enter) {
        sbSendTab();
        return true;
    }
    if (watched == txtSearch && (enter || apostrophe)) {
        if (enter) cmdSearch_Click();
        return true;
    }
    if (watched == txtGpCode && enter) {
        txtGpCode_Validate();
        if (txtGpCode->isEnabled()) txtGpName->setFocus();
        return true;
    }
    // Codes: letters typed go in as capitals; the apostrophe (and in a product
    // code the backslash) is dropped. Pasted text keeps its case.
    if (watched == txtPCode || watched == txtGpCode) {
        auto* box = static_cast<QLineEdit*>(watched);
        if (enter) {
            sbSendTab();
            return true;
        }
        if (apostrophe || (box == txtPCode && typed == QStringLiteral("\\"))) return true;
        if (typed.size() == 1 && typed != typed.toUpper()) {
            box->insert(typed.toUpper());
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched == TxtPName || watched == txtUse || watched == txtDes || watched == txtGpName ||
        watched == txtGpDes) {
        if (apostrophe) return true;
        if (enter) {
            if (watched == txtGpDes) {
                if (CmdSave->isVisible() && CmdSave->isEnabled()) CmdSave->setFocus();
            } else {
                sbSendTab();
            }
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (enter && (watched == txtMinL->Text1 || watched == txtMaxL->Text1)) {
        if (watched == txtMinL->Text1)
            sbSendTab();
        else if (lstDist->isEnabled())
            lstDist->setFocus();
        else
            BCchem->setFocus();
        return true;
    }
    if (enter && watched == lstDist) {
        BCchem->setFocus();
        return true;
    }
    if (enter && watched == stItems->tabBar()) {
        sbSendTab();
        return true;
    }
    if (enter && watched == sstProdDet->tabBar()) {
        const int page = sstProdDet->currentIndex();
        QWidget* first = page == 1   ? static_cast<QWidget*>(BCshelf)
                         : page == 2 ? static_cast<QWidget*>(taxPickers[0][DiscountPicker])
                         : txtPCode->isEnabled() ? static_cast<QWidget*>(txtPCode)
                                                 : static_cast<QWidget*>(TxtPName);
        if (first->isVisible() && first->isEnabled()) first->setFocus();
        return true;
    }
    // A month typed into the expiry editor is read before the key moves anything.
    if (watched == dtpExpiry && dtpExpiry->isTyping() &&
        (enter || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Up ||
         key->key() == Qt::Key_Down) &&
        !dtpExpiry->commitTyping())
        return true;
    QWidget* editor = nullptr;
    if (watched == txtbatch) editor = txtbatch;
    else if (watched == TxtRate->Text1) editor = TxtRate;
    else if (watched == txtCf->Text1) editor = txtCf;
    else if (watched == chkExtBnd) editor = chkExtBnd;
    else if (watched == txtBarCode) editor = txtBarCode;
    else if (watched == dtpExpiry || dtpExpiry->isAncestorOf(static_cast<QWidget*>(watched))) editor = dtpExpiry;
    if (editor && editorKey(editor, key)) return true;
    return QWidget::eventFilter(watched, event);
}
