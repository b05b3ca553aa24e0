#include "masters/frmBatch.h"

#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/NamedControls.h"
#include "core/ui/WindowSetup.h"
#include "masters/BatchStore.h"
#include "platform/ControlEvents.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

#include <QEvent>
#include <QKeyEvent>

#include <exception>

using BatchRules::Field;

namespace {

const QString kCaption = BatchRules::kCaption;
const char* const kColumns[13] = {"Batch", "Expiry Date", "Pur. Rate", "Sales Rate 1", "Sales Rate 2", "CF", "Status",
                                  "Banned", "Packing", "MRP", "GST/CST%", "AST %", "VAT %"};

Money num(const NumericText* box) { return Money::fromLeadingNumber(box->Text().trimmed()); }
Quantity qty(const NumericText* box) { return Quantity::fromLeadingNumber(box->Text().trimmed()); }
Quantity qty(const QString& text) { return Quantity::fromLeadingNumber(text.trimmed()); }

QString formatted(const QString& value) { return fnFormatNumber(value); }

NumericText* numeric(QWidget* parent, const char* name, int maxLength, const char* tip) {
    auto* b = new NumericText(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMaxLength(maxLength);
    b->setToolTipText(QString::fromLatin1(tip));
    return b;
}

QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength, const char* tip) {
    return namedLineEdit(parent, name, maxLength, QString::fromLatin1(tip));
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, const char* tip) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromLatin1(tip));
    return b;
}

// Enter moves on; "%", "&", "'", "(" and "-" are swallowed.
void sbFilterKey(int& ascii) {
    if (ascii == 13) {
        sbSendTab();
        QApplication::processEvents();
        return;
    }
    if (ascii == 37 || ascii == 38 || ascii == 39 || ascii == 40 || ascii == 45) ascii = 0;
}

bool isEnterOrArrow(int code) {
    return code == KeyCodes::vbKeyReturn || code == KeyCodes::vbKeyLeft || code == KeyCodes::vbKeyUp ||
           code == KeyCodes::vbKeyRight || code == KeyCodes::vbKeyDown;
}

void setTabStop(QWidget* w, bool on) {
    QWidget* target = w->focusProxy() ? w->focusProxy() : w;
    target->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

}  // namespace

