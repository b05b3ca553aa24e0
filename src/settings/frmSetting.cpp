#include "settings/frmSetting.h"

#include "core/books/VoucherChecks.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/MainWindowParts.h"
#include "core/hooks/RightsHook.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/state/SettingsCatalogue.h"
#include "core/ui/ListFilling.h"
#include "core/ui/PeriodDateBox.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "settings/CompanyDefaults.h"
#include "settings/DefaultsPickers.h"
#include "settings/ParamList.h"
#include "settings/SettingsSave.h"
#include "settings/TaxColumns.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Settings");

const QStringList kPages = {QStringLiteral("General"),        QStringLiteral("Sales"),
                            QStringLiteral("Sales Return"),   QStringLiteral("Purchase"),
                            QStringLiteral("Negative Stock"), QStringLiteral("Printer"),
                            QStringLiteral("Regional"),       QStringLiteral("Budget"),
                            QStringLiteral("Reports"),        QStringLiteral("Tax & Slab Types"),
                            QStringLiteral("Accounts"),       QStringLiteral("Default")};

// The page of each switch of the catalogue.
const QHash<QString, int>& switchPages() {
    static const QHash<QString, int> pages = [] {
        QHash<QString, int> h;
        for (const char* n : {"chkOEditLock", "chkAutoCode", "chkMultiCurrency", "ChkDayClose", "chkDepot",
                              "chkHideNoStockBatch", "ChkRoundOff", "chkKgstCst", "chkMRPVat", "chkManuf"})
            h.insert(QLatin1String(n), 0);
        for (const char* n : {"chkDosage", "chkMultiSaleRate", "chkInsurance", "chkPatient", "chkDoctor", "ChkArea",
                              "chkFree", "chkSalesDue", "chkDiscPer", "chkRateEdit", "chkShowTaxInfo", "chkDiscAmt",
                              "ChkSalesMan", "ChkRegNo", "chkSalesFree"})
            h.insert(QLatin1String(n), 1);
        h.insert(QStringLiteral("chkExpired"), 2);
        for (const char* n : {"chkReplacementPur", "chkPurInvNo", "chkSkipR", "chkPurFree", "chkPurchaseDue",
                              "chkDiscPerR", "chkAnySupplier"})
            h.insert(QLatin1String(n), 3);
        for (const char* n : {"chkCess", "chkVatforFree", "chkdisafter"}) h.insert(QLatin1String(n), 9);
        for (const char* n : {"chkcrlimit", "chkbillopbal", "ChkOpBal"}) h.insert(QLatin1String(n), 10);
        return h;
    }();
    return pages;
}

// The tip of every control that shows one, by its name (and its number in a
// control array). chkKgstCst's tip names the company's tax words: the load
// writes it.
struct Tip {
    const char* control;
    int index;  // -1: no array
    const char* text;
};
constexpr Tip kTips[] = {
    {"lstOption", -1, "Select an option to change/edit settings"},
    {"cmdOk", -1, "Cilck OK to apply settings and close the form (Alt+O)"},
    {"cmdCancel", -1, "Click to cancel the selection (Alt+C)"},
    {"CmdApply", -1, "Cilck OK to apply settings (Alt+A)"},
    // General.
    {"dtpEditLock", -1, "Select Date"},
    {"txtEditDays", -1, "Enter number of days"},
    {"chkAutoCode", -1, "Select this option to generate the product code automatically"},
    {"chkMultiCurrency", -1, "Click to enable/disable Allow Multi-Currency"},
    {"ChkDayClose", -1, "Select  to enable day closing at the specified time"},
    {"DTPTime", -1, "Please Set time"},
    {"chkDepot", -1, "Click to enable/disable Depot"},
    {"chkHideNoStockBatch", -1,
     "Select this option to hide the display of batch information for products with zero stock"},
    {"ChkRoundOff", -1, "Select this option to round off the amount to the nearest whole number"},
    {"txtTax1", -1, "Enter Tax1 Name"},
    {"txtTax2", -1, "Enter Tax2 Name"},
    {"chkMRPVat", -1, "Click to enable/disable Allow VAT calculation on MRP"},
    {"chkManuf", -1, "Select this option to enable manufacturer"},
    // Sales.
    {"chkMultiSaleRate", -1, "Select to enable multi rate column in invoice"},
    {"bcSalesRate", -1, "Select default sales rate"},
    {"chkInsurance", -1, "Select to add insurance companies"},
    {"chkPatient", -1, "Select to display the customer name field in sales invoice"},
    {"chkDoctor", -1, "Select to display the Doctor field in sales invoice"},
    {"ChkArea", -1, "Select to display the area name field in sales invoice"},
    {"chkFree", -1, "Select to skip the Free Qty field while entering data in sales invoice"},
    {"chkSalesDue", -1, "Select to display due days field in invoice"},
    {"chkDiscPer", -1, "Select to skip the discount % field while entering data in invoices"},
    {"chkRateEdit", -1, "Select to permit the user to edit the rates"},
    {"chkShowTaxInfo", -1, "Select to display the tax details in invoice"},
    {"chkDiscAmt", -1, "Select to skip the discount amount field while entering data in sales invoice"},
    {"ChkSalesMan", -1, "Select to display the Sales man  field in sales invoice"},
    {"ChkRegNo", -1, "Select to display the Reg no. field in sales invoice"},
    {"chkSalesFree", -1, "Select to display the Free column in sales invoice"},
    // Sales Return and Purchase.
    {"chkExpired", -1, "Click to enable/disable Issue Damage Receipt For Expired Sales Return"},
    {"chkReplacementPur", -1, "Select to enable the option for replacement purchase"},
    {"chkPurInvNo", -1, "Select to display Invoice No field in purchase invoice"},
    {"chkSkipR", -1, "Select to skip the Free Qty field while entering data in prurchase invoice"},
    {"chkPurFree", -1, "Select to enable Free column in purchase invoice"},
    {"chkPurchaseDue", -1, "Select to enable Due days field in purchase invoice"},
    {"chkDiscPerR", -1, "Select to skip the discount percentage field while entering data in purchase invoice"},
    {"chkAnySupplier", -1, "Select to display the supplier field in purchase invoice"},
    // Negative Stock and Budget: Ignore, Warn, Block.
    {"optNstock", 0, "Select to ignore any transaction made on negative stock"},
    {"optNstock", 1, "Select to display a warning message if a transaction is attempted on negative stock"},
    {"optNstock", 2, "Select to prevent any transaction on negative stock"},
    {"optExBudget", 0, "Select to ignore a transaction, if the transaction amount exceeds the budget limit"},
    {"optExBudget", 1, "Select to display a warning message, if the transaction amount exceeds the budget limit"},
    {"optExBudget", 2,
     "Select to prevent a transaction occurring, if the transaction amount exceeds the budget limit"},
    // Printer, Regional, Reports.
    {"bcPrinter", -1, "Select a printer"},
    {"txtDecimal", -1, "Enter number of decimal places"},
    {"txtCurrency", -1, "Enter currency name"},
    {"txtFraction", -1, "Enter currency fraction name"},
    {"txtCount", -1, "Enter Number"},
    {"bcPeriod", -1, "Select Month/Year"},
    // Tax & Slab Types.
    {"chkVatforFree", -1, "Vat calculated for free (no Discount will be applied here) ."},
    {"chkdisafter", -1, "No Discount is applied while Tax Calculation."},
    {"chktax1", 3, "Apply discount before tax calculation ."},
    // Fonts.
    {"bcFontName", -1, "Select a Font name"},
    {"bcFontSize", -1, "Select a Font size"},
};

