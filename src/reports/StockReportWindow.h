#pragma once

#include "reports/ReportProgress.h"

#include "reports/CriteriaWindow.h"

#include <QString>

#include <functional>
#include <tuple>

class StockReportKeys;
struct ChosenProducts;
struct StockReport;

// What the stock report windows share beyond the criteria frame (name,
// caption, the load that runs once, messages titled with the caption): the
// key filter configured per control, the product box's pick list, and a Show
// that checks its right when it runs and shows a failure with its description,
// opening no viewer for a report that failed.
//
// The stock reports (Inventory > Stock Valuation, Product Expiry Report, Stock Ageing, Medicine Location,
// Product/Distributor Report, Fast and Slow Moving Item; Reports > Master > Products and Batch; Graphs >
// Inventory Analysis) are nine windows on `reports/StockReportWindow` (the load that runs once, messages
// titled with the caption, Show checking its right and running its report through `runReport`: a failure
// shown with `errorText`, no viewer for a report that failed or found nothing to say) with their keys in
// one filter configured per control, `reports/StockReportKeys` (Enter moving on, once or twice, or to a
// named control, or running an action; F2; the product box in capitals with a typed code turned into the
// name on leaving; Esc pressing the Close button or closing; the product master's keys through
// `sbKeyNavigate`).
class StockReportWindow : public CriteriaWindow {
    Q_OBJECT
public:
    StockReportWindow(const char* name, const QString& caption, QWidget* parent);

protected:
    // A check that failed: its message, then the focus on the control at fault
    // when it can take it.
    void refuse(const QString& text, QWidget* focus = nullptr);
    // Runs `build` when the window holds its button right `right` ('H' Show,
    // 'P' Print); a failure shows its description.
    void guarded(QChar right, const std::function<void()>& build);
    // The report `build` makes in a new viewer opened by this window, or its
    // message; a failure is shown and leaves no viewer (runReport).
    void showReport(const std::function<StockReport()>& build);
    // The same for a report that tells how far it has come: its viewer opens
    // at the first text and shows each in its loading label.
    void showReport(const std::function<StockReport(const ReportProgress::Tell&)>& build);
    // F2 and the Browse button: the product list at the box, the name picked
    // into it, also while the box is disabled (the medicine location's F2 in
    // the group list picks a product that choosing "Select Product" keeps).
    static void browse(QLineEdit* productBox);
    // A control in the tab order or out of it (still reached by a click).
    static void setTabStop(QWidget* control, bool on);

    // The product tab's frame "Frame1": the options "All" (when asked for),
    // "Select Group" with the group list and "Select Product" with the product
    // box, its Browse button and the label under it, the box, button and list
    // disabled.
    struct ProductChoice : ProductOptions {
        QGroupBox* frame = nullptr;
        QLabel* label = nullptr;
        // The pieces in that order, for std::tie into the window's members.
        auto pieces() const { return std::tuple(frame, all, group, product, box, browse, groups, label); }
    };
    static ProductChoice productChoice(QWidget* tab, const char* groupList, const QString& groupTip, bool withAll);
    // The choice of those options into `c`: its scope, the typed product (its
    // code looked up when one product is chosen) or the chosen group's code,
    // and the product box's and group list's texts for the titles.
    static void takeProducts(ChosenProducts& c, const QAbstractButton* product, const QAbstractButton* group,
                             const QLineEdit* box, const BCombo* groups);

    StockReportKeys* keys;
};
