#include "reports/FrmRptExpiry.h"

#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "core/ui/clsDays.h"
#include "platform/BCombo.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "reports/CriteriaControls.h"
#include "reports/ExpiryReport.h"
#include "reports/StockReportKeys.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The last day of a date's month, through clsDays with the full year.
QDate lastDay(const QDate& d) {
    QString first;
    const QString text = clsDays().Last_Day(qint16(d.month()), qint16(d.year()), first);
    return parseDate(text).value_or(QDate(d.year(), d.month(), d.daysInMonth()));
}

}  // namespace

FrmRptExpiry::FrmRptExpiry(QWidget* parent)
    : StockReportWindow("FrmRptExpiry", QStringLiteral("Product Expiry Report"), parent) {
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    optAll = namedOption(Frame1, "optAll", QStringLiteral("All"), QStringLiteral("Select to view all products report"));
    optProduct = namedOption(Frame1, "optProduct", QStringLiteral("Product"),
                             QStringLiteral("Select to view a single product's report"));
    txtProduct = namedLineEdit(Frame1, "txtProduct", 100, QStringLiteral("Select product (F2)"));
    cmdBrowse = namedButton(Frame1, "cmdBrowse", QStringLiteral("F2"), QString());
    auto* f1 = new QGridLayout(Frame1);
    f1->addWidget(optAll, 0, 0);
    f1->addWidget(optProduct, 1, 0);
    f1->addWidget(txtProduct, 1, 1);
    f1->addWidget(cmdBrowse, 1, 2);
    // The options that choose by a list, each in its row with the list beside it.
    const struct {
        OptionRow option;
        BCombo*& list;
        const char* listName;
        const char* listTip;
    } byList[] = {
        {{optGroup, "optGroup", "Group", "Select to view product group wise report"},
         bcGroup, "bcGroup", "Select product group"},
        {{optGeneric, "optGeneric", "Generic Name", "Select to view generic name wise report"},
         BCGeneric, "BCGeneric", "Select generic name"},
        {{optDistributor, "optDistributor", "Distributor", "Select to view distributor wise report"},
         bcDistributor, "bcDistributor", "Select distributor"},
        {{optManufacturer, "optManufacturer", "Manufacturer", "Select to view manufacturer wise report"},
         bcManufacturer, "bcManufacturer", "Select manufacturer"},
    };
    int r = 2;
    for (const auto& b : byList) {
        namedOptions(Frame1, {b.option});
        b.list = namedPickList(Frame1, b.listName, QString::fromLatin1(b.listTip));
        f1->addWidget(b.option.into, r, 0);
        f1->addWidget(b.list, r++, 1, 1, 2);
    }
    f1->setColumnStretch(1, 1);
    lblSelDate = namedLabel(this, "lblSelDate", QStringLiteral("From"));
    dtpFrom = namedDatePicker(this, "dtpFrom", QStringLiteral("Select from date"));
    Label1 = namedLabel(this, "Label1", QStringLiteral("To"));
    dtpTo = namedDatePicker(this, "dtpTo", QStringLiteral("Select to date"));
    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdCancel = namedButton(this, "cmdCancel", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    auto* dates = new QHBoxLayout;
    dates->addWidget(lblSelDate);
    dates->addWidget(dtpFrom);
    dates->addWidget(Label1);
    dates->addWidget(dtpTo);
    dates->addStretch();
    stack({Frame1, dates, rightButtonRow({cmdShow, cmdCancel})});

    tabChain({optAll, optProduct, txtProduct, cmdBrowse, optGroup, bcGroup, optGeneric, BCGeneric, optDistributor,
              bcDistributor, optManufacturer, bcManufacturer, dtpFrom, dtpTo, cmdShow, cmdCancel});

    keys->escPresses(cmdCancel);
    for (QWidget* w : {static_cast<QWidget*>(bcGroup), static_cast<QWidget*>(BCGeneric), static_cast<QWidget*>(bcDistributor),
                       static_cast<QWidget*>(bcManufacturer), static_cast<QWidget*>(dtpFrom), static_cast<QWidget*>(dtpTo),
                       static_cast<QWidget*>(optAll), static_cast<QWidget*>(optGroup), static_cast<QWidget*>(optGeneric),
                       static_cast<QWidget*>(optDistributor), static_cast<QWidget*>(optManufacturer),
                       static_cast<QWidget*>(cmdBrowse)})
        keys->enterTabs(w);
    for (QWidget* w : {static_cast<QWidget*>(optProduct), static_cast<QWidget*>(txtProduct)})
        keys->enterTabs(w).f2Runs(w, [this] { browse(txtProduct); });

    for (QRadioButton* o : {optAll, optProduct, optGroup, optGeneric, optDistributor, optManufacturer})
        connect(o, &QRadioButton::clicked, this, [this] { option(); });
    for (BCombo* l : {bcGroup, BCGeneric, bcDistributor, bcManufacturer})
        connect(l, &BCombo::Validate, this, [l](bool&) { CriteriaControls::pickListLeft(l); });
    connect(dtpFrom, &DatePicker::Change, this, &FrmRptExpiry::fromChanged);
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { browse(txtProduct); });
    connect(cmdShow, &QPushButton::clicked, this, &FrmRptExpiry::cmdshow_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    optAll->setChecked(true);
    resize(560, 420);
}

void FrmRptExpiry::load() {
    // The From date starts on today: setting it is no change of the user's.
    const QDate today = Clock::today();
    {
        const QSignalBlocker quiet(dtpFrom);
        dtpFrom->setValue(today);
    }
    dtpTo->setValue(lastDay(today));
    fromMonth_ = formatDate(dtpFrom->Value()).mid(3, 3);
    sbLoadPickers();
    sbShowManufacturer();
    sbDisablePickers();
}

void FrmRptExpiry::sbLoadPickers() {
    attempt([&] {
        CriteriaControls::fillCodes(gConn, bcGroup, QStringLiteral("select gpcode,gpname from productgroup"));
        CriteriaControls::fillCodes(gConn, BCGeneric, QStringLiteral("select genericid,genericname from genericnames"));
        CriteriaControls::fillCodes(gConn, bcDistributor, QStringLiteral("select distcode,distname from distributor"));
        CriteriaControls::fillCodes(gConn, bcManufacturer, QStringLiteral("select manfcode,manfname from manufacturer"));
    });
}

void FrmRptExpiry::sbShowManufacturer() {
    if (!gBlnManufacturer) bcManufacturer->setListIndex(-1);
    optManufacturer->setVisible(gBlnManufacturer);
    bcManufacturer->setVisible(gBlnManufacturer);
}

void FrmRptExpiry::sbDisablePickers() {
    txtProduct->setEnabled(false);
    cmdBrowse->setEnabled(false);
    for (BCombo* l : {bcGroup, BCGeneric, bcDistributor, bcManufacturer}) {
        l->setEnabled(false);
        l->setTabStop(false);
    }
}

void FrmRptExpiry::option() {
    sbDisablePickers();
    if (optProduct->isChecked()) {
        txtProduct->setEnabled(true);
        cmdBrowse->setEnabled(true);
    }
    for (auto [o, l] : {std::pair<QRadioButton*, BCombo*>{optGroup, bcGroup}, {optGeneric, BCGeneric},
                        {optDistributor, bcDistributor}, {optManufacturer, bcManufacturer}})
        if (o->isChecked()) {
            l->setEnabled(true);
            l->setTabStop(true);
        }
}

// A new month in the From date takes its last day; a day or year changed alone stays.
void FrmRptExpiry::fromChanged() {
    const QDate d = dtpFrom->Value();
    const QString month = formatDate(d).mid(3, 3);
    if (month == fromMonth_) return;
    fromMonth_ = month;
    const QDate last = lastDay(d);
    if (last != d) dtpFrom->setValue(last);
}

void FrmRptExpiry::cmdshow_Click() {
    guarded(QLatin1Char('H'), [this] {
        if (dtpFrom->Value() > dtpTo->Value())
            return refuse(QStringLiteral("From date should be less than the To date"), dtpFrom);
        ExpiryReport::Criteria c;
        const auto chosen = [](BCombo* l) { return l->ItemText(l->ListIndex()); };
        if (optProduct->isChecked()) {
            if (txtProduct->text().trimmed().isEmpty()) return refuse(QStringLiteral("Select a Product"));
            c.filters.product = CriteriaControls::productCode(gConn, txtProduct->text());
            c.selection = QStringLiteral("Product: ") + txtProduct->text();
        } else if (optGroup->isChecked()) {
            if (bcGroup->ListIndex() < 0) return refuse(QStringLiteral("Select a Group"));
            c.filters.productGroup = chosen(bcGroup);
            c.selection = QStringLiteral("Group: ") + bcGroup->Text();
        } else if (optGeneric->isChecked()) {
            if (BCGeneric->ListIndex() < 0) return refuse(QStringLiteral("Select a Genericname"));
            c.filters.generic = chosen(BCGeneric);
            c.selection = QStringLiteral("Generic: ") + BCGeneric->Text();
        } else if (optDistributor->isChecked()) {
            if (bcDistributor->ListIndex() < 0) return refuse(QStringLiteral("Select a Distributor"));
            c.filters.distributor = chosen(bcDistributor);
            c.selection = QStringLiteral("Distributor: ") + bcDistributor->Text();
        } else if (optManufacturer->isChecked() && gBlnManufacturer) {
            if (bcManufacturer->ListIndex() < 0) return refuse(QStringLiteral("Select a Manufacturer"));
            c.filters.manufacturer = chosen(bcManufacturer);
            c.selection = QStringLiteral("Manufacturer: ") + bcManufacturer->Text();
        } else {
            c.selection = QStringLiteral("All Products");
        }
        c.from = dtpFrom->Value();
        c.to = dtpTo->Value();
        c.periodFrom = gPeriodFrom;
        showReport([&] { return ExpiryReport::build(gConn, c); });
    });
}