template <typename W>
W* named(W* w, const QString& name, int index = -1) {
    w->setObjectName(name);
    if (index >= 0) w->setProperty("Index", index);
    return w;
}

// Three options "Ignore", "Warn", "Block" in one row.
template <std::size_t N>
QWidget* optionRow(QWidget* parent, std::array<QRadioButton*, N>& options, const QString& name,
                   const QStringList& captions) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    for (std::size_t i = 0; i < N; ++i) {
        options[i] = named(new QRadioButton(captions[int(i)], row), name, int(i));
        layout->addWidget(options[i]);
    }
    layout->addStretch();
    return row;
}

QLineEdit* labelled(QGridLayout* grid, QWidget* parent, const QString& label, const QString& name, int row) {
    grid->addWidget(new QLabel(label, parent), row, 0);
    auto* box = named(new QLineEdit(parent), name);
    grid->addWidget(box, row, 1);
    return box;
}

}  // namespace

frmSetting::frmSetting(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("frmSetting"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    wireRules();
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

QWidget* frmSetting::page(int index) { return pageByIndex_.value(index); }

QCheckBox* frmSetting::box(const QString& name) const { return boxes_.value(name); }

void frmSetting::build() {
    sstSettings = named(new QTabWidget(this), QStringLiteral("sstSettings"));
    auto* tab = new QWidget(sstSettings);
    sstSettings->addTab(tab, QStringLiteral("  Settings  "));
    lstOption = named(new QListWidget(tab), QStringLiteral("lstOption"));
    lstOption->addItems(kPages);
    pages_ = new QStackedWidget(tab);
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14}) {
        auto* p = named(new QWidget(pages_), QStringLiteral("SalesSetting"), i);
        pageByIndex_.insert(i, p);
        pages_->addWidget(p);
    }
    auto* tabLayout = new QHBoxLayout(tab);
    tabLayout->addWidget(lstOption, 1);
    tabLayout->addWidget(pages_, 3);

    QHash<int, QGridLayout*> grids;
    for (auto it = pageByIndex_.constBegin(); it != pageByIndex_.constEnd(); ++it)
        grids.insert(it.key(), new QGridLayout(it.value()));
    auto place = [&](int pageIndex, QWidget* w, int columns = 2) {
        QGridLayout* g = grids.value(pageIndex);
        const int n = g->count();
        g->addWidget(w, n / columns, n % columns);
    };

    // The switches of the catalogue, each on its page.
    for (const SettingsCatalogue::Key& k : SettingsCatalogue::keys()) {
        if (!k.isSwitch() || k.control.isEmpty() || !switchPages().contains(k.control)) continue;
        auto* b = named(new QCheckBox(k.caption, page(switchPages().value(k.control))), k.control);
        boxes_.insert(k.control, b);
    }

    // Page 0, General.
    QWidget* p0 = page(0);
    for (const char* n : {"chkOEditLock"}) place(0, box(QLatin1String(n)));
    fraEditLock = named(new QGroupBox(p0), QStringLiteral("fraEditLock"));
    auto* lockGrid = new QGridLayout(fraEditLock);
    optEditLock[0] = named(new QRadioButton(QStringLiteral("Upto Date"), fraEditLock), QStringLiteral("optEditLock"), 0);
    optEditLock[1] =
        named(new QRadioButton(QStringLiteral("Entries before last"), fraEditLock), QStringLiteral("optEditLock"), 1);
    dtpEditLock = named(new DatePicker(fraEditLock), QStringLiteral("dtpEditLock"));
    dtpEditLock->setCustomFormat(QStringLiteral("dd/MMM/yyyy"));
    txtEditDays = named(new QLineEdit(fraEditLock), QStringLiteral("txtEditDays"));
    txtEditDays->setValidator(new QIntValidator(0, 32767, txtEditDays));
    lockGrid->addWidget(optEditLock[0], 0, 0);
    lockGrid->addWidget(dtpEditLock, 0, 1);
    lockGrid->addWidget(optEditLock[1], 1, 0);
    lockGrid->addWidget(txtEditDays, 1, 1);
    lockGrid->addWidget(new QLabel(QStringLiteral("Days"), fraEditLock), 1, 2);
    place(0, fraEditLock);
    for (const char* n : {"chkAutoCode", "chkMultiCurrency", "ChkDayClose"}) place(0, box(QLatin1String(n)));
    DTPTime = named(new QTimeEdit(p0), QStringLiteral("DTPTime"));
    DTPTime->setDisplayFormat(QStringLiteral("hh:mm AP"));
    place(0, DTPTime);
    for (const char* n : {"chkDepot", "chkHideNoStockBatch", "ChkRoundOff", "chkKgstCst", "chkMRPVat", "chkManuf"})
        place(0, box(QLatin1String(n)));
    txtTax1 = named(new QLineEdit(p0), QStringLiteral("txtTax1"));
    txtTax2 = named(new QLineEdit(p0), QStringLiteral("txtTax2"));
    place(0, named(new QLabel(QStringLiteral("Tax1: Name"), p0), QStringLiteral("Label6")));
    place(0, txtTax1);
    place(0, named(new QLabel(QStringLiteral("Tax2: Name"), p0), QStringLiteral("Label7")));
    place(0, txtTax2);

    // Page 1, Sales.
    QWidget* p1 = page(1);
    auto* dosage = new QGroupBox(p1);
    auto* dosageRow = new QHBoxLayout(dosage);
    box(QStringLiteral("chkDosage"))->setParent(dosage);
    optDEnglish = named(new QRadioButton(QStringLiteral("English"), dosage), QStringLiteral("optDEnglish"));
    optDArabic = named(new QRadioButton(QStringLiteral("Arabic"), dosage), QStringLiteral("optDArabic"));
    dosageRow->addWidget(box(QStringLiteral("chkDosage")));
    dosageRow->addWidget(optDEnglish);
    dosageRow->addWidget(optDArabic);
    place(1, dosage);
    bcSalesRate = named(new BCombo(p1), QStringLiteral("bcSalesRate"));
    place(1, new QLabel(QStringLiteral("Default SalesRate"), p1));
    place(1, bcSalesRate);
    for (const char* n : {"chkMultiSaleRate", "chkInsurance", "chkPatient", "chkDoctor", "ChkArea", "chkFree",
                          "chkSalesDue", "chkDiscPer", "chkRateEdit", "chkShowTaxInfo", "chkDiscAmt", "ChkSalesMan",
                          "ChkRegNo", "chkSalesFree"})
        place(1, box(QLatin1String(n)));

    // Pages 2 and 3, Sales Return and Purchase.
    place(2, box(QStringLiteral("chkExpired")), 1);
    for (const char* n : {"chkReplacementPur", "chkPurInvNo", "chkSkipR", "chkPurFree", "chkPurchaseDue",
                          "chkDiscPerR", "chkAnySupplier"})
        place(3, box(QLatin1String(n)));

    // Pages 4 and 7, Negative Stock and Budget.
    const QStringList modes = {QStringLiteral("Ignore"), QStringLiteral("Warn"), QStringLiteral("Block")};
    place(4, optionRow(page(4), optNstock, QStringLiteral("optNstock"), modes), 1);
    place(7, optionRow(page(7), optExBudget, QStringLiteral("optExBudget"), modes), 1);

    // Page 5, Printer.
    bcPrinter = named(new BCombo(page(5)), QStringLiteral("bcPrinter"));
    place(5, new QLabel(QStringLiteral("Printer"), page(5)));
    place(5, bcPrinter);
    lblNoPrinter = named(new QLabel(kNoPrinterText, page(5)), QStringLiteral("lblNoPrinter"));
    lblNoPrinter->setWordWrap(true);
    place(5, lblNoPrinter);

    // Page 6, Regional.
    txtDecimal = labelled(grids.value(6), page(6), QStringLiteral("Decimal Places"), QStringLiteral("txtDecimal"), 0);
    txtDecimal->setMaxLength(1);
    txtCurrency = labelled(grids.value(6), page(6), QStringLiteral("Currency"), QStringLiteral("txtCurrency"), 1);
    txtCurrency->setMaxLength(80);
    txtFraction = labelled(grids.value(6), page(6), QStringLiteral("Fraction"), QStringLiteral("txtFraction"), 2);
    txtFraction->setMaxLength(80);

    // Page 8, Reports.
    place(8, new QLabel(QStringLiteral("Short Expiry Report Period"), page(8)), 1);
    place(8, new QLabel(QStringLiteral("Within Next"), page(8)), 1);
    txtCount = named(new QLineEdit(page(8)), QStringLiteral("txtCount"));
    txtCount->setValidator(new QIntValidator(0, 9999, txtCount));
    bcPeriod = named(new BCombo(page(8)), QStringLiteral("bcPeriod"));
    place(8, txtCount, 1);
    place(8, bcPeriod, 1);

    // Page 9, Tax & Slab Types.
    QWidget* p9 = page(9);
    // Frame1 is the "Tax Names" frame: the three taxes' boxes and names, hidden
    // with the rest of the tax options when taxes do not apply; the Discount
    // box stays on the page with the message.
    Frame1 = named(new QGroupBox(QStringLiteral("Tax Names"), p9), QStringLiteral("Frame1"));
    QGroupBox* names = Frame1;
    auto* namesGrid = new QGridLayout(names);
    const QStringList taxCaptions = {QStringLiteral("Tax 1"),    QStringLiteral("Tax 2"),     QStringLiteral("Tax 3"),
                                     QStringLiteral("Discount"), QStringLiteral("Surcharge"), QStringLiteral("Abatment"),
                                     QStringLiteral("VAT")};
    for (int i = 0; i < 3; ++i) {
        namesGrid->addWidget(new QLabel(QStringLiteral("Tax%1").arg(i + 1), names), i, 0);
        txttax01[i] = named(new QLineEdit(names), QStringLiteral("txttax01"), i);
        txttax01[i]->setMaxLength(30);
        txttax01[i]->setEnabled(false);
        namesGrid->addWidget(txttax01[i], i, 1);
        chktax1[i] = named(new QCheckBox(taxCaptions[i], names), QStringLiteral("chktax1"), i);
        namesGrid->addWidget(chktax1[i], i, 2);
    }
    auto* columns = named(new QGroupBox(p9), QStringLiteral("fraTaxColumns"));
    auto* frameRow = new QHBoxLayout(columns);
    box(QStringLiteral("chkdisafter"))->setParent(columns);
    frameRow->addWidget(box(QStringLiteral("chkdisafter")));
    for (int i = 3; i < 7; ++i) {
        chktax1[i] = named(new QCheckBox(taxCaptions[i], columns), QStringLiteral("chktax1"), i);
        frameRow->addWidget(chktax1[i]);
    }
    Label15 = named(new QLabel(QStringLiteral("Tax Not Applicable"), p9), QStringLiteral("Label15"));
    Label15->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); font-size: 12pt;"));
    place(9, Frame1, 1);
    place(9, columns, 1);
    place(9, box(QStringLiteral("chkVatforFree")), 1);
    place(9, box(QStringLiteral("chkCess")), 1);
    place(9, Label15, 1);

    // Page 10, Accounts.
    place(10, box(QStringLiteral("chkcrlimit")), 1);
    Frame7 = named(new QGroupBox(page(10)), QStringLiteral("Frame7"));
    auto* crRow = new QHBoxLayout(Frame7);
    crRow->addWidget(optionRow(Frame7, optcrlimit, QStringLiteral("optcrlimit"), modes));
    place(10, Frame7, 1);
    place(10, box(QStringLiteral("chkbillopbal")), 1);
    place(10, box(QStringLiteral("ChkOpBal")), 1);

    // Page 11, Default.
    defaults_ = DefaultsPickers::Tabs::build(page(11), QStringLiteral("OptClosingStk"), QStringLiteral("BcDepo"),
                                             QStringLiteral("BcSales"));
    place(11, defaults_.tabs, 1);

    // Page 14, fonts: never shown, kept.
    bcFontName = named(new BCombo(page(14)), QStringLiteral("bcFontName"));
    bcFontSize = named(new BCombo(page(14)), QStringLiteral("bcFontSize"));
    place(14, new QLabel(QStringLiteral("Font Name"), page(14)));
    place(14, bcFontName);
    place(14, new QLabel(QStringLiteral("Font Size"), page(14)));
    place(14, bcFontSize);
    // The preview label is placed by hand: sbPreviewFont centres it.
    fraPreview = named(new QGroupBox(QStringLiteral("Preview"), page(14)), QStringLiteral("fraPreview"));
    fraPreview->setMinimumSize(Twips::toPixels(3000), Twips::toPixels(900));
    lblPreview = named(new QLabel(fraPreview), QStringLiteral("lblPreview"));
    lblPreview->move(Twips::toPixels(120), 0);
    place(14, fraPreview, 1);

    for (QGridLayout* g : std::as_const(grids)) g->setRowStretch(g->rowCount(), 1);

    cmdOk = named(new QPushButton(QStringLiteral("&OK"), this), QStringLiteral("cmdOk"));
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), QStringLiteral("cmdCancel"));
    CmdApply = named(new QPushButton(QStringLiteral("&Apply"), this), QStringLiteral("CmdApply"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(CmdApply);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(sstSettings);
    outer->addLayout(buttons);

    QHash<QString, QWidget*> byName;
    for (QWidget* w : findChildren<QWidget*>()) {
        const QVariant index = w->property("Index");
        byName.insert(w->objectName() + QLatin1Char('#') + QString::number(index.isValid() ? index.toInt() : -1), w);
    }
    for (const Tip& t : kTips)
        if (QWidget* w = byName.value(QLatin1String(t.control) + QLatin1Char('#') + QString::number(t.index)))
            w->setToolTip(QString::fromLatin1(t.text));
}

// ---- rules while editing ---------------------------------------------------------------

void frmSetting::lightApply() { CmdApply->setEnabled(true); }

void frmSetting::wireRules() {
    connect(lstOption, &QListWidget::currentRowChanged, this, [this] { lstOption_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, &frmSetting::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSetting::cmdCancel_Click);
    connect(CmdApply, &QPushButton::clicked, this, &frmSetting::CmdApply_Click);
    // Every edit lights Apply.
    for (QCheckBox* b : findChildren<QCheckBox*>()) connect(b, &QCheckBox::toggled, this, &frmSetting::lightApply);
    for (QRadioButton* b : findChildren<QRadioButton*>())
        connect(b, &QRadioButton::toggled, this, &frmSetting::lightApply);
    for (QLineEdit* e : {txtDecimal, txtCurrency, txtFraction, txtCount, txtEditDays, txtTax1, txtTax2, txttax01[0],
                         txttax01[1], txttax01[2]})
        connect(e, &QLineEdit::textChanged, this, &frmSetting::lightApply);
    for (BCombo* c : {bcPeriod, bcPrinter, bcSalesRate, bcFontName, bcFontSize, defaults_.cash, defaults_.bank,
                      defaults_.depot, defaults_.salesman}) {
        connect(c, &BCombo::Click, this, &frmSetting::lightApply);
        connect(c, &BCombo::Change, this, &frmSetting::lightApply);
    }
    for (BCombo* c : {bcFontName, bcFontSize}) {
        connect(c, &BCombo::Click, this, &frmSetting::sbPreviewFont);
        connect(c, &BCombo::Change, this, &frmSetting::sbPreviewFont);
    }
    connect(DTPTime, &QTimeEdit::timeChanged, this, &frmSetting::lightApply);
    connect(dtpEditLock, &DatePicker::Change, this, &frmSetting::lightApply);
    keepTypedInPeriod({dtpEditLock});

    for (int i = 0; i < 7; ++i) connect(chktax1[i], &QCheckBox::clicked, this, [this, i] { chktax1_Click(i); });
    connect(box(QStringLiteral("chkdisafter")), &QCheckBox::clicked, this, &frmSetting::chkdisafter_Click);
    connect(box(QStringLiteral("chkCess")), &QCheckBox::toggled, this, &frmSetting::chkCess_Click);
    connect(box(QStringLiteral("chkPurFree")), &QCheckBox::toggled, this, &frmSetting::sbSetPurSkipFree);
    connect(box(QStringLiteral("chkSalesFree")), &QCheckBox::toggled, this, &frmSetting::sbSetSalesSkipFree);
    connect(box(QStringLiteral("chkDosage")), &QCheckBox::toggled, this, [this](bool on) {
        optDEnglish->setEnabled(on);
        optDArabic->setEnabled(on);
    });
    connect(box(QStringLiteral("chkcrlimit")), &QCheckBox::toggled, this, &frmSetting::chkcrlimit_Click);
    for (int i = 0; i < 3; ++i) {
        connect(optcrlimit[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) intCrLimit = i;
        });
        connect(optNstock[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) intNStock = i;
        });
        connect(optExBudget[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) intExBudget = i;
        });
    }
    connect(box(QStringLiteral("chkOEditLock")), &QCheckBox::toggled, this, &frmSetting::chkOEditLock_Click);
    for (QRadioButton* o : optEditLock) connect(o, &QRadioButton::toggled, this, &frmSetting::optEditLock_Click);
    connect(box(QStringLiteral("ChkDayClose")), &QCheckBox::toggled, this, &frmSetting::ChkDayClose_Click);
    connect(defaults_.tabs, &QTabWidget::currentChanged, this, &frmSetting::SSTab1_Click);
}