frmBatch::frmBatch(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmBatch"));
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    RightsHook::actUnder(this, kMenuId);

    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Text1 = lineEdit(Frame1, "Text1", 100, "Enter product name (F2)");
    cmdBrowse = button(Frame1, "cmdBrowse", "F2", "");
    cmdBrowse->setFocusPolicy(Qt::NoFocus);
    txtbatch = lineEdit(Frame1, "txtbatch", 25, "Enter batch");
    dtpExpiry = new DatePicker(Frame1);
    dtpExpiry->setObjectName(QStringLiteral("dtpExpiry"));
    dtpExpiry->setCustomFormat(QStringLiteral("MMM/yyyy"));
    dtpExpiry->setToolTip(QStringLiteral("Enter expiry date"));
    txtPurrate = numeric(Frame1, "txtPurrate", 24, "Enter purchase rate");
    txtMRP = numeric(Frame1, "txtMRP", 23, "Enter MRP");
    txtSalesRate = numeric(Frame1, "txtSalesRate", 23, "Enter sales rate");
    txtDisplayRate = numeric(Frame1, "txtDisplayRate", 23, "Enter display rate");
    txtPtr = numeric(Frame1, "txtPtr", 23, "Enter PTR");
    txtCf = numeric(Frame1, "txtCf", 5, "Enter conversion factor");
    txtCf->setNoNumberModifiers(true);
    txtPacking = lineEdit(Frame1, "txtPacking", 25, "Enter packing");
    txtTax = numeric(Frame1, "txtTax", 5, "Enter tax %");
    txtAST = numeric(Frame1, "txtAST", 5, "Enter AST %");
    txtVAT = numeric(Frame1, "txtVAT", 5, "Enter VAT %");
    txtPackOS = numeric(Frame1, "txtPackOS", 5, "Enter opening stock");
    txtSingleOS = numeric(Frame1, "txtSingleOS", 5, "Enter opening stock");
    chkExisting = new QCheckBox(QStringLiteral(" E&xisting"), Frame1);
    chkExisting->setObjectName(QStringLiteral("chkExisting"));
    chkExisting->setToolTip(QStringLiteral("Click to enable/disable whether batch is existing"));
    chkBanned = new QCheckBox(QStringLiteral("&Banned"), Frame1);
    chkBanned->setObjectName(QStringLiteral("chkBanned"));
    chkBanned->setToolTip(QStringLiteral("Click to enable/disable whether batch is banned"));

    const auto label = [Frame1](const char* name, const char* caption) {
        auto* l = new QLabel(QString::fromLatin1(caption), Frame1);
        if (name) l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    Label5 = label("Label5", "GST/CST %:");
    Label6 = label("Label6", "PTR:");
    Label12 = label("Label12", "AST %:");
    Label13 = label("Label13", "VAT %:");
    auto* grid = new QGridLayout(Frame1);
    auto* productRow = new QHBoxLayout;
    productRow->addWidget(Text1, 1);
    productRow->addWidget(cmdBrowse);
    grid->addWidget(label(nullptr, "* Product:"), 0, 0);
    grid->addLayout(productRow, 0, 1, 1, 3);
    // Left column: batch to PTR; right column: factor to opening stock.
    const QList<std::pair<QLabel*, QWidget*>> left{
        {label(nullptr, "* Batch:"), txtbatch},           {label(nullptr, "* Expiry Date:"), dtpExpiry},
        {label(nullptr, "* Purchase Rate:"), txtPurrate}, {label(nullptr, "* MRP:"), txtMRP},
        {label(nullptr, "* Sales Rate 1:"), txtSalesRate}, {label("lblDisplayRate", "Sales Rate 2:"), txtDisplayRate},
        {Label6, txtPtr}};
    const QList<std::pair<QLabel*, QWidget*>> right{
        {label(nullptr, "Conversion Factor:"), txtCf}, {label(nullptr, "Packing:"), txtPacking},
        {Label5, txtTax},                              {Label12, txtAST},
        {Label13, txtVAT},                             {label("Label14", "Opening Stock(Pack)"), txtPackOS},
        {label("Label15", "Opening Stock(Single)"), txtSingleOS}};
    for (int i = 0; i < left.size(); ++i) {
        grid->addWidget(left[i].first, i + 1, 0);
        grid->addWidget(left[i].second, i + 1, 1);
        grid->addWidget(right[i].first, i + 1, 2);
        grid->addWidget(right[i].second, i + 1, 3);
    }
    auto* checks = new QHBoxLayout;
    checks->addWidget(chkExisting);
    checks->addWidget(chkBanned);
    checks->addStretch();
    grid->addLayout(checks, int(left.size()) + 1, 1, 1, 3);

    dgBatch = new QTableWidget(0, 13, this);
    dgBatch->setObjectName(QStringLiteral("dgBatch"));
    dgBatch->setToolTip(QStringLiteral("Existing Batches"));
    dgBatch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgBatch->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgBatch->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList captions;
    for (const char* c : kColumns) captions << QString::fromLatin1(c);
    dgBatch->setHorizontalHeaderLabels(captions);
    dgBatch->verticalHeader()->hide();
    auto* gridBox = new QGroupBox(QStringLiteral("Existing Batches"), this);
    gridBox->setObjectName(QStringLiteral("fraBatches"));
    auto* gridLayout = new QVBoxLayout(gridBox);
    gridLayout->addWidget(dgBatch);

    CmdSave = button(this, "CmdSave", "&Save", "Save data (Alt+S)");
    cmdedit = button(this, "cmdedit", "&Edit", "Edit data (Alt + E)");
    CmdDelete = button(this, "CmdDelete", "&Delete", "Delete data (Alt+ D)");
    CmdClear = button(this, "CmdClear", "&Clear", "Clear data ( Alt+C)");
    cmdclose = button(this, "cmdclose", "C&lose", "Close Batch Master (Alt+L)");
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("* Mandatory Fields"), this));
    bar->addStretch();
    for (QPushButton* b : {CmdSave, cmdedit, CmdDelete, CmdClear, cmdclose}) bar->addWidget(b);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    outer->addWidget(gridBox, 1);
    outer->addLayout(bar);

    const QList<QWidget*> order{Text1,    txtbatch, dtpExpiry,   txtPurrate,  txtMRP,    txtSalesRate, txtDisplayRate,
                                txtPtr,   txtCf,    txtPacking,  txtTax,      txtAST,    txtVAT,       txtPackOS,
                                txtSingleOS, chkExisting, chkBanned, CmdSave, cmdedit, CmdDelete, CmdClear, cmdclose,
                                dgBatch};
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    connect(CmdSave, &QPushButton::clicked, this, &frmBatch::CmdSave_Click);
    connect(cmdedit, &QPushButton::clicked, this, &frmBatch::cmdedit_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &frmBatch::CmdDelete_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmBatch::Clear);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmBatch::cmdBrowse_Click);
    wireFields();
    KeyPreview::install(this, [this](int& code, int shift) { onKey(code, shift); });

    resize(760, 600);
    sbCentreForm(this);
    try {
        Clear();
    } catch (const std::exception&) {
    }
    txtCf->setText(QStringLiteral("1"));
    blnEditing = false;
}

