#include "reports/frmStockAgeingCrieteria.h"

#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/Clock.h"
#include "platform/Screen.h"
#include "reports/CriteriaControls.h"
#include "reports/StockAgeingReport.h"
#include "reports/StockReportKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <tuple>

namespace {

// A box for whole numbers of at most `length` digits.
QLineEdit* wholeNumberBox(QWidget* parent, const char* name, int length, const QString& text, const QString& tip) {
    QLineEdit* box = namedLineEdit(parent, name, length, tip);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    box->setText(text);
    return box;
}

int wholeValue(const QLineEdit* box) { return int(Val(box->text())); }

}  // namespace

frmStockAgeingCrieteria::frmStockAgeingCrieteria(QWidget* parent)
    : StockReportWindow("frmStockAgeingCrieteria", QStringLiteral("Stock Ageing Report"), parent) {
    stAgeing = new QTabWidget(this);
    stAgeing->setObjectName(QStringLiteral("stAgeing"));
    auto* productTab = new QWidget(stAgeing);
    std::tie(Frame1, optAll, optGroup, optProduct, txtProduct, cmdBrowse, bcGroup, lblProduct) =
        productChoice(productTab, "bcGroup", QStringLiteral("Select to view a product group wise report"), true)
            .pieces();
    auto* allTab = new QWidget(stAgeing);
    (new QVBoxLayout(allTab))
        ->addWidget(namedLabel(allTab, "lblAllProducts", QStringLiteral("<<Choose the periods for all Products>>")), 0,
                    Qt::AlignCenter);
    stAgeing->addTab(productTab, QStringLiteral("&Product"));
    stAgeing->addTab(new QWidget(stAgeing), QStringLiteral("&Group"));
    stAgeing->addTab(allTab, QStringLiteral("&All"));

    ncPeriodNos = wholeNumberBox(this, "ncPeriodNos", 1, QStringLiteral("4"), QStringLiteral("Enter number of periods"));
    const char* tips[6] = {"Enter first period", "Enter second period", "Enter third period",
                           "Enter fourth period", "Enter fifth period", "Enter sixth period"};
    const char* texts[6] = {"15", "30", "45", "60", "", ""};
    const char* captions[6] = {"First Period:", "Second Period:", "Third Period:",
                               "Fourth Period:", "Fifth Period:", "Sixth Period:"};
    auto* periods = new QGridLayout;
    periods->addWidget(namedLabel(this, "lblPeriodNos", QStringLiteral("No of Periods:")), 0, 0);
    periods->addWidget(ncPeriodNos, 0, 1);
    for (int i = 0; i < 6; ++i) {
        QLineEdit* box = wholeNumberBox(this, "ncPeriod", 3, QString::fromLatin1(texts[i]), QString::fromLatin1(tips[i]));
        box->setProperty("Index", i);
        ncPeriod << box;
        periods->addWidget(namedLabel(this, "lblPeriod", QString::fromLatin1(captions[i])), 1 + i % 3, 2 * (i / 3));
        periods->addWidget(box, 1 + i % 3, 2 * (i / 3) + 1);
    }
    cboPeriod = new QComboBox(this);
    cboPeriod->setObjectName(QStringLiteral("cboPeriod"));
    cboPeriod->setToolTip(QStringLiteral("Select period type"));
    cboPeriod->addItems({QStringLiteral("Days"), QStringLiteral("Week"), QStringLiteral("Month")});
    periods->addWidget(namedLabel(this, "lblUnit", QStringLiteral("All Periods are in:")), 4, 0);
    periods->addWidget(cboPeriod, 4, 1);
    chkGreater = namedCheck(this, "chkGreater", QStringLiteral("Show period greater than 60 days."),
                            QStringLiteral("Check this to view period greater than 60 days."));
    chkGreater->setChecked(true);
    periods->addWidget(chkGreater, 5, 0, 1, 4);
    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdclose = namedButton(this, "cmdclose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    stack({stAgeing, periods, rightButtonRow({cmdShow, cmdclose})});

    QList<QWidget*> order{stAgeing, optAll, optGroup, bcGroup, optProduct, txtProduct, cmdBrowse, ncPeriodNos};
    for (QLineEdit* b : ncPeriod) order << b;
    order << cboPeriod << chkGreater << cmdShow << cmdclose;
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    const auto list = [this] { browse(txtProduct); };
    keys->escPresses(cmdclose)
        .productBox(txtProduct, true, true)
        .enterFocus(cboPeriod, ncPeriodNos)
        .enterFocus(chkGreater, cmdShow)
        .f2Runs(optProduct, list)
        .enterTabs(txtProduct)
        .f2Runs(txtProduct, list)
        .enterRuns(bcGroup, [this] { cboPeriod->setFocus(); })
        .enterRuns(ncPeriodNos, [this] { periodCountLeft(true); })
        .enterRuns(stAgeing->tabBar(), [this] {
            if (stAgeing->currentIndex() == 0 && txtProduct->isEnabled()) txtProduct->setFocus();
        })
        .tabRuns(stAgeing->tabBar(), [this] {
            if (stAgeing->currentIndex() != 0 || !txtProduct->isEnabled()) return false;
            txtProduct->setFocus();
            return true;
        });
    for (int i = 0; i < 6; ++i) keys->enterRuns(ncPeriod[i], [this, i] { periodEnter(i); });

    for (QRadioButton* o : {optAll, optGroup, optProduct}) connect(o, &QRadioButton::clicked, this, [this] { options(); });
    connect(bcGroup, &BCombo::Validate, this, [this](bool&) {
        if (bcGroup->ListIndex() < 0) {
            const int i = bcGroup->ListTextIndex(bcGroup->Text().trimmed());
            if (i >= 0) bcGroup->setListIndex(i);
        }
    });
    connect(cboPeriod, &QComboBox::activated, this, [this](int i) {
        static const QRegularExpression upToNumber(QStringLiteral("^.*?\\d+ "));
        const QRegularExpressionMatch m = upToNumber.match(chkGreater->text());
        if (m.hasMatch()) chkGreater->setText(m.captured(0) + cboPeriod->itemText(i).toLower());
    });
    chkGreater->installEventFilter(this);
    ncPeriodNos->installEventFilter(this);
    for (QLineEdit* b : ncPeriod) b->installEventFilter(this);
    connect(stAgeing, &QTabWidget::currentChanged, this, [this](int tab) {
        setTabStop(txtProduct, tab == 0);
        bcGroup->setTabStop(tab == 1);
    });
    connect(cmdBrowse, &QPushButton::clicked, this, list);
    connect(cmdShow, &QPushButton::clicked, this, &frmStockAgeingCrieteria::cmdshow_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);

    optAll->setChecked(true);
    ncPeriod[4]->setEnabled(false);
    ncPeriod[5]->setEnabled(false);
    resize(560, 470);
}

void frmStockAgeingCrieteria::load() {
    sbCentreForm(this);
    attempt([&] {
        CriteriaControls::fillCodes(gConn, bcGroup, QStringLiteral("select GpCode,GpName from ProductGroup order by GpName"));
    });
    stAgeing->setCurrentIndex(0);
    cboPeriod->setCurrentIndex(0);
    txtProduct->clear();
}

bool frmStockAgeingCrieteria::eventFilter(QObject* watched, QEvent* event) {
    if (watched == chkGreater && event->type() == QEvent::Enter)
        chkGreater->setToolTip(QStringLiteral("Check this to enable/disable to ") + chkGreater->text().toLower());
    if (event->type() == QEvent::FocusOut) {
        if (watched == ncPeriodNos) periodCountLeft(false);
        else if (auto* box = qobject_cast<QLineEdit*>(watched); box && ncPeriod.contains(box)) rebuildCaption();
    }
    return StockReportWindow::eventFilter(watched, event);
}

void frmStockAgeingCrieteria::options() {
    const bool group = optGroup->isChecked(), product = optProduct->isChecked();
    txtProduct->setEnabled(product);
    cmdBrowse->setEnabled(product);
    if (!group) bcGroup->setListIndex(-1);
    bcGroup->setEnabled(group);
    if (group) bcGroup->setFocus();
    if (product) txtProduct->setFocus();
}

int frmStockAgeingCrieteria::periodCount() const { return wholeValue(ncPeriodNos); }

void frmStockAgeingCrieteria::sbEnablePeriods(int n) {
    // Each box set once: a box that stays enabled keeps the focus.
    n = std::min(n, 6);
    for (int i = 0; i < 6; ++i) {
        ncPeriod[i]->setEnabled(i < n);
        setTabStop(ncPeriod[i], i < n);
    }
    chkGreater->setEnabled(n >= 1);
    if (n >= 1) chkGreater->setText(QStringLiteral("Show period greater than ") + ncPeriod[n - 1]->text() + QStringLiteral(" days"));
    chkGreater->setChecked(true);
}

void frmStockAgeingCrieteria::periodCountLeft(bool enter) {
    if (periodCount() > 6) ncPeriodNos->setText(QStringLiteral("6"));
    sbEnablePeriods(periodCount());
    if (!enter) return;
    if (ncPeriod[0]->isEnabled()) ncPeriod[0]->setFocus();
    else if (cmdShow->isVisible() && cmdShow->isEnabled()) cmdShow->setFocus();
}

void frmStockAgeingCrieteria::rebuildCaption() {
    const int n = periodCount();
    if (n >= 1 && n <= 6)
        chkGreater->setText(QStringLiteral("Show period greater than ") + ncPeriod[n - 1]->text() + QStringLiteral(" days"));
}

void frmStockAgeingCrieteria::periodEnter(int i) {
    if (i < 5 && ncPeriod[i + 1]->isEnabled()) {
        ncPeriod[i + 1]->setFocus();
        return;
    }
    rebuildCaption();
    if (chkGreater->isEnabled()) chkGreater->setFocus();
}

void frmStockAgeingCrieteria::cmdshow_Click() {
    guarded(QLatin1Char('H'), [this] {
        if (stAgeing->currentIndex() == 0) {
            if (!optAll->isChecked() && !optGroup->isChecked() && !optProduct->isChecked())
                return refuse(QStringLiteral("Select an option"));
            if (optProduct->isChecked() && txtProduct->text().isEmpty())
                return refuse(QStringLiteral("Enter a product"), txtProduct);
            if (optGroup->isChecked() && bcGroup->ListIndex() < 0) return refuse(QStringLiteral("Enter a group"), bcGroup);
            Screen::setMousePointer(Screen::vbHourglass);
        }
        // More than six periods never reach here: leaving the box limits them.
        const int n = std::min(periodCount(), 6);
        if (n <= 0) return refuse(QStringLiteral("Invalid period entry."), ncPeriodNos);
        for (int i = 1; i < n; ++i)
            if (wholeValue(ncPeriod[i]) <= wholeValue(ncPeriod[i - 1])) return refuse(QStringLiteral("Invalid period entry."), ncPeriod[i - 1]);
        PeriodNos = n;
        ExtraField = chkGreater->isChecked() ? wholeValue(ncPeriod[n - 1]) : 0;
        if (cboPeriod->currentIndex() < 0) return refuse(QStringLiteral("Invalid period selection."));

        StockAgeingReport::Criteria c;
        c.periods.unit = StockAgeing::Unit(cboPeriod->currentIndex() + 1);
        c.periods.overAge = chkGreater->isChecked();
        for (int i = 0; i < n; ++i) {
            c.periods.bounds << wholeValue(ncPeriod[i]);
            c.periodTexts << ncPeriod[i]->text();
        }
        takeProducts(c, optProduct, optGroup, txtProduct, bcGroup);
        c.today = Clock::today();
        Screen::setMousePointer(Screen::vbHourglass);
        showReport([&](const ReportProgress::Tell& tell) { return StockAgeingReport::build(gConn, c, tell); });
    });
}