void frmSetting::chktax1_Click(int index) {
    for (int j = 0; j < 3; ++j) txttax01[j]->setEnabled(chktax1[j]->isChecked());
    if (index == 3 && !chktax1[3]->isChecked()) box(QStringLiteral("chkdisafter"))->setChecked(false);
    QCheckBox* vatForFree = box(QStringLiteral("chkVatforFree"));
    QCheckBox* cess = box(QStringLiteral("chkCess"));
    const bool vat = chktax1[6]->isChecked();
    if (!vat) {
        vatForFree->setChecked(false);
        cess->setChecked(false);
    }
    vatForFree->setEnabled(vat);
    cess->setEnabled(vat);
    lightApply();
}

void frmSetting::chkdisafter_Click() {
    if (!box(QStringLiteral("chkdisafter"))->isChecked()) return;
    chktax1[3]->setChecked(true);
    chktax1_Click(3);
}

// The cess switch acts in the running program at once (Cancel puts it back).
void frmSetting::chkCess_Click() {
    if (!loading_) gBlnCess = box(QStringLiteral("chkCess"))->isChecked();
}

void frmSetting::sbSetPurSkipFree() { box(QStringLiteral("chkSkipR"))->setEnabled(box(QStringLiteral("chkPurFree"))->isChecked()); }