QString frmBatch::formattedZero() const { return formatted(QStringLiteral("0.000")); }

QString frmBatch::productCode() const {
    ProductLookup* list = gProductCache();
    const QString name = Text1->text().trimmed();
    if (!list || name.isEmpty()) return {};
    return list->GetCode(name).toString();
}

void frmBatch::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    sbShowTaxFields();
}

// The tax rows follow the company's settings at every activation.
void frmBatch::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) sbShowTaxFields();
}

void frmBatch::sbShowTaxFields() {
    for (QWidget* w : {static_cast<QWidget*>(txtTax), static_cast<QWidget*>(txtAST), static_cast<QWidget*>(txtVAT),
                       static_cast<QWidget*>(Label5), static_cast<QWidget*>(Label12), static_cast<QWidget*>(Label13)})
        w->setVisible(gTaxApplicable);
    for (int c = 10; c <= 12; ++c) dgBatch->setColumnHidden(c, !gTaxApplicable);
    Label6->setText(gCompDistributor ? QStringLiteral("PTS:") : QStringLiteral("PTR:"));
}

void frmBatch::onKey(int& code, int shift) {
    if (focusWidget() == Text1 && code == KeyCodes::vbKeyF2) {
        code = 0;
        cmdBrowse_Click();
        return;
    }
    sbKeyNavigate(code, this, shift);
}

void frmBatch::Clear() {
    Text1->clear();
    txtbatch->clear();
    dtpExpiry->setValue(QDate::currentDate());
    txtCf->setText(QStringLiteral("1"));
    for (NumericText* b : {txtTax, txtPtr, txtMRP, txtVAT}) b->setText(formattedZero());
    txtPacking->clear();
    for (NumericText* b : {txtPurrate, txtSalesRate, txtDisplayRate, txtAST, txtSingleOS, txtPackOS})
        b->setText(formattedZero());
    packTag_ = txtPackOS->Text();
    singleTag_ = txtSingleOS->Text();
    cfTag_.clear();
    chkExisting->setChecked(false);
    chkBanned->setChecked(false);
    blnNewBatch = true;
    rsBatches = DataTable();
    dgBatch->setRowCount(0);
    setTabStop(dgBatch, false);
    for (QWidget* w : {static_cast<QWidget*>(txtbatch), static_cast<QWidget*>(txtCf), static_cast<QWidget*>(txtPurrate),
                       static_cast<QWidget*>(txtSalesRate), static_cast<QWidget*>(txtPtr), static_cast<QWidget*>(txtMRP),
                       static_cast<QWidget*>(txtTax), static_cast<QWidget*>(txtVAT)})
        w->setEnabled(true);
    txtAST->setEnabled(false);
    sbSetTaxFields();
    txtPackOS->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(txtSingleOS), static_cast<QWidget*>(txtPacking),
                       static_cast<QWidget*>(chkBanned), static_cast<QWidget*>(chkExisting),
                       static_cast<QWidget*>(dtpExpiry), static_cast<QWidget*>(CmdSave)})
        w->setEnabled(true);
    CmdDelete->setEnabled(false);
    cmdedit->setEnabled(false);
    if (Text1->isVisible() && Text1->isEnabled()) Text1->setFocus();
}

