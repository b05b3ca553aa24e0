#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/RegisterRows.h"
#include "reports/ReportCaller.h"

#include <functional>
#include <optional>

// Inventory > Stock List (Ctrl+K): the stock as on today of all products, a
// product group or one product, of the manufacturers, the distributors, the
// shelves or one depot, per product or batch-wise (StockLists). Show reads
// the present choices, checks them and shows the one list they name in a new
// viewer; the viewer's Refresh runs Show again.
//
// The tab strip sstProduct keeps seven tabs: 0 "&Product", 1 "&Group", 2
// "&All", 3 "&Manufacturer", 4 "&Distributor", 5 "Shel&f" and 6 "D&epot".
// Tabs 1 and 2 are not shown (their choices stand on the Product tab; the
// menu command disables them), tab 3 only in companies that keep
// manufacturers and tab 6 only in those that keep depots.
//
// The stock lists (Inventory > Stock List, `reports/frmStockList`, Ctrl+K, and Inventory > Stock Level,
// `reports/frmStockReOrder`) read every stock through one grouped query, `StockRows`
// (`core/stock/StockRows.h`): the `Inventory` in-columns less the out-columns (`balanceTerm`) per product
// or per product and batch, up to an as-on date, at one depot or all, with a sign condition on each group,
// the product's group, shelf, manufacturer and limits and, per batch, its `ProductBatch` expiry and
// status, and per product the stock of its near-expiry batches; products are joined by code, so two of one
// name keep their rows, and only products (batches) with movements are read.
class frmStockList : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    enum Tab { ProductTab = 0, GroupTab = 1, AllTab = 2, ManufacturerTab = 3, DistributorTab = 4, ShelfTab = 5, DepotTab = 6 };

    explicit frmStockList(QWidget* parent = nullptr);

    void cmdshow_Click() override;

    // The list builders Show calls (each reads the window's controls).
    void allProductStock();
    void ProductStock();
    void productGroupStock();
    void sbStockDepot();
    void sbStockShelf();
    void sbStockAllManu();
    void sbStockSingleMan();
    void sbStockAllDist();
    void sbStockSingleDist();

    QTabWidget* sstProduct;
    QRadioButton* optAll;
    QRadioButton* optGroup;
    QRadioButton* optProduct;
    QLineEdit* txtProduct;
    QPushButton* cmdBrowse;
    BCombo* bnPGroup;
    QRadioButton* optSingleManu;
    QRadioButton* optAllManu;
    BCombo* bcManufacturer;
    QRadioButton* optSingleDistrib;
    QRadioButton* optAllDist;
    BCombo* bcDistributor;
    QRadioButton* optAllShelfs;
    QRadioButton* optSingleShelf;
    BCombo* BCshelf;
    QLabel* lblDepot;
    BCombo* bnPDepot;
    QCheckBox* chkBatchwise;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadLists();
    void productOption();
    void sbClearTabStops();
    void tabChosen();
    void message(const QString& text, const QString& title = QString());
    // Builds the list and shows it; a list answering none shows `nothing` and
    // puts the focus on `focus` (when given). A failure is shown with the icon
    // given, and no viewer opens.
    void showList(const std::function<std::optional<RegisterReport>()>& build, const QString& nothing,
                  const QString& nothingTitle, QWidget* focus, bool critical);
    bool batchwise() const;
};