// The "Free Issue" menu item follows at once (Cancel puts it back).
void frmSetting::sbSetSalesSkipFree() {
    const bool on = box(QStringLiteral("chkSalesFree"))->isChecked();
    box(QStringLiteral("chkFree"))->setEnabled(on);
    if (loading_) return;
    if (QWidget* main = MainWindowParts::mainWindow())
        if (QAction* item = MainWindowParts::menuItem(main, QStringLiteral("mnuFreeIssue"))) item->setVisible(on);
}

void frmSetting::chkcrlimit_Click() {
    const bool on = box(QStringLiteral("chkcrlimit"))->isChecked();
    Frame7->setEnabled(on);
    if (!on) optcrlimit[0]->setChecked(true);
}

void frmSetting::chkOEditLock_Click() {
    const bool on = box(QStringLiteral("chkOEditLock"))->isChecked();
    fraEditLock->setEnabled(on);
    if (on && !loading_) txtEditDays->setText(QString::number(gEditLockDays));
    optEditLock_Click();
}

void frmSetting::optEditLock_Click() {
    const bool on = box(QStringLiteral("chkOEditLock"))->isChecked();
    const bool byDate = optEditLock[0]->isChecked();
    dtpEditLock->setEnabled(on && byDate);
    txtEditDays->setEnabled(on && !byDate);
}

