#include "reports/frmRptBatch.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/Clock.h"
#include "reports/CriteriaControls.h"
#include "reports/ProductListings.h"
#include "reports/StockReportKeys.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A frame of options side by side, the first chosen.
QGroupBox* optionRow(QWidget* parent, const char* name, const QString& caption,
                     std::initializer_list<OptionRow> options) {
    QGroupBox* f = namedFrame(parent, name, caption);
    namedOptions(f, options);
    auto* l = new QHBoxLayout(f);
    auto* group = new QButtonGroup(f);
    for (const OptionRow& o : options) {
        l->addWidget(o.into);
        group->addButton(o.into);
    }
    l->addStretch();
    options.begin()->into->setChecked(true);
    return f;
}

}  // namespace

frmRptBatch::frmRptBatch(QWidget* parent) : StockReportWindow("frmRptBatch", QStringLiteral("Batch"), parent) {
    Frame2 = namedFrame(this, "Frame2", QStringLiteral("Batches "));
    optBatchAll = namedOption(Frame2, "optBatchAll", QStringLiteral("All Batches"),
                              QStringLiteral("Select to view all batches report"));
    optBatchProd = namedOption(Frame2, "optBatchProd", QStringLiteral("Batches of Product"),
                               QStringLiteral("Select to view batches of single product report"));
    txtProduct = namedLineEdit(Frame2, "txtProduct", 100, QStringLiteral("Select a product (F2)"));
    cmdBrowse = namedButton(Frame2, "cmdBrowse", QStringLiteral("F2"), QString());
    cmdBrowse->setFont(QFont(QStringLiteral("Arial")));
    optBatchGrp = namedOption(Frame2, "optBatchGrp", QStringLiteral("Batches of Group"),
                              QStringLiteral("Select to view batches of a product group report"));
    BCpgroup = namedPickList(Frame2, "BCpgroup", QStringLiteral("Select a product group"));
    auto* batches = new QGridLayout(Frame2);
    batches->addWidget(optBatchAll, 0, 0);
    batches->addWidget(optBatchProd, 1, 0);
    batches->addWidget(txtProduct, 1, 1);
    batches->addWidget(cmdBrowse, 1, 2);
    batches->addWidget(optBatchGrp, 2, 0);
    batches->addWidget(BCpgroup, 2, 1, 1, 2);
    batches->setColumnStretch(1, 1);
    optBatchAll->setChecked(true);

    Frame1 = optionRow(
        this, "Frame1", QStringLiteral("Expiry Date"),
        {{optAll, "optAll", "All", "Select to view all expired and not expired batch report"},
         {optExpired, "optExpired", "Expired", "Select to view expired batch report"},
         {optNotExpired, "optNotExpired", "Not Expired", "Select to view not expired batch report"}});
    Frame3 =
        optionRow(this, "Frame3", QStringLiteral("Status "),
                  {{optAll1, "optAll1", "All", "Select to view all banned and not banned batch report"},
                   {optBanned, "optBanned", "Banned", "Select to view banned batch report"},
                   {optNotBanned, "optNotBanned", "Existing", "Select to view not banned batch report"}});
    Frame4 =
        optionRow(this, "Frame4", QString(),
                  {{optAll2, "optAll2", "All", "Select to view all exists and not exists batch report"},
                   {optExists, "optExists", "Exists", "Select to view exists batch report"},
                   {optNotExists, "optNotExists", "Not Exists", "Select to view not exists batch report"}});

    cmdOk = namedButton(this, "cmdOk", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdclose = namedButton(this, "cmdclose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    stack({Frame2, Frame1, Frame3, Frame4, rightButtonRow({cmdOk, cmdclose})});

    tabChain({optBatchAll, optBatchProd, txtProduct, cmdBrowse, optBatchGrp, BCpgroup, optAll, optExpired,
              optNotExpired, optAll1, optBanned, optNotBanned, optAll2, optExists, optNotExists, cmdOk, cmdclose});

    keys->escPresses(cmdclose).enterTabs(BCpgroup);
    for (QRadioButton* o : {optBatchAll, optBatchGrp, optAll, optExpired, optNotExpired, optAll1, optBanned,
                            optNotBanned, optAll2, optExists, optNotExists})
        keys->enterTabs(o);
    for (QWidget* w : {static_cast<QWidget*>(optBatchProd), static_cast<QWidget*>(txtProduct)})
        keys->enterTabs(w).f2Runs(w, [this] { browse(txtProduct); });

    for (QRadioButton* o : {optBatchAll, optBatchProd, optBatchGrp})
        connect(o, &QRadioButton::clicked, this, [this] { batchChoice(); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { browse(txtProduct); });
    connect(cmdOk, &QPushButton::clicked, this, &frmRptBatch::cmdOk_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);

    txtProduct->setEnabled(false);
    cmdBrowse->setEnabled(false);
    BCpgroup->setEnabled(false);
    BCpgroup->setTabStop(false);
    resize(560, 400);
}

void frmRptBatch::load() {
    sbCentreForm(this);
    attempt([&] {
        CriteriaControls::fillCodes(gConn, BCpgroup, QStringLiteral("select gpcode,gpname from productgroup order by gpname"));
    });
}

void frmRptBatch::batchChoice() {
    const bool product = optBatchProd->isChecked(), group = optBatchGrp->isChecked();
    txtProduct->setEnabled(product);
    cmdBrowse->setEnabled(product);
    BCpgroup->setEnabled(group);
    BCpgroup->setTabStop(group);
    if (group) txtProduct->clear();
    if (product) BCpgroup->setListIndex(-1);
}

void frmRptBatch::cmdshow_Click() { cmdOk_Click(); }

void frmRptBatch::cmdOk_Click() {
    guarded(QLatin1Char('H'), [this] {
        if (optBatchProd->isChecked() && txtProduct->text().trimmed().isEmpty()) return refuse(QStringLiteral("Select a product"));
        if (optBatchGrp->isChecked() && BCpgroup->ListIndex() < 0) return refuse(QStringLiteral("Select a group"));
        BatchDetails::Criteria c;
        if (optBatchProd->isChecked()) c.filters.productName = txtProduct->text();
        if (optBatchGrp->isChecked()) c.filters.productGroup = BCpgroup->ItemText(BCpgroup->ListIndex());
        c.expiry = optExpired->isChecked()      ? BatchDetails::Expiry::Expired
                   : optNotExpired->isChecked() ? BatchDetails::Expiry::NotExpired
                                                : BatchDetails::Expiry::All;
        c.status = optBanned->isChecked()      ? BatchDetails::Status::Banned
                   : optNotBanned->isChecked() ? BatchDetails::Status::Existing
                                               : BatchDetails::Status::All;
        c.presence = optExists->isChecked()      ? BatchDetails::Status::Existing
                     : optNotExists->isChecked() ? BatchDetails::Status::Banned
                                                 : BatchDetails::Status::All;
        c.today = Clock::today();
        showReport([&] { return BatchDetails::build(gConn, c); });
    });
}