void frmBatch::sbSetTaxFields() {
    const BatchRules::TaxFields t = BatchRules::taxFields(num(txtTax), num(txtAST), num(txtVAT));
    if (t.astToZero && txtAST->Text() != formattedZero()) txtAST->setText(formattedZero());
    txtVAT->setEnabled(!num(txtAST).isPositive());
    txtAST->setEnabled(!num(txtVAT).isPositive());
}

void frmBatch::Text1_Validate(bool& cancel) {
    const QString name = Text1->text().trimmed();
    if (name.isEmpty() || !blnProductChanged) return;
    if (productCode().isEmpty()) {
        cancel = true;
        MsgBox::show(QStringLiteral("Product '") + Text1->text() + QStringLiteral("' does not exist"),
                     MsgBox::OkOnly | MsgBox::Information, kProductName, this);
        return;
    }
    sbLoadBatches();
    blnProductChanged = false;
}

void frmBatch::sbLoadBatches() {
    blnListLoading = true;
    txtbatch->clear();
    dtpExpiry->setValue(QDate::currentDate());
    for (NumericText* b : {txtCf, txtPurrate, txtSalesRate, txtDisplayRate}) b->setText(formattedZero());
    txtPacking->clear();
    for (NumericText* b : {txtTax, txtPtr, txtMRP, txtAST, txtVAT, txtPackOS, txtSingleOS}) b->setText(formattedZero());
    packTag_ = txtPackOS->Text();
    singleTag_ = txtSingleOS->Text();
    cfTag_.clear();
    chkExisting->setChecked(true);
    chkBanned->setChecked(false);
    blnNewBatch = true;
    const QString code = productCode();
    rsBatches = BatchStore::batches(gConn, code);
    {
        QSignalBlocker quiet(dgBatch);
        dgBatch->setRowCount(rsBatches.rowCount());
        const char* fields[13] = {"batchcode", "expirydate", "purrate", "salesrate", "displayrate", "cf", "Status",
                                  "banned", "packing", "mrp", "tax", "ast", "vat"};
        for (int r = 0; r < rsBatches.rowCount(); ++r)
            for (int c = 0; c < 13; ++c) {
                const QVariant v = rsBatches.value(r, QString::fromLatin1(fields[c]));
                QString text = v.toString();
                if (c == 1 && v.toDate().isValid()) text = QLocale::c().toString(v.toDate(), QStringLiteral("MMM/yyyy"));
                // The rates as the grid's layout shows them: "#,##0.00" (the desk's
                // grouping) for the purchase and first sales rate, "0.00" for the second.
                if ((c == 2 || c == 3) && !v.isNull()) text = groupedAmountText(Money::fromVariant(v), QLocale());
                if (c == 4 && !v.isNull()) text = Money::fromVariant(v).roundedHalfAway(2).toString(2);
                dgBatch->setItem(r, c, new QTableWidgetItem(text));
            }
        dgBatch->setCurrentCell(-1, -1);
    }
    setTabStop(dgBatch, rsBatches.rowCount() > 0);
    const QList<QWidget*> fields{txtbatch, txtCf,   txtPurrate, txtSalesRate, txtDisplayRate, txtTax,
                                 txtPtr,   txtMRP,  txtAST,     txtVAT,       txtPacking,     chkExisting,
                                 chkBanned, dtpExpiry, CmdSave, txtPackOS,    txtSingleOS};
    const bool known = !code.isEmpty();
    for (QWidget* w : fields) w->setEnabled(known);
    if (known) {
        CmdDelete->setEnabled(false);
        cmdedit->setEnabled(false);
        txtCf->setText(QStringLiteral("1"));
    }
}