void frmSetting::ChkDayClose_Click() {
    const bool on = box(QStringLiteral("ChkDayClose"))->isChecked();
    DTPTime->setEnabled(on);
    if (on && !loading_) DTPTime->setTime(QTime(0, 0));
}

void frmSetting::txtDecimal_Validate() { txtDecimal->setText(GiveDecimalPlaces(txtDecimal->text())); }

void frmSetting::txtCount_Validate() {
    if (Val(txtCount->text()) == 0) txtCount->setText(QStringLiteral("1"));
}

void frmSetting::dtpEditLock_Validate() {
    const QDate clamped = GivePeriodDate(dtpEditLock->Value());
    if (clamped != dtpEditLock->Value()) dtpEditLock->setValue(clamped);
}

void frmSetting::sbShowTaxOptions(bool applicable) {
    for (QWidget* w : {static_cast<QWidget*>(box(QStringLiteral("chkKgstCst"))), findChild<QWidget*>(QStringLiteral("Label6")),
                       static_cast<QWidget*>(txtTax1), findChild<QWidget*>(QStringLiteral("Label7")),
                       static_cast<QWidget*>(txtTax2)})
        w->setVisible(false);
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(chktax1[6]),
                       static_cast<QWidget*>(box(QStringLiteral("chkVatforFree"))),
                       static_cast<QWidget*>(box(QStringLiteral("chkdisafter"))),
                       static_cast<QWidget*>(box(QStringLiteral("chkCess")))})
        w->setVisible(applicable);
    Label15->setVisible(!applicable);
    chktax1[4]->setVisible(false);
    chktax1[5]->setVisible(false);
}

