#include "masters/frmProduct.h"

#include "core/books/CodeCounters.h"
#include "core/db/Connection.h"
#include "core/db/DataTable.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/WindowSetup.h"
#include "masters/ProductCard.h"
#include "core/ui/NamedControls.h"
#include "masters/WindowStart.h"
#include "platform/BCombo.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QKeySequence>
#include <QShortcutEvent>
#include <QTabBar>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

BCombo* pick(QWidget* parent, const char* name, const char* tip) {
    auto* b = new BCombo(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromLatin1(tip));
    return b;
}

void fill(BCombo* list, const QString& sql) {
    list->Clear();
    for (Recordset r = gConn.openRecordset(sql); !r.eof(); r.moveNext()) {
        list->AddItem(r.value(1).toString());
        list->setItemText(list->NewIndex(), r.value(0).toString());
    }
}

QString chosenCode(const BCombo* list) { return list->ItemText(list->ListIndex()).trimmed(); }

void upperCase(QLineEdit* b) {
    QObject::connect(b, &QLineEdit::textEdited, b, [b](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = b->cursorPosition();
            b->setText(t.toUpper());
            b->setCursorPosition(pos);
        }
    });
}

}  // namespace

frmProduct::frmProduct(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmProduct"));
    setWindowTitle(ProductCard::kTitle);
    setAttribute(Qt::WA_DeleteOnClose);

    stItems = new QTabWidget(this);
    stItems->setObjectName(QStringLiteral("stItems"));
    auto* groupTab = new QWidget;
    auto* productTab = new QWidget;
    stItems->addTab(groupTab, QStringLiteral("&Group"));
    stItems->addTab(productTab, QStringLiteral("&Product"));

    txtGpCode = namedLineEdit(groupTab, "txtGpCode", 5, QStringLiteral("Enter group code"));
    txtGpName = namedLineEdit(groupTab, "txtGpName", 25, QStringLiteral("Enter group name"));
    txtGpDes = namedLineEdit(groupTab, "txtGpDes", 50, QStringLiteral("Enter description about group"));
    lblTotGrpCount = new QLabel(groupTab);
    lblTotGrpCount->setObjectName(QStringLiteral("lblTotGrpCount"));
    auto* g = new QFormLayout(groupTab);
    g->addRow(QStringLiteral("*Group Code:"), txtGpCode);
    g->addRow(QStringLiteral("*Group Name:"), txtGpName);
    g->addRow(QStringLiteral("Group Description:"), txtGpDes);
    g->addRow(lblTotGrpCount);

    txtPCode = namedLineEdit(productTab, "txtPCode", 15, QStringLiteral("Enter product code"));
    TxtPName = namedLineEdit(productTab, "TxtPName", 100, QStringLiteral("Enter product name"));
    BCpgroup = pick(productTab, "BCpgroup", "Select the group under which you want to create new product");
    BCpmanu = pick(productTab, "BCpmanu", "Select manufacturer name");
    BCshelf = pick(productTab, "BCshelf", "Select shelf");
    BCGeneric = pick(productTab, "BCGeneric", "Select generic name");
    txtUse = namedLineEdit(productTab, "txtUse", 50, QStringLiteral("Enter usage"));
    txtDes = namedLineEdit(productTab, "txtDes", 50, QStringLiteral("Enter description about the product"));
    txtMinL = namedLineEdit(productTab, "txtMinL", 18, QStringLiteral("Enter minimum level of the product"));
    txtMaxL = namedLineEdit(productTab, "txtMaxL", 18, QStringLiteral("Enter maximum level of the product"));
    lstDist = new QListWidget(productTab);
    lstDist->setObjectName(QStringLiteral("lstDist"));
    lstDist->setSelectionMode(QAbstractItemView::MultiSelection);
    lblManf = new QLabel(QStringLiteral("* Product Manufacturer"), productTab);
    lblManf->setObjectName(QStringLiteral("lblManf"));
    lblTotPdtCount = new QLabel(productTab);
    lblTotPdtCount->setObjectName(QStringLiteral("lblTotPdtCount"));
    // The code, name and group in fraTop, shelf to description in fraBottom, the
    // manufacturer between them; without manufacturers its row goes and the
    // frames close up.
    fraTop = new QFrame(productTab);
    fraTop->setObjectName(QStringLiteral("fraTop"));
    auto* top = new QFormLayout(fraTop);
    top->addRow(QStringLiteral("* Product Code:"), txtPCode);
    top->addRow(QStringLiteral("* Product Name:"), TxtPName);
    top->addRow(QStringLiteral("* Product Group:"), BCpgroup);
    fraBottom = new QFrame(productTab);
    fraBottom->setObjectName(QStringLiteral("fraBottom"));
    auto* bottom = new QFormLayout(fraBottom);
    bottom->addRow(QStringLiteral(" Shelf:"), BCshelf);
    bottom->addRow(QStringLiteral("GenericName:"), BCGeneric);
    bottom->addRow(QStringLiteral("Usage:"), txtUse);
    bottom->addRow(QStringLiteral("Product Description:"), txtDes);
    txtPCode->setParent(fraTop);
    TxtPName->setParent(fraTop);
    BCpgroup->setParent(fraTop);
    for (QWidget* w : std::initializer_list<QWidget*>{BCshelf, BCGeneric, txtUse, txtDes}) w->setParent(fraBottom);
    auto* manufacturer = new QHBoxLayout;
    manufacturer->addWidget(lblManf);
    manufacturer->addWidget(BCpmanu, 1);
    auto* levels = new QGroupBox(QStringLiteral("Stock level"), productTab);
    auto* lv = new QFormLayout(levels);
    lv->addRow(QStringLiteral("Min.level"), txtMinL);
    lv->addRow(QStringLiteral("Max.level"), txtMaxL);
    auto* p = new QVBoxLayout(productTab);
    p->addWidget(fraTop);
    p->addLayout(manufacturer);
    p->addWidget(fraBottom);
    p->addWidget(levels);
    p->addWidget(new QLabel(QStringLiteral("Distributor"), productTab));
    p->addWidget(lstDist, 1);
    p->addWidget(lblTotPdtCount);
    upperCase(txtPCode);
    upperCase(txtGpCode);

    cboSearch = new QComboBox(this);
    cboSearch->setObjectName(QStringLiteral("cboSearch"));
    cboSearch->setToolTip(QStringLiteral("Select the search option"));
    cboSearch->addItems({QStringLiteral("All Group"), QStringLiteral("Group Code"), QStringLiteral("Group Name"),
                         QStringLiteral("All Product"), QStringLiteral("Product Code"), QStringLiteral("Product Name"),
                         QStringLiteral("Under the Group"), QStringLiteral("Generic Name")});
    txtSearch = namedLineEdit(this, "txtSearch", 50, QStringLiteral("Enter the search text to be searched"));
    cmdSearch = new QPushButton(QStringLiteral("Sea&rch"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setToolTip(QStringLiteral("Search on the selected criteria (Alt + R)"));
    cmdSearch->setEnabled(false);
    dgGroup = new QTableWidget(this);
    dgGroup->setObjectName(QStringLiteral("dgGroup"));
    dgGroup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgGroup->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgGroup->verticalHeader()->hide();
    std::tie(CmdSave, cmdedit, CmdDelete, CmdClear, cmdclose) =
        catalogueButtons(this, QStringLiteral("Edit data (Alt+E)"), QStringLiteral("Delete data (Alt+D)"),
                         QStringLiteral("Close Product Master (Alt+L)"));
    cmdedit->setEnabled(false);
    CmdDelete->setEnabled(false);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search:"), this));
    search->addWidget(cboSearch);
    search->addWidget(new QLabel(QStringLiteral("Search for"), this));
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);
    auto* buttons = catalogueButtonRow(CmdSave, cmdedit, CmdDelete, CmdClear, cmdclose);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(stItems);
    outer->addLayout(buttons);
    outer->addLayout(search);
    outer->addWidget(dgGroup, 1);

    connect(CmdSave, &QPushButton::clicked, this, &frmProduct::CmdSave_Click);
    connect(cmdedit, &QPushButton::clicked, this, &frmProduct::cmdedit_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &frmProduct::CmdDelete_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmProduct::CmdClear_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdSearch, &QPushButton::clicked, this, &frmProduct::cmdSearch_Click);
    connect(cboSearch, &QComboBox::activated, this, [this](int option) { setSearchOption(option); });
    connect(txtSearch, &QLineEdit::textChanged, this,
            [this](const QString& t) { cmdSearch->setEnabled(!t.trimmed().isEmpty()); });
    connect(txtPCode, &QLineEdit::editingFinished, this, [this] {
        bool cancel = false;
        if (txtPCode->isEnabled()) txtPCode_Validate(cancel);
    });
    connect(txtGpCode, &QLineEdit::editingFinished, this, [this] {
        if (txtGpCode->isEnabled() && blnNewGroup) showGroup(txtGpCode->text().trimmed());
    });
    connect(txtGpName, &QLineEdit::editingFinished, this, [this] {
        if (txtGpName->isEnabled()) txtGpName_Validate();
    });
    stItems->tabBar()->installEventFilter(this);
    connect(dgGroup, &QTableWidget::cellClicked, this, [this] { showGridRow(); });
    connect(dgGroup, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (showRows_ && row != previous) showGridRow();
    });
    connect(dgGroup, &QTableWidget::cellDoubleClicked, this, [this] {
        showGridRow();
        if (cmdedit->isEnabled()) cmdedit_Click();
    });
    connect(BCpmanu, &BCombo::Click, this, [this] { fillSuppliers(); });
    connect(BCpmanu, &BCombo::Change, this, [this] { fillSuppliers(); });
    connect(BCpgroup, &BCombo::Click, this, [this] { sbCountProducts(); });
    connect(stItems, &QTabWidget::currentChanged, this, [this](int tab) {
        if (!loaded_) return;
        sbSetTabStops();
        try {
            // Groups and generic names added elsewhere join the lists; what was
            // chosen stays chosen.
            if (tab == 1) {
                for (BCombo* list : {BCpgroup, BCGeneric}) {
                    const QString shown = list->Text();
                    fill(list, list == BCpgroup
                                   ? QStringLiteral("SELECT GpCode, GpName FROM productgroup ORDER BY GpName")
                                   : QStringLiteral("SELECT GenericID, GenericName FROM GenericNames ORDER BY GenericName"));
                    list->setListIndex(list->ListTextIndex(shown));
                }
            }
        } catch (const std::exception& e) {
            message(errorText(e), MsgBox::OkOnly | MsgBox::Critical);
        }
        setSearchOption(tab == 0 ? ProductCard::AllGroups : ProductCard::AllProducts);
        try {
            if (tab == 1 && blnNewProduct) GiveNextPCode(gConn, this);
            if (tab == 0 && txtGpName->text().isEmpty()) GiveParam(gConn, txtGpCode, QStringLiteral("GPCode"));
        } catch (const std::exception& e) {
            message(errorText(e), MsgBox::OkOnly | MsgBox::Critical);
        }
    });
}