void frmBatch::cmdBrowse_Click() {
    ProductLookup* list = gProductCache();
    if (!list) return;
    const QPoint at = Text1->mapToGlobal(QPoint(0, Text1->height()));
    list->MoveMe(at.x() * 15, at.y() * 15, Text1->width() * 15);
    list->Show();
    const QVariant picked = list->GetSelectedName();
    Text1->setText(picked.isNull() ? QString() : picked.toString());
    if (!Text1->text().trimmed().isEmpty()) {
        txtbatch->setEnabled(true);
        txtbatch->setFocus();
    }
    bool cancel = false;
    Text1_Validate(cancel);
}

void frmBatch::showRow() {
    const int r = dgBatch->currentRow();
    if (r < 0 || r >= rsBatches.rowCount()) return;
    QScopedValueRollback<bool> busy(displaying_, true);
    try {
        const auto field = [this, r](const char* name) { return rsBatches.value(r, QString::fromLatin1(name)); };
        const auto money = [this, &field](NumericText* box, const char* name) {
            box->setText(formattedZero());
            const QVariant v = field(name);
            if (!v.isNull() && !v.toString().isEmpty()) box->setText(formatted(v.toString()));
        };
        txtbatch->setText(field("batchcode").toString());
        const QDate expiry = field("expirydate").toDate();
        dtpExpiry->setValue(expiry.isValid() ? expiry : QDate::currentDate());
        money(txtPurrate, "purrate");
        money(txtSalesRate, "salesrate");
        money(txtDisplayRate, "displayrate");
        txtCf->setText(QStringLiteral("1"));
        if (!field("cf").isNull() && !field("cf").toString().isEmpty()) txtCf->setText(field("cf").toString().trimmed());
        if (qty(txtCf).isZero()) txtCf->setText(QStringLiteral("1"));
        money(txtTax, "tax");
        money(txtPtr, "ptr");
        money(txtMRP, "mrp");
        txtPacking->setText(field("packing").toString().trimmed());
        money(txtAST, "ast");
        money(txtVAT, "vat");
        chkExisting->setChecked(field("Status").toString() == QStringLiteral("Yes"));
        chkBanned->setChecked(field("banned").toInt() == 1);
        const auto os = BatchStore::openingStock(gConn, productCode(), txtbatch->text());
        if (!os) {
            txtPackOS->setText(formattedZero());
            txtSingleOS->setText(formattedZero());
        } else {
            const auto [packs, singles] = BatchRules::splitOpening(*os, qty(txtCf));
            txtSingleOS->setText(formatted(singles.toString()));
            txtPackOS->setText(formatted(packs.toString()));
        }
        singleTag_ = txtSingleOS->Text();
        packTag_ = txtPackOS->Text();
        cfTag_ = txtCf->Text();
        cmdedit->setEnabled(true);
        CmdDelete->setEnabled(true);
        CmdSave->setEnabled(false);
        for (QWidget* w : QList<QWidget*>{txtbatch, txtCf, txtPurrate, txtSalesRate, txtDisplayRate, txtTax, txtVAT,
                                          txtPtr, txtMRP, txtSingleOS, txtPackOS, txtPacking, txtAST, chkBanned,
                                          chkExisting, dtpExpiry})
            w->setEnabled(false);
        blnNewBatch = false;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, kCaption, this);
    }
}

void frmBatch::cmdedit_Click() {
    if (!holdsButtonRight(this, QLatin1Char('E'), kCaption)) return;
    try {
        // The code stays as it is while any product's document lines carry it,
        // or anything names this product's batch by it.
        const bool used = BatchStore::onDocumentLines(gConn, txtbatch->text()) ||
                          BatchStore::inUse(gConn, productCode(), txtbatch->text());
        strOldBatch = txtbatch->text();
        blnEditing = true;
        CmdDelete->setEnabled(false);
        txtbatch->setEnabled(!used);
        for (QWidget* w : QList<QWidget*>{txtCf, txtPurrate, txtSalesRate, txtDisplayRate, txtTax, txtAST, txtVAT})
            w->setEnabled(true);
        sbSetTaxFields();
        for (QWidget* w : QList<QWidget*>{txtPtr, txtMRP, txtSingleOS}) w->setEnabled(true);
        setTabStop(txtSingleOS, true);
        const bool packs = qty(txtCf) > Quantity::fromUnits(1);
        txtPackOS->setEnabled(packs);
        setTabStop(txtPackOS, packs);
        for (QWidget* w : QList<QWidget*>{txtPacking, chkBanned, chkExisting, dtpExpiry}) w->setEnabled(true);
        cmdedit->setEnabled(false);
        CmdSave->setEnabled(true);
        dtpExpiry->setFocus();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, kCaption, this);
    }
}

