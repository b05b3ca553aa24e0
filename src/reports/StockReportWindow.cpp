#include "reports/StockReportWindow.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "platform/BCombo.h"
#include "platform/Screen.h"
#include "reports/CriteriaControls.h"
#include "reports/ReportRun.h"
#include "reports/StockReportKeys.h"
#include "reports/StockReportRows.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

StockReportWindow::StockReportWindow(const char* name, const QString& caption, QWidget* parent)
    : CriteriaWindow(name, caption, parent), keys(new StockReportKeys(this)) {}

void StockReportWindow::refuse(const QString& text, QWidget* focus) {
    message(text);
    if (focus && focus->isVisible() && focus->isEnabled()) focus->setFocus(Qt::OtherFocusReason);
}

void StockReportWindow::guarded(QChar right, const std::function<void()>& build) {
    if (!holdsButton(right)) return;
    attempt([&] { build(); });
    Screen::setMousePointer(Screen::vbDefault);
}

void StockReportWindow::showReport(const std::function<StockReport()>& build) {
    showReport([&](const ReportProgress::Tell&) { return build(); });
}

void StockReportWindow::showReport(const std::function<StockReport(const ReportProgress::Tell&)>& build) {
    QString nothing;
    runReport(
        this,
        [&](const ReportProgress::Tell& tell) -> std::optional<RegisterReport> {
            StockReport r = build(tell);
            if (!r.message.isEmpty()) {
                nothing = r.message;
                return std::nullopt;
            }
            return RegisterReport{std::move(r.layout), std::move(r.rows)};
        },
        [&] { message(nothing); });
}

void StockReportWindow::takeProducts(ChosenProducts& c, const QAbstractButton* product, const QAbstractButton* group,
                                     const QLineEdit* box, const BCombo* groups) {
    c.scope = product->isChecked() ? ProductScope::Product
              : group->isChecked() ? ProductScope::Group
                                   : ProductScope::All;
    c.productName = box->text();
    if (c.scope == ProductScope::Product) c.filters.product = CriteriaControls::productCode(gConn, c.productName);
    if (c.scope == ProductScope::Group) c.filters.productGroup = groups->ItemText(groups->ListIndex());
    c.groupName = groups->Text();
}

void StockReportWindow::browse(QLineEdit* productBox) {
    CriteriaControls::browseProduct(productBox);
}

void StockReportWindow::setTabStop(QWidget* control, bool on) {
    control->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

StockReportWindow::ProductChoice StockReportWindow::productChoice(QWidget* tab, const char* groupList,
                                                                  const QString& groupTip, bool withAll) {
    auto* frame = new QGroupBox(tab);
    frame->setObjectName(QStringLiteral("Frame1"));
    ProductChoice c{productOptions(frame, groupList, groupTip, withAll), frame};
    if (withAll) {
        c.label = namedLabel(frame, "lblProduct", QString());
        c.grid->addWidget(c.label, 3, 1, 1, 2);
    }
    (new QVBoxLayout(tab))->addWidget(c.frame);
    c.box->setEnabled(false);
    c.browse->setEnabled(false);
    c.groups->setEnabled(false);
    return c;
}