namespace {
// A field of an option page, as Tab reaches it (the edit boxes inside pick lists
// and pickers go with their control).
bool isField(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w))
        return !qobject_cast<BCombo*>(w->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(w->parentWidget());
    return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w) || qobject_cast<const BCombo*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w);
}
}  // namespace

void frmSetting::sbClearTabStops() {
    for (auto it = pageByIndex_.constBegin(); it != pageByIndex_.constEnd(); ++it)
        for (QWidget* w : it.value()->findChildren<QWidget*>())
            if (isField(w)) w->setFocusPolicy(Qt::ClickFocus);
}

void frmSetting::lstOption_Click() {
    const int n = lstOption->currentRow();
    sbClearTabStops();
    if (n < 0) return;
    pages_->setCurrentWidget(page(n));
    if (n == 11) {
        SSTab1_Click();
        return;
    }
    for (QWidget* w : page(n)->findChildren<QWidget*>())
        if (isField(w)) w->setFocusPolicy(Qt::StrongFocus);
}

void frmSetting::SSTab1_Click() {
    sbClearTabStops();
    for (QWidget* w : defaults_.fieldsInView()) w->setFocusPolicy(Qt::StrongFocus);
}

// ---- loading ----------------------------------------------------------------------------

void frmSetting::Form_Load() {
    if (blnLoaded) return;
    loading_ = true;
    try {
        sbCentreForm(this);
        cessAtLoad_ = gBlnCess;
        if (QWidget* main = MainWindowParts::mainWindow())
            if (QAction* item = MainWindowParts::menuItem(main, QStringLiteral("mnuFreeIssue")))
                freeIssueAtLoad_ = item->isVisible();
        loadSwitches();
        loadEditLock();
        txtTax1->setText(gTaxName1);
        txtTax2->setText(gTaxName2);
        lstOption->setCurrentRow(0);
        loadLists();
        txtDecimal->setText(QString::number(gDecimalPlaces));
        txtDecimal_Validate();
        txtCurrency->setText(gCurrencyName);
        txtFraction->setText(gFractionName);
        loadShortExpiry();
        loadFonts();
        loadDayClosing();
        loadTaxes();
        loadDefaults();
        sbShowTaxOptions(gTaxApplicable);
        box(QStringLiteral("chkPatient"))->setText(gCompDistributor ? QStringLiteral("Customer") : QStringLiteral("Patient"));
        sbSetPurSkipFree();
        box(QStringLiteral("chkFree"))->setEnabled(box(QStringLiteral("chkSalesFree"))->isChecked());
        sbFitCheckBoxes();
        blnLoaded = true;
    } catch (const std::exception& e) {
        message(errorText(e));
    }
    loading_ = false;
    CmdApply->setEnabled(true);
}

void frmSetting::loadSwitches() {
    for (const SettingsCatalogue::Key& k : SettingsCatalogue::keys()) {
        QCheckBox* b = box(k.control);
        if (!b || !k.current) continue;
        if (k.control == QLatin1String("chkCess") && !gTaxApplicable) continue;
        b->setChecked(k.current() != QLatin1String("0"));
    }
    optNstock[qBound(0, int(gNStock), 2)]->setChecked(true);
    optExBudget[qBound(0, int(gExceedBudget), 2)]->setChecked(true);
    const bool dosage = box(QStringLiteral("chkDosage"))->isChecked();
    optDEnglish->setEnabled(dosage);
    optDArabic->setEnabled(dosage);
    (gDosLang == QLatin1String("English") ? optDEnglish : optDArabic)->setChecked(true);
    chkcrlimit_Click();
    if (box(QStringLiteral("chkcrlimit"))->isChecked()) optcrlimit[qBound(0, int(gBlnCrLimit), 2)]->setChecked(true);
    QCheckBox* kgst = box(QStringLiteral("chkKgstCst"));
    auto taxWord = [](const QString& name, const char* fallback) {
        const QString t = name.trimmed().toUpper();
        return t.isEmpty() ? QLatin1String(fallback) : t;
    };
    kgst->setText(QStringLiteral("%1, %2 And VAT Fields").arg(taxWord(gTaxName1, "TAX1"), taxWord(gTaxName2, "TAX2")));
    kgst->setToolTip(QStringLiteral("Select this option to enable %1 , %2 and VAT").arg(gTaxName1, gTaxName2));
}

void frmSetting::loadEditLock() {
    const auto stored = parseDate(gBlockDate);
    dtpEditLock->setValue(stored ? *stored : QDate::currentDate());
    dtpEditLock_Validate();
    optEditLock[gEditLockType == 0 ? 0 : 1]->setChecked(true);
    txtEditDays->setText(QString::number(gEditLockDays));
    chkOEditLock_Click();
}

void frmSetting::loadLists() {
    bcPrinter->Clear();
    for (const QPrinterInfo& p : QPrinterInfo::availablePrinters()) {
        bcPrinter->AddItem(p.printerName());
        bcPrinter->setItemText(bcPrinter->NewIndex(), p.printerName());
    }
    // Without a printer nothing is to be chosen, and nothing needs one.
    lblNoPrinter->setVisible(bcPrinter->ListCount() == 0);
    bcSalesRate->Clear();
    const QList<std::pair<QString, QString>> rates = {
        {QStringLiteral("SalesRate 1"), QStringLiteral("SalesRate")},
        {QStringLiteral("SalesRate 2"), QStringLiteral("DisplayRate")},
        {QStringLiteral("MRP"), QStringLiteral("MRP")},
        {gCompDistributor ? QStringLiteral("PTS") : QStringLiteral("PTR"), QStringLiteral("PTR")}};
    for (const auto& [text, key] : rates) {
        bcSalesRate->AddItem(text);
        bcSalesRate->setItemText(bcSalesRate->NewIndex(), key);
    }
    const int rate = bcSalesRate->ItemTextIndex(gDefSalesRate);
    bcSalesRate->setListIndex(rate >= 0 ? rate : 0);
    try {
        const auto stored = ParamList(gConn).value(QStringLiteral("PRINTERPORT"), 0);
        if (stored) {
            const QString name = stored->toString().trimmed();
            bcPrinter->setText(name.isEmpty() ? QPrinterInfo::defaultPrinterName() : name);
        } else {
            bcPrinter->setListIndex(bcPrinter->ListTextIndex(QPrinterInfo::defaultPrinterName()));
        }
    } catch (...) {
        // No printer to be found: the list keeps what it has.
    }
}

