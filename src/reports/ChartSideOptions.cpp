#include "reports/ChartSideOptions.h"

#include "core/ui/NamedControls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QGroupBox* frame(QWidget* window, const char* name) {
    auto* f = new QGroupBox(window);
    f->setObjectName(QString::fromLatin1(name));
    new QVBoxLayout(f);
    return f;
}

QRadioButton* option(QGroupBox* frame, const char* name, const QString& caption) {
    QRadioButton* o = namedOption(frame, name, caption, QString());
    // The pairs follow the rules below, not Qt's exclusive groups.
    o->setAutoExclusive(false);
    frame->layout()->addWidget(o);
    return o;
}

}  // namespace

ChartSideOptions::ChartSideOptions(QWidget* window, const Captions& c, QComboBox* month)
    : QObject(window), month_(month) {
    Frame1 = frame(window, "Frame1");
    Frame2 = frame(window, "Frame2");
    Frame3 = frame(window, "Frame3");
    optSales = option(Frame1, "optSales", c.sales);
    optPurchase = option(Frame1, "optPurchase", c.purchase);
    optSalesMonthly = option(Frame3, "optSalesMonthly", c.salesMonthly);
    optSalesAnnualy = option(Frame3, "optSalesAnnualy", c.salesAnnual);
    optPchMonthly = option(Frame2, "optPchMonthly", c.purchaseMonthly);
    optPchAnnualy = option(Frame2, "optPchAnnualy", c.purchaseAnnual);
    for (QRadioButton* o : {optSales, optPurchase, optSalesMonthly, optSalesAnnualy, optPchMonthly, optPchAnnualy})
        connect(o, &QRadioButton::clicked, this, [this, o] { choose(o); });
}

std::optional<ChartFigures::Side> ChartSideOptions::side() const {
    if (optPurchase->isChecked()) return ChartFigures::Side::Purchase;
    if (optSales->isChecked()) return ChartFigures::Side::Sales;
    return std::nullopt;
}

ChartSideOptions::View ChartSideOptions::view() const {
    const auto s = side();
    if (!s) return View::None;
    const bool sales = *s == ChartFigures::Side::Sales;
    if ((sales ? optSalesMonthly : optPchMonthly)->isChecked()) return View::Monthly;
    if ((sales ? optSalesAnnualy : optPchAnnualy)->isChecked()) return View::Annual;
    return View::None;
}

void ChartSideOptions::choose(QRadioButton* o) {
    const bool sales = o == optSales || o == optSalesMonthly || o == optSalesAnnualy;
    const bool monthly = o == optSalesMonthly || o == optPchMonthly;
    optSales->setChecked(sales);
    optPurchase->setChecked(!sales);
    optSalesMonthly->setChecked(sales && monthly);
    optSalesAnnualy->setChecked(sales && !monthly);
    optPchMonthly->setChecked(!sales && monthly);
    optPchAnnualy->setChecked(!sales && !monthly);
    month_->setEnabled(monthly);
    emit chosen();
}
