#include "reports/frmStockReOrder.h"

#include "core/db/Connection.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "platform/BCombo.h"
#include "platform/Clock.h"
#include "platform/MsgBox.h"
#include "reports/CriteriaControls.h"
#include "reports/ReportRun.h"
#include "reports/StockLevelLists.h"
#include "reports/StockLists.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>


frmStockReOrder::frmStockReOrder(QWidget* parent)
    // The menu command sets the caption "Stock Level" once the window is in front.
    : CriteriaWindow("frmStockReOrder", QStringLiteral("Stock Below Minimum Level Report"), parent) {
    fraKind = new QGroupBox(this);
    fraKind->setObjectName(QStringLiteral("fraKind"));
    optBelowMin = namedOption(fraKind, "optBelowMin", QStringLiteral("Below Min"), QString());
    optNegativeStock = namedOption(fraKind, "optNegativeStock", QStringLiteral("Negative Stock"), QString());
    optAboveMax = namedOption(fraKind, "optAboveMax", QStringLiteral("Above Max"), QString());
    optReOrderDetails = namedOption(fraKind, "optReOrderDetails", QStringLiteral("ReOrder Details"), QString());
    rowsGrid(fraKind, {{optBelowMin, optNegativeStock}, {optAboveMax, optReOrderDetails}});

    fraScope = new QGroupBox(this);
    fraScope->setObjectName(QStringLiteral("fraScope"));
    const ProductOptions scope =
        productOptions(fraScope, "bnPGroup", QStringLiteral("Select to view a product group wise report"), true, true);
    std::tie(optAll, optGroup, optProduct, txtProduct, cmdBrowse, bnPGroup) = scope.pieces();
    cmdBrowse->setFocusPolicy(Qt::NoFocus);

    chkBatchwise = namedCheck(this, "chkBatchwise", QStringLiteral("Show batch wise stock"),
                              QStringLiteral("Check this to view batch wise report"));
    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkBatchwise);
    buttons->addStretch();
    buttons->addWidget(cmdShow);
    buttons->addWidget(cmdClose);
    stack({fraKind, fraScope, buttons});

    tabChain({optBelowMin, optNegativeStock, optAboveMax, optReOrderDetails, optAll, optProduct, txtProduct, optGroup,
              bnPGroup, chkBatchwise, cmdShow, cmdClose});

    whenChosen({optAll, optGroup, optProduct}, [this] { scopeChosen(); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { CriteriaControls::browseProduct(txtProduct); });
    connect(cmdShow, &QPushButton::clicked, this, &frmStockReOrder::cmdshow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    optAll->setChecked(true);
    scopeChosen();
    chkBatchwise->setChecked(true);
    watchKeys(cmdClose);
}

void frmStockReOrder::load() {
    const auto fill = [&] {
        CriteriaControls::fillCodes(gConn, bnPGroup, QStringLiteral("SELECT gpcode, gpname FROM productgroup"));
    };
    attempt(fill, MsgBox::Critical);
}

void frmStockReOrder::scopeChosen() {
    const bool product = optProduct->isChecked();
    if (!product) txtProduct->clear();
    txtProduct->setEnabled(product);
    cmdBrowse->setEnabled(product);
    bnPGroup->setEnabled(optGroup->isChecked());
    if (!optGroup->isChecked()) bnPGroup->setListIndex(-1);
    CriteriaControls::syncPickTabStops(this);
}

bool frmStockReOrder::eventFilter(QObject* watched, QEvent* event) {
    QKeyEvent* k = CriteriaControls::ownKeyPress(this, txtProduct, watched, event);
    if (!k) return QWidget::eventFilter(watched, event);
    auto* w = static_cast<QWidget*>(watched);
    if (k->key() == Qt::Key_Escape) {
        close();
        if (QWidget* main = WindowRegistry::mainWindow()) main->setFocus();
        return true;
    }
    if (k->key() == Qt::Key_F2 && (w == txtProduct || w == optProduct) && cmdBrowse->isEnabled()) {
        CriteriaControls::browseProduct(txtProduct);
        return true;
    }
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && w == chkBatchwise) {
        cmdShow->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (CriteriaControls::criteriaKey(w, k, nullptr, false)) return true;
    return QWidget::eventFilter(watched, event);
}

void frmStockReOrder::cmdshow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    const bool kindChosen = optBelowMin->isChecked() || optNegativeStock->isChecked() || optAboveMax->isChecked() ||
                            optReOrderDetails->isChecked();
    if (!kindChosen || (!optAll->isChecked() && !optProduct->isChecked() && !optGroup->isChecked())) {
        message(QStringLiteral("Select an option"));
        return;
    }
    if (!productChosen(optProduct, txtProduct, optGroup, bnPGroup)) return;
    const QString typed = txtProduct->text();
    const QString groupName = bnPGroup->Text();
    const int groupIndex = bnPGroup->ListTextIndex(groupName);
    const QString groupCode = groupIndex >= 0 ? bnPGroup->ItemText(groupIndex) : QString();
    const bool product = optProduct->isChecked(), group = optGroup->isChecked();
    // A failure leaves no viewer; the negative stock lists tell how far they
    // have come in their viewer while they are built.
    runReport(
        this,
        [&](const ReportProgress::Tell& tell) -> std::optional<RegisterReport> {
            const QString productCode = product ? CriteriaControls::productCode(gConn, typed) : QString();
            if (optNegativeStock->isChecked()) {
                const StockLists::Options o = StockLists::currentOptions(chkBatchwise->isChecked(), true);
                if (product) return StockLists::oneProduct(gConn, o, productCode, typed, tell);
                if (group) return StockLists::productGroup(gConn, o, groupCode, groupName, tell);
                return StockLists::allProducts(gConn, o, tell);
            }
            StockLevelLists::Choice c;
            c.kind = optBelowMin->isChecked()   ? StockLevelLists::Kind::BelowMinimum
                     : optAboveMax->isChecked() ? StockLevelLists::Kind::Overflow
                                                : StockLevelLists::Kind::Reorder;
            c.scope = product ? StockLevelLists::Scope::OneProduct
                      : group ? StockLevelLists::Scope::Group
                              : StockLevelLists::Scope::All;
            c.code = product ? productCode : groupCode;
            c.shown = product ? typed : groupName;
            c.today = Clock::today();
            return StockLevelLists::build(gConn, c);
        },
        [this] {
            // Only the negative stock of all products answers none: no product has moved at all.
            MsgBox::show(QStringLiteral("No record found"), MsgBox::OkOnly | MsgBox::Information, fnAppTitle(), this);
        });
}