// "count-unit", unit 0 months and 1 years; anything else gives one month.
void frmSetting::loadShortExpiry() {
    bcPeriod->Clear();
    bcPeriod->AddItem(QStringLiteral("Month(s)"));
    bcPeriod->AddItem(QStringLiteral("Year(s)"));
    const QStringList parts = gShortExpiring.split(QLatin1Char('-'));
    const bool readable = parts.size() == 2 && (parts[1] == QLatin1String("0") || parts[1] == QLatin1String("1")) &&
                          Val(parts[0]) > 0;
    txtCount->setText(readable ? parts[0].trimmed() : QStringLiteral("1"));
    bcPeriod->setListIndex(readable ? parts[1].toInt() : 0);
}

// The installed fonts and the sizes 5 to 12; a stored size outside them
// selects none (Save then asks for one).
void frmSetting::loadFonts() {
    bcFontName->Clear();
    for (const QString& family : QFontDatabase::families()) bcFontName->AddItem(family);
    bcFontSize->Clear();
    for (int size = 5; size <= 12; ++size) bcFontSize->AddItem(QString::number(size));
    // The font as stored now (another desk may have changed it since the
    // company was opened); without its row the company's loaded font stands.
    bcFontName->setText(gFontName);
    int entry = gFontSize - 5;
    const ParamList params(gConn);
    if (const auto name = params.value(QStringLiteral("FontName"), 0)) bcFontName->setText(name->toString());
    if (const auto size = params.value(QStringLiteral("FontSize"), 0)) entry = int(roundHalfEven(Val(size->toString()))) - 5;
    bcFontSize->setListIndex(entry >= 0 && entry < bcFontSize->ListCount() ? entry : -1);
    sbPreviewFont();
}

void frmSetting::sbPreviewFont() {
    const QString name = bcFontName->Text();
    lblPreview->setText(name);
    QFont font = lblPreview->font();
    if (!name.trimmed().isEmpty()) font.setFamily(name);
    bool sized = false;
    const int size = bcFontSize->Text().trimmed().toInt(&sized);
    if (sized && size > 0) font.setPointSize(size);
    lblPreview->setFont(font);
    lblPreview->adjustSize();
    lblPreview->move(lblPreview->x(), (fraPreview->height() - lblPreview->height()) / 2);
}

void frmSetting::sbFitCheckBoxes() {
    for (QCheckBox* b : findChildren<QCheckBox*>()) {
        QFont font = b->font();
        if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() + 1);
        const QFontMetrics metrics(font);
        const QString caption = b->text().remove(QLatin1Char('&')) + QStringLiteral("  ");
        b->setMinimumSize(metrics.horizontalAdvance(caption) + Twips::toPixels(300), metrics.height());
    }
}

// Off: six in the evening. On: the closing time as stored now; a row missing
// or holding no time leaves the company's loaded time.
void frmSetting::loadDayClosing() {
    const bool on = box(QStringLiteral("ChkDayClose"))->isChecked();
    DTPTime->setEnabled(on);
    DTPTime->setTime(on ? gDayClosing : QTime(18, 0));
    if (!on) return;
    if (const auto stored = ParamList(gConn).value(QStringLiteral("DAYCLOSING"), 0))
        if (const auto t = parseTime(stored->toString().trimmed())) DTPTime->setTime(QTime(t->hour(), t->minute()));
}

// Codes 0 to 6 by code; a code without its row shows unticked.
void frmSetting::loadTaxes() {
    const QList<TaxColumns::Row> rows = TaxColumns::stored(gConn);
    for (const TaxColumns::Row& r : rows) {
        if (r.code < 3) txttax01[r.code]->setText(r.name);
        if (r.code < 7) chktax1[r.code]->setChecked(r.inUse);
        if (r.code == 7) box(QStringLiteral("chkCess"))->setChecked(r.inUse);
    }
    for (int j = 0; j < 3; ++j) txttax01[j]->setEnabled(chktax1[j]->isChecked());
    const bool vat = chktax1[6]->isChecked();
    box(QStringLiteral("chkVatforFree"))->setEnabled(vat);
    box(QStringLiteral("chkCess"))->setEnabled(vat);
    box(QStringLiteral("chkVatforFree"))->setChecked(gBlnVatForFree);
}

void frmSetting::loadDefaults() {
    DefaultsPickers::fillLedgers(gConn, defaults_.cash, defaults_.bank);
    defaults_.tabs->setCurrentIndex(0);
    defaults_.stock[CompanyDefaults::closingStockAutomatic(gConn) ? 0 : 1]->setChecked(true);
    sbFillDepot(gConn, defaults_.depot);
    DefaultsPickers::fill(defaults_.salesman, CompanyDefaults::salesmen(gConn));
    const int salesman = defaults_.salesman->ItemTextIndex(gSalesmanParam);
    if (salesman >= 0) {
        defaults_.salesman->setListIndex(salesman);
        defaults_.salesman->setEnabled(gBlnSalesman);
    }
}

// ---- saving ------------------------------------------------------------------------------