void frmBatch::CmdDelete_Click() {
    if (!holdsButtonRight(this, QLatin1Char('D'), kCaption)) return;
    try {
        const QString code = productCode();
        const QString batch = txtbatch->text().trimmed();
        if (BatchStore::inUse(gConn, code, batch)) {
            MsgBox::show(BatchStore::kInUseText, MsgBox::OkOnly | MsgBox::Exclamation, kCaption, this);
            return;
        }
        if (MsgBox::show(QStringLiteral("Do you want to Delete the current Batch?"),
                         MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2, kCaption, this) != MsgBox::Yes)
            return;
        if (!BatchStore::remove(gConn, code, batch).show(this)) return;
        Clear();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Critical, kCaption, this);
    }
}

void frmBatch::CmdSave_Click() {
    if (!holdsButtonRight(this, QLatin1Char('S'), kCaption)) return;
    txtbatch->setText(txtbatch->text().trimmed());
    const auto focusOn = [this](Field f) {
        QWidget* w = nullptr;
        switch (f) {
        case Field::Product: w = Text1; break;
        case Field::Batch: w = txtbatch; break;
        case Field::Cf: w = txtCf; break;
        case Field::PurRate: w = txtPurrate; break;
        case Field::SalesRate: w = txtSalesRate; break;
        case Field::SalesRate2: w = txtDisplayRate; break;
        case Field::Mrp: w = txtMRP; break;
        case Field::Ptr: w = txtPtr; break;
        case Field::Packing: w = txtPacking; break;
        case Field::Tax: w = txtTax; break;
        case Field::None: break;
        }
        if (w && w->isEnabled() && w->isVisible()) w->setFocus();
    };
    const auto entry = [this] {
        BatchEntry e;
        e.productCode = productCode();
        e.batchCode = txtbatch->text();
        e.oldBatch = strOldBatch;
        e.isNew = blnNewBatch;
        e.editing = blnEditing;
        e.expiry = dtpExpiry->Value();
        e.purRate = num(txtPurrate);
        e.salesRate = num(txtSalesRate);
        e.salesRate2 = num(txtDisplayRate);
        e.mrp = num(txtMRP);
        e.ptr = num(txtPtr);
        e.cf = qty(txtCf);
        e.packing = txtPacking->text();
        e.tax = num(txtTax);
        e.ast = num(txtAST);
        e.vat = num(txtVAT);
        e.existing = chkExisting->isChecked();
        e.banned = chkBanned->isChecked();
        e.packs = qty(txtPackOS);
        e.singles = qty(txtSingleOS);
        return e;
    };
    const auto refuse = [&](const BatchRules::Check& c) {
        MsgBox::show(c.text, MsgBox::OkOnly | MsgBox::Information, kCaption, this);
        focusOn(c.focus);
    };
    BatchRules::Check c = BatchRules::firstFault(Text1->text(), entry());
    if (!c.ok() && (c.focus == Field::Product || c.focus == Field::Batch || c.focus == Field::Cf)) return refuse(c);
    if (!qty(txtCf).isPositive()) txtCf->setText(QStringLiteral("1"));
    c = BatchRules::firstFault(Text1->text(), entry());
    if (!c.ok()) return refuse(c);
    for (const BatchRules::Check& q : BatchRules::rateQuestions(entry(), gCompDistributor))
        if (MsgBox::show(q.text, MsgBox::YesNo | MsgBox::Question, kCaption, this) != MsgBox::Yes) {
            focusOn(q.focus);
            return;
        }
    c = BatchRules::packingFault(entry());
    if (!c.ok()) return refuse(c);
    BatchEntry e = entry();
    e.packing = e.packing.trimmed();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome out = BatchStore::save(gConn, e, QDate::currentDate());
    QApplication::restoreOverrideCursor();
    if (!out.show(this)) {
        if (out.message() == BatchStore::kCodeTakenText) focusOn(Field::Batch);
        return;
    }
    if (e.packs.isPositive() || e.singles.isPositive()) {
        try {
            sbRefreshProductList(gConn, {e.productCode}, false);
        } catch (const std::exception& ex) {
            MsgBox::show(errorText(ex), MsgBox::OkOnly | MsgBox::Information, kCaption, this);
        }
    }
    Clear();
    Text1->setFocus();
    blnEditing = false;
}