void frmProduct::showEvent(QShowEvent* event) {
    Form_Load();
    QWidget::showEvent(event);
}

void frmProduct::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    startCatalogueWindow(this, [this](int& code, int shift) { onKey(code, shift); });
    sbShowManufacturer();
    sbSetTabStops();
    try {
        sbCountGroups();
        sbCountProducts();
        sbFillCombo();
        setSearchOption(stItems->currentIndex() == 0 ? ProductCard::AllGroups : ProductCard::AllProducts);
        GiveParam(gConn, txtGpCode, QStringLiteral("GPCode"));
        GiveNextPCode(gConn, this);
    } catch (const std::exception& e) {
        message(errorText(e), MsgBox::OkOnly | MsgBox::Critical);
    }
}

void frmProduct::onKey(int& code, int shift) {
    if (code == KeyCodes::vbKeyReturn) {
        QWidget* focus = focusWidget();
        if (qobject_cast<QLineEdit*>(focus) || focus == cboSearch || qobject_cast<BCombo*>(focus) ||
            (focus && qobject_cast<BCombo*>(focus->parentWidget()))) {
            if (focus == txtPCode) {
                bool cancel = false;
                txtPCode_Validate(cancel);
            }
            if (focus == BCpmanu || BCpmanu->isAncestorOf(focus)) fillSuppliers(true);
            sbSendTab();
            code = 0;
            return;
        }
    }
    sbKeyNavigate(code, this, shift);
    if (code != 0 && shift == KeyCodes::AltMask && (code == 'G' || code == 'P')) {
        showTabByKey(code == 'G' ? 0 : 1);
        code = 0;
    }
}