SettingsSave::Change frmSetting::change() const {
    SettingsSave::Change c;
    for (const SettingsCatalogue::Key& k : SettingsCatalogue::keys())
        if (QCheckBox* b = box(k.control)) c.values.insert(k.name, k.switchText(b->isChecked()));
    c.values.insert(QStringLiteral("nstock"), QString::number(intNStock));
    c.values.insert(QStringLiteral("EXCEEDBUDGET"), QString::number(intExBudget));
    c.values.insert(QStringLiteral("BLNCRLIMIT"), QString::number(intCrLimit));
    c.values.insert(QStringLiteral("EDITLOCKTYPE"), optEditLock[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    c.values.insert(QStringLiteral("EDITLOCKDAYS"), QString::number(int(Val(txtEditDays->text()))));
    c.values.insert(QStringLiteral("BLOCKDATE"), formatDate(dtpEditLock->Value()));
    c.values.insert(QStringLiteral("DOSLANG"), optDEnglish->isChecked() ? QStringLiteral("English") : QStringLiteral("Arabic"));
    c.values.insert(QStringLiteral("defsalesrate"), bcSalesRate->ItemText(bcSalesRate->ListIndex()));
    c.values.insert(QStringLiteral("DECIMALPLACES"), GiveDecimalPlaces(txtDecimal->text()));
    c.values.insert(QStringLiteral("CURRENCY"), txtCurrency->text());
    c.values.insert(QStringLiteral("FRACTION"), txtFraction->text());
    c.values.insert(QStringLiteral("ShortExpiring"),
                    QStringLiteral("%1-%2").arg(txtCount->text().trimmed()).arg(qMax(0, bcPeriod->ListIndex())));
    c.values.insert(QStringLiteral("FontName"), bcFontName->Text());
    c.values.insert(QStringLiteral("FontSize"), bcFontSize->Text());
    c.values.insert(QStringLiteral("DAYCLOSING"), formatTime(DTPTime->time()));
    c.printer = bcPrinter->Text();
    for (int i = 0; i < 3; ++i) c.taxes.names[i] = txttax01[i]->text();
    for (int i = 0; i < 7; ++i) c.taxes.inUse[i] = chktax1[i]->isChecked();
    c.taxes.cess = box(QStringLiteral("chkCess"))->isChecked();
    c.reportFlags = {box(QStringLiteral("ChkRoundOff"))->isChecked(), box(QStringLiteral("chkVatforFree"))->isChecked(),
                     box(QStringLiteral("chkSalesDue"))->isChecked()};
    c.defaults = defaults_.choice();
    return c;
}

bool frmSetting::allowed() {
    // Refused through message(), whose boxes stand over the active window as
    // all of this window's do (holdsButtonRight's stands over the window).
    if (RightsHook::windowHoldsButton(this, QLatin1Char('S'))) return true;
    message(RightsHook::kNoRightMessage);
    return false;
}

bool frmSetting::save() {
    if (!allowed()) return false;
    txtDecimal_Validate();
    txtCount_Validate();
    if (const QString refused = defaults_.refusal(); !refused.isEmpty()) {
        message(refused);
        return false;
    }
    const Outcome out = SettingsSave::save(gConn, change());
    if (!out.ok()) {
        MsgBox::show(out.message(), MsgBox::OkOnly | MsgBox::Information, kTitle);
        return false;
    }
    cessAtLoad_ = gBlnCess;
    freeIssueAtLoad_ = gSalesFree;
    return true;
}

void frmSetting::CmdApply_Click() {
    if (save()) CmdApply->setEnabled(false);
}

void frmSetting::cmdOk_Click() {
    if (save()) close();
}

void frmSetting::cmdCancel_Click() { close(); }

void frmSetting::message(const QString& text) { MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, kTitle); }

void frmSetting::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!blnLoaded) Form_Load();
    lstOption->setFocus();
}

// Closing without a save puts back what acted before saving.
void frmSetting::closeEvent(QCloseEvent* event) {
    gBlnCess = cessAtLoad_;
    if (QWidget* main = MainWindowParts::mainWindow())
        if (QAction* item = MainWindowParts::menuItem(main, QStringLiteral("mnuFreeIssue")))
            item->setVisible(freeIssueAtLoad_);
    blnLoaded = false;
    QWidget::closeEvent(event);
}

bool frmSetting::eventFilter(QObject* watched, QEvent* event) {
    // The one-character decimal places box takes its whole text as selected,
    // so the digit typed replaces it however the box was reached; the
    // selection waits for the click that gave the focus to end.
    if (event->type() == QEvent::FocusIn && watched == txtDecimal)
        QTimer::singleShot(0, txtDecimal, &QLineEdit::selectAll);
    if (event->type() == QEvent::FocusOut) {
        if (watched == txtDecimal) txtDecimal_Validate();
        if (watched == txtCount) txtCount_Validate();
        if (watched == bcPeriod && bcPeriod->ListIndex() < 0) bcPeriod->setListIndex(0);
        if (watched == bcSalesRate && bcSalesRate->ListIndex() < 0)
            bcSalesRate->setListIndex(bcSalesRate->ItemTextIndex(QStringLiteral("SalesRate")));
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // No box of the window ever takes an apostrophe.
    if (key->text() == QLatin1String("'")) return true;
    if (key->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return true;
    }
    if (key->key() == Qt::Key_Space && qobject_cast<QCheckBox*>(watched)) lightApply();
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (watched == optEditLock[0]) {
        dtpEditLock->setFocus();
        return true;
    }
    if (watched == optEditLock[1]) {
        txtEditDays->setFocus();
        return true;
    }
    if (qobject_cast<QPushButton*>(watched)) return false;
    for (QObject* o = watched; o; o = o->parent())
        if (o == dtpEditLock) return true;
    // The credit-limit, dosage, cess and closing-stock choices take Enter as
    // nothing: it moves on from every other field.
    static const QStringList enterStays{QStringLiteral("chkcrlimit"), QStringLiteral("optcrlimit"),
                                        QStringLiteral("chkDosage"),  QStringLiteral("optDEnglish"),
                                        QStringLiteral("optDArabic"), QStringLiteral("chkCess"),
                                        QStringLiteral("OptClosingStk")};
    if (enterStays.contains(watched->objectName())) return true;
    sbSendTab();
    return true;
}