bool frmBatch::pastLimit(NumericText* box, bool focusBack) {
    const bool past = box == txtCf ? qty(txtCf) > BatchRules::kCfKeyLimit : num(box) > BatchRules::kValueLimit;
    if (!past) return false;
    MsgBox::show(BatchRules::kLimitText, MsgBox::OkOnly | MsgBox::Information, kCaption, this);
    if (focusBack) box->setFocus();
    return true;
}

void frmBatch::leaveRate(NumericText* box) {
    box->setText(formatted(box->Text()));
    if (num(txtMRP).isZero()) txtMRP->setText(BatchRules::greaterSalesRate(num(txtSalesRate), num(txtDisplayRate)));
}

void frmBatch::leaveMrp() {
    txtMRP->setText(formatted(txtMRP->Text()));
    if (!num(txtMRP).isZero()) {
        if (num(txtSalesRate).isZero()) txtSalesRate->setText(txtMRP->Text());
        if (num(txtDisplayRate).isZero()) txtDisplayRate->setText(txtMRP->Text());
    } else {
        txtMRP->setText(BatchRules::greaterSalesRate(num(txtSalesRate), num(txtDisplayRate)));
    }
}

void frmBatch::wireFields() {
    // The product box.
    connect(Text1, &QLineEdit::textChanged, this, [this] { blnProductChanged = true; });
    connect(ControlEvents::of(Text1), &ControlEvents::KeyDown, this, [this](int& code, int&) {
        if (code != KeyCodes::vbKeyReturn) return;
        code = 0;
        if (Text1->text().isEmpty()) {
            MsgBox::show(QStringLiteral("Select the product name"), MsgBox::OkOnly | MsgBox::Information, kCaption,
                         this);
            Text1->setFocus();
            return;
        }
        sbSendTab();
    });
    connect(ControlEvents::of(Text1), &ControlEvents::Validate, this, [this](bool& cancel) { Text1_Validate(cancel); });

    // Enter moves on from every numeric box; the key check stops it past the limit.
    for (NumericText* box : {txtPurrate, txtPtr, txtTax, txtAST, txtVAT, txtPackOS, txtSingleOS})
        connect(box, &NumericText::KeyDown, this, [this, box](int& code, int&) {
            if (!isEnterOrArrow(code)) return;
            if (pastLimit(box)) {
                code = 0;
                return;
            }
            if (code == KeyCodes::vbKeyReturn) {
                code = 0;
                sbSendTab();
            }
        });
    for (NumericText* box : {txtMRP, txtSalesRate, txtDisplayRate})
        connect(box, &NumericText::KeyDown, this, [](int& code, int&) {
            if (code != KeyCodes::vbKeyReturn) return;
            code = 0;
            sbSendTab();
        });
    connect(txtCf, &NumericText::KeyDown, this, [this](int& code, int&) {
        if (!isEnterOrArrow(code)) return;
        if (pastLimit(txtCf)) {
            code = 0;
            return;
        }
        if (code == KeyCodes::vbKeyReturn) {
            code = 0;
            sbSendTab();
        }
    });
    connect(txtCf, &NumericText::KeyPress, this, [](int& a) { sbFilterKey(a); });
    for (NumericText* box : {txtPurrate, txtMRP, txtSalesRate, txtDisplayRate, txtPtr, txtTax, txtAST})
        connect(box, &NumericText::Validate, this, [this, box](bool& cancel) {
            if (pastLimit(box)) cancel = true;
        });
    connect(txtMRP, &NumericText::LostFocus, this, [this] { leaveMrp(); });
    connect(txtSalesRate, &NumericText::LostFocus, this, [this] { leaveRate(txtSalesRate); });
    connect(txtDisplayRate, &NumericText::LostFocus, this, [this] { leaveRate(txtDisplayRate); });

    // The conversion factor and the opening stock.
    connect(txtCf, &NumericText::Change, this,
            [this] { txtPackOS->setEnabled(qty(txtCf) > Quantity::fromUnits(1)); });
    connect(txtCf, &NumericText::Validate, this, [this](bool& cancel) {
        if (pastLimit(txtCf)) {
            cancel = true;
            return;
        }
        const Quantity cf = qty(txtCf->Text().trimmed());
        if (cf.isZero()) {
            txtCf->setText(QStringLiteral("1"));
            txtPackOS->setLocked(true);
        } else if (cf > Quantity::fromUnits(1)) {
            txtPackOS->setLocked(false);
            txtSingleOS->setLocked(false);
        } else if (cf == Quantity::fromUnits(1)) {
            txtPackOS->setText(formatted(QStringLiteral("0")));
            txtPackOS->setLocked(true);
            txtSingleOS->setLocked(false);
        }
    });
    connect(txtPackOS, &NumericText::KeyPress, this, [this](int& a) {
        if (!(qty(txtCf) > Quantity::fromUnits(1))) a = 0;
    });
    connect(txtPackOS, &NumericText::Validate, this, [this](bool&) {
        if (!qty(txtPackOS).isPositive()) txtPackOS->setText(formatted(qty(packTag_).toString()));
    });
    connect(txtSingleOS, &NumericText::Validate, this, [this](bool&) {
        if (!qty(txtSingleOS).isPositive()) {
            txtSingleOS->setText(formatted(qty(singleTag_).toString()));
            return;
        }
        const Quantity cf = qty(txtCf);
        if (!(cf > Quantity::fromUnits(1))) return;
        const auto [packs, singles] = BatchRules::carryPacks(qty(txtPackOS), qty(txtSingleOS), cf);
        txtPackOS->setText(formatted(packs.toString()));
        txtSingleOS->setText(formatted(singles.toString()));
    });

    // Taxes.
    for (NumericText* box : {txtTax, txtAST, txtVAT}) connect(box, &NumericText::Change, this, [this] { sbSetTaxFields(); });

    // Text fields and the ticks.
    connect(ControlEvents::of(txtbatch), &ControlEvents::KeyPress, this, [](int& a) { sbFilterKey(a); });
    connect(ControlEvents::of(txtbatch), &ControlEvents::Validate, this,
            [this](bool&) { txtbatch->setText(txtbatch->text().trimmed()); });
    connect(ControlEvents::of(txtPacking), &ControlEvents::KeyPress, this, [](int& a) {
        if (a == 39) a = 0;
        sbFilterKey(a);
    });
    for (QCheckBox* tick : {chkExisting, chkBanned})
        connect(ControlEvents::of(tick), &ControlEvents::KeyPress, this, [](int& a) { sbFilterKey(a); });
    connect(dtpExpiry, &DatePicker::KeyDown, this, [](int& code, int&) {
        if (code != KeyCodes::vbKeyReturn) return;
        code = 0;
        sbSendTab();
    });

    // The batch grid: a row shown on a click, a move (once the grid has had the
    // focus after a new list) or Enter; a double click or Enter goes on to Edit.
    connect(dgBatch, &QTableWidget::currentCellChanged, this, [this](int row, int, int oldRow, int) {
        if (row != oldRow && !blnListLoading && !displaying_) showRow();
    });
    connect(dgBatch, &QTableWidget::cellClicked, this, [this] { showRow(); });
    connect(dgBatch, &QTableWidget::cellDoubleClicked, this, [this] {
        showRow();
        if (cmdedit->isEnabled()) cmdedit_Click();
    });
    dgBatch->installEventFilter(this);
    dgBatch->viewport()->installEventFilter(this);
}

bool frmBatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dgBatch || watched == dgBatch->viewport()) {
        if (event->type() == QEvent::FocusIn) blnListLoading = false;
        if (event->type() == QEvent::KeyPress && watched == dgBatch) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                showRow();
                if (cmdedit->isEnabled()) {
                    cmdedit_Click();
                    dtpExpiry->setFocus();
                }
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