// Alt+G and Alt+P: the tab is shown and the tab strip takes the focus.
void frmProduct::showTabByKey(int tab) {
    stItems->setCurrentIndex(tab);
    stItems->tabBar()->setFocus();
}

bool frmProduct::eventFilter(QObject* watched, QEvent* event) {
    // The tab captions' access keys reach the tab strip as shortcuts.
    if (watched == stItems->tabBar() && event->type() == QEvent::Shortcut) {
        const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
        for (int tab : {0, 1})
            if (key == QKeySequence::mnemonic(stItems->tabText(tab))) {
                showTabByKey(tab);
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

void frmProduct::sbShowManufacturer() {
    lblManf->setText(gBlnManufacturer ? QStringLiteral("* Product Manufacturer") : QStringLiteral("Product Manufacturer"));
    lblManf->setVisible(gBlnManufacturer);
    BCpmanu->setVisible(gBlnManufacturer);
    BCpmanu->setTabStop(gBlnManufacturer);
    // Without the manufacturer row the top frame sits a little lower.
    if (auto* l = qobject_cast<QBoxLayout*>(fraTop->parentWidget()->layout()))
        l->setContentsMargins(l->contentsMargins().left(), gBlnManufacturer ? 9 : 24, l->contentsMargins().right(),
                              l->contentsMargins().bottom());
}

// Only the shown tab's entry controls take part in the Tab order (the
// manufacturer only while products carry one).
void frmProduct::sbSetTabStops() {
    const auto tabStop = [](QWidget* w, bool on) {
        if (auto* pick = qobject_cast<BCombo*>(w))
            pick->setTabStop(on);
        else
            w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
    };
    const bool products = productTab();
    for (QWidget* w : std::initializer_list<QWidget*>{txtGpCode, txtGpName, txtGpDes}) tabStop(w, !products);
    for (QWidget* w : std::initializer_list<QWidget*>{txtPCode, TxtPName, BCpgroup, BCshelf, BCGeneric, txtUse, txtDes,
                                                      txtMinL, txtMaxL, lstDist})
        tabStop(w, products);
    tabStop(BCpmanu, products && gBlnManufacturer);
}

int frmProduct::message(const QString& text, int style, const QString& title) {
    return MsgBox::show(text, style == 0 ? MsgBox::OkOnly | MsgBox::Information : style,
                        title.isEmpty() ? ProductCard::kTitle : title, this);
}

bool frmProduct::allowed(QChar letter) {
    // Whoever opened the card, it acts with the product master's rights.
    if (RightsHook::holdsButton(kProductMasterMenu, letter)) return true;
    message(RightsHook::kNoRightMessage);
    return false;
}

bool frmProduct::productTab() const { return stItems->currentIndex() != 0; }

void frmProduct::sbFillCombo() {
    fill(BCpgroup, QStringLiteral("SELECT GpCode, GpName FROM productgroup ORDER BY GpName"));
    fill(BCpmanu, QStringLiteral("SELECT ManfCode, ManfName FROM Manufacturer ORDER BY ManfName"));
    fill(BCshelf, QStringLiteral("SELECT ShelfCode, ShelfDesc FROM ShelfDetails ORDER BY ShelfDesc"));
    fill(BCGeneric, QStringLiteral("SELECT GenericID, GenericName FROM GenericNames ORDER BY GenericName"));
}

void frmProduct::sbCountGroups() {
    lblTotGrpCount->setText(
        QStringLiteral("Total %1 Groups.").arg(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM productgroup")).toInt()));
}

void frmProduct::sbCountProducts() {
    try {
        QString sql = QStringLiteral("SELECT COUNT(*) FROM product WHERE 1 = 1");
        QVariantList params;
        if (!BCpgroup->Text().trimmed().isEmpty()) {
            sql += QStringLiteral(" AND GpCode = ?");
            params << chosenCode(BCpgroup);
        }
        if (!BCpmanu->Text().trimmed().isEmpty()) {
            sql += QStringLiteral(" AND manfcode = ?");
            params << chosenCode(BCpmanu);
        }
        lblTotPdtCount->setText(QStringLiteral(" Total %1 Products.").arg(gConn.scalar(sql, params).toInt()));
    } catch (const std::exception& e) {
        message(errorText(e), MsgBox::OkOnly | MsgBox::Critical);
    }
}

void frmProduct::setSearchOption(int option) {
    cboSearch->setCurrentIndex(option);
    txtSearch->clear();
    const bool all = option == ProductCard::AllGroups || option == ProductCard::AllProducts;
    txtSearch->setEnabled(!all);
    if (all) sbShowList(option, QString());
    cmdSearch->setEnabled(false);
}

void frmProduct::cmdSearch_Click() {
    const int option = cboSearch->currentIndex();
    const bool all = option == ProductCard::AllGroups || option == ProductCard::AllProducts;
    if (!all && txtSearch->text().trimmed().isEmpty()) {
        message(QStringLiteral("Enter the search item"));
        txtSearch->setFocus();
        return;
    }
    sbShowList(option, txtSearch->text());
}

void frmProduct::sbShowList(int option, const QString& text) {
    DataTable rows;
    try {
        rows = ProductCard::list(gConn, option, text);
    } catch (const std::exception& e) {
        message(errorText(e));
        return;
    }
    showRows_ = false;
    dgGroup->clear();
    dgGroup->setColumnCount(rows.columnCount());
    dgGroup->setHorizontalHeaderLabels(rows.columns());
    dgGroup->setRowCount(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        for (int c = 0; c < rows.columnCount(); ++c) dgGroup->setItem(r, c, new QTableWidgetItem(rows.value(r, c).toString()));
    const bool products = option >= ProductCard::AllProducts;
    if (products && rows.columnCount() > 9) dgGroup->setColumnHidden(9, true);
    const bool searched = !(option == ProductCard::AllGroups || option == ProductCard::AllProducts);
    if (searched && rows.rowCount() == 0) {
        message(QStringLiteral("No Records Found"));
        clearTab();
        return;
    }
    const QSignalBlocker quiet(stItems);
    stItems->setCurrentIndex(products ? 1 : 0);
    showRows_ = true;
}

void frmProduct::showGridRow() {
    const int r = dgGroup->currentRow();
    if (r < 0 || !dgGroup->item(r, 0)) return;
    const QString code = dgGroup->item(r, 0)->text();
    if (dgGroup->horizontalHeaderItem(0) && dgGroup->horizontalHeaderItem(0)->text() == QLatin1String("Group Code"))
        showGroup(code);
    else
        showProduct(code, true);
}

void frmProduct::showGroup(const QString& text, bool byName) {
    try {
        Recordset rs = gConn.openRecordset(
            QStringLiteral("SELECT GpCode, GpName, COALESCE(GpDesc, '') FROM productgroup WHERE %1 = ?")
                .arg(byName ? QStringLiteral("GpName") : QStringLiteral("GpCode")),
            {text});
        if (rs.eof()) return;
        const QSignalBlocker quiet(stItems);
        stItems->setCurrentIndex(0);
        txtGpCode->setText(rs.value(0).toString());
        txtGpName->setText(rs.value(1).toString());
        txtGpDes->setText(rs.value(2).toString());
        setGroupEnabled(false);
        blnNewGroup = false;
        CmdSave->setEnabled(false);
        cmdedit->setEnabled(true);
        CmdDelete->setEnabled(true);
    } catch (const std::exception& e) {
        message(errorText(e), MsgBox::OkOnly);
    }
}

// Leaving the group name: a group already stored under the typed name is shown
// in place of what is typed (a group's own name, while it is edited, is not looked up).
void frmProduct::txtGpName_Validate() {
    const QString name = txtGpName->text().trimmed();
    if (name == strOldGroupName) return;
    showGroup(name, true);
}

void frmProduct::txtPCode_Validate(bool& /*Cancel*/) {
    // The key handler may call this before the window has loaded: the code it
    // wrote survives the load's proposal of the next code.
    const QString code = txtPCode->text();
    Form_Load();
    txtPCode->setText(code.trimmed());
    showProduct(txtPCode->text());
}

void frmProduct::showProduct(const QString& code, bool fromGrid) {
    if (code.isEmpty()) return;
    try {
        Recordset rs = gConn.openRecordset(
            QStringLiteral("SELECT pCode, pName, GpCode, manfcode, shelfcode, genericID, purpose, pdesc, minLmt, maxlmt "
                           "FROM product WHERE pCode = ?"),
            {code});
        if (rs.eof()) return;
        {
            const QSignalBlocker quiet(stItems);
            stItems->setCurrentIndex(1);
        }
        txtPCode->setText(rs.value(0).toString());
        TxtPName->setText(rs.value(1).toString());
        BCpgroup->setListIndex(BCpgroup->ItemTextIndex(rs.value(2).toString()));
        for (BCombo* b : {BCpmanu, BCshelf, BCGeneric}) b->setListIndex(-1);
        if (!fromGrid || gBlnManufacturer)
            BCpmanu->setListIndex(rs.value(3).isNull() ? -1 : BCpmanu->ItemTextIndex(rs.value(3).toString()));
        BCshelf->setListIndex(rs.value(4).isNull() ? -1 : BCshelf->ItemTextIndex(rs.value(4).toString()));
        BCGeneric->setListIndex(rs.value(5).isNull() ? -1 : BCGeneric->ItemTextIndex(rs.value(5).toString()));
        txtUse->setText(rs.value(6).toString());
        txtDes->setText(rs.value(7).toString());
        QVariant minL = rs.value(8), maxL = rs.value(9);
        txtMinL->setText(fnFormatNumber(minL));
        txtMaxL->setText(fnFormatNumber(maxL));
        fillSuppliers();
        blnNewProduct = false;
        setProductEnabled(false);
        lstDist->setFocusPolicy(Qt::ClickFocus);
        CmdSave->setEnabled(false);
        cmdedit->setEnabled(true);
        CmdDelete->setEnabled(true);
        cmdedit->setFocus();
    } catch (const std::exception& e) {
        message(errorText(e), MsgBox::OkOnly | MsgBox::Critical, QStringLiteral("Can't Read"));
    }
}

void frmProduct::fillSuppliers(bool enterFill) {
    lstDist->clear();
    arrDistCodes.clear();
    if (BCpmanu->ListIndex() < 0) {
        const int typed = BCpmanu->ListTextIndex(BCpmanu->Text().trimmed());
        if (typed >= 0) {
            if (!enterFill) return BCpmanu->setListIndex(typed);  // its Click fills the list
            const QSignalBlocker quiet(BCpmanu);
            BCpmanu->setListIndex(typed);
        }
    }
    try {
        if (BCpmanu->ListIndex() >= 0) {
            const DataTable rows = ProductCard::suppliersOf(gConn, chosenCode(BCpmanu), !enterFill);
            for (int r = 0; r < rows.rowCount(); ++r) {
                lstDist->addItem(rows.value(r, 1).toString());
                arrDistCodes << rows.value(r, 0).toString();
            }
            const QStringList own = ProductCard::productSuppliers(gConn, txtPCode->text().trimmed());
            for (int i = 0; i < arrDistCodes.size(); ++i) lstDist->item(i)->setSelected(own.contains(arrDistCodes[i]));
        }
    } catch (const std::exception& e) {
        message(errorText(e));
    }
    if (!enterFill) sbCountProducts();
}

void frmProduct::setProductEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtPCode, TxtPName, BCpgroup, BCpmanu, BCshelf, BCGeneric, txtUse,
                                                      txtDes, txtMinL, txtMaxL, lstDist})
        w->setEnabled(enabled);
}

void frmProduct::setGroupEnabled(bool enabled) {
    for (QLineEdit* b : {txtGpCode, txtGpName, txtGpDes}) b->setEnabled(enabled);
}

void frmProduct::clearTab() {
    showRows_ = false;
    if (productTab()) {
        for (QLineEdit* b : {txtPCode, TxtPName, txtUse, txtDes}) b->clear();
        for (BCombo* b : {BCpgroup, BCpmanu, BCshelf, BCGeneric}) {
            b->setListIndex(-1);
            b->setText(QString());
        }
        txtMinL->setText(QStringLiteral("0.00"));
        txtMaxL->setText(QStringLiteral("0.00"));
        lstDist->clear();
        arrDistCodes.clear();
        setProductEnabled(true);
        lstDist->setFocusPolicy(Qt::StrongFocus);
        blnNewProduct = true;
        try {
            GiveNextPCode(gConn, this);
        } catch (const std::exception&) {
        }
    } else {
        strOldGroupName.clear();
        for (QLineEdit* b : {txtGpCode, txtGpName, txtGpDes}) b->clear();
        setGroupEnabled(true);
        blnNewGroup = true;
        try {
            sbCountGroups();
            GiveParam(gConn, txtGpCode, QStringLiteral("GPCode"));
        } catch (const std::exception&) {
        }
    }
    // The search goes back to the tab's whole list.
    const int all = productTab() ? ProductCard::AllProducts : ProductCard::AllGroups;
    if (cboSearch->currentIndex() != all) setSearchOption(all);
    showRows_ = false;
    txtSearch->clear();
    cmdSearch->setEnabled(false);
    cmdedit->setEnabled(false);
    CmdDelete->setEnabled(false);
    CmdSave->setEnabled(true);
    showRows_ = true;
    QWidget* focus = productTab() ? (gAutoPCode ? static_cast<QWidget*>(TxtPName) : txtPCode) : txtGpCode;
    if (focus->isEnabled()) focus->setFocus();
}

void frmProduct::CmdClear_Click() {
    if (!allowed(QLatin1Char('C'))) return;
    clearTab();
}

void frmProduct::cmdedit_Click() {
    if (!allowed(QLatin1Char('E'))) return;
    CmdSave->setEnabled(true);
    cmdedit->setEnabled(false);
    CmdDelete->setEnabled(false);
    if (productTab()) {
        setProductEnabled(true);
        txtPCode->setEnabled(false);
        TxtPName->selectAll();
        TxtPName->setFocus();
        blnNewProduct = false;
    } else {
        strOldGroupName = txtGpName->text().trimmed();
        txtGpCode->setEnabled(false);
        txtGpName->setEnabled(true);
        txtGpDes->setEnabled(true);
        txtGpName->setFocus();
        blnNewGroup = false;
    }
}

void frmProduct::CmdSave_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    showRows_ = false;
    if (!productTab()) {
        const ProductCardResult r =
            ProductCard::saveGroup(gConn, txtGpCode->text(), txtGpName->text(), txtGpDes->text(), blnNewGroup);
        if (!r.outcome.show(this)) {
            if (r.focus == ProductCardResult::GroupCode && txtGpCode->isEnabled()) txtGpCode->setFocus();
            if (r.focus == ProductCardResult::GroupName) txtGpName->setFocus();
            return;
        }
        try {
            fill(BCpgroup, QStringLiteral("SELECT GpCode, GpName FROM productgroup ORDER BY GpName"));
        } catch (const std::exception& e) {
            message(errorText(e));
        }
        setSearchOption(ProductCard::AllGroups);
        clearTab();
        return;
    }
    ProductCardEntry e;
    e.code = txtPCode->text();
    e.name = TxtPName->text();
    e.group = chosenCode(BCpgroup);
    e.manufacturer = chosenCode(BCpmanu);
    e.shelf = chosenCode(BCshelf);
    e.generic = chosenCode(BCGeneric);
    e.minLevel = Quantity::fromLeadingNumber(txtMinL->text());
    e.maxLevel = Quantity::fromLeadingNumber(txtMaxL->text());
    e.description = txtDes->text();
    e.usage = txtUse->text();
    for (int i = 0; i < lstDist->count() && i < arrDistCodes.size(); ++i)
        if (lstDist->item(i)->isSelected()) e.suppliers << arrDistCodes[i];
    const bool isNew = blnNewProduct;
    const ProductCardResult r = ProductCard::saveProduct(gConn, e, isNew, gBlnManufacturer);
    if (!r.outcome.show(this)) {
        QWidget* focus = nullptr;
        switch (r.focus) {
        case ProductCardResult::Code: focus = txtPCode; break;
        case ProductCardResult::Name: focus = TxtPName; break;
        case ProductCardResult::Group: focus = BCpgroup; break;
        case ProductCardResult::Manufacturer: focus = BCpmanu; break;
        case ProductCardResult::MinLevel: focus = txtMinL; break;
        default: break;
        }
        if (focus && focus->isEnabled()) focus->setFocus();
        return;
    }
    // The look-up list follows the committed rows only.
    try {
        sbRefreshProductList(gConn, {e.code.trimmed()}, isNew);
    } catch (const std::exception& ex) {
        message(errorText(ex));
    }
    setSearchOption(ProductCard::AllProducts);
    clearTab();
}

void frmProduct::CmdDelete_Click() {
    if (!allowed(QLatin1Char('D'))) return;
    if (productTab()) {
        const QString code = txtPCode->text();
        try {
            if (ProductCard::productReferenced(gConn, code)) {
                message(QStringLiteral("This product cannot be deleted; Reference exists...."));
                return;
            }
        } catch (const std::exception& e) {
            message(errorText(e));
            return;
        }
        if (message(QStringLiteral("Do you want to Delete the Product '%1'").arg(TxtPName->text()),
                    MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2) != MsgBox::Yes)
            return;
        if (!ProductCard::deleteProduct(gConn, code).outcome.show(this)) return;
        if (ProductLookup* list = gProductCache()) list->DeleteItem(code);
        clearTab();
        setSearchOption(ProductCard::AllProducts);
        return;
    }
    const QString code = txtGpCode->text();
    try {
        if (const QString why = ProductCard::groupRefusal(gConn, code); !why.isEmpty()) {
            message(why);
            return;
        }
    } catch (const std::exception& e) {
        message(errorText(e));
        return;
    }
    if (message(QStringLiteral("Do you want to Delete the Group '%1'").arg(txtGpName->text()),
                MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2) != MsgBox::Yes)
        return;
    if (!ProductCard::deleteGroup(gConn, code).outcome.show(this)) return;
    clearTab();
    setSearchOption(ProductCard::AllGroups);
}
