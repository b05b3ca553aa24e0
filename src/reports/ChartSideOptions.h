#pragma once

#include "reports/ChartFigures.h"

#include <QObject>

#include <optional>

class QComboBox;
class QGroupBox;
class QRadioButton;
class QWidget;

// The six options of the side and view choice, as the charts name them: the
// side pair, then the sales views, then the purchase views (made by
// ChartSideOptions).
struct ChartSideButtons {
    QRadioButton* optSales;
    QRadioButton* optPurchase;
    QRadioButton* optSalesMonthly;
    QRadioButton* optSalesAnnualy;
    QRadioButton* optPchMonthly;
    QRadioButton* optPchAnnualy;
};

// The side and view options of the product and revenue charts: the side pair
// in "Frame1" (optSales, optPurchase), the sales views in "Frame3"
// (optSalesMonthly, optSalesAnnualy) and the purchase views in "Frame2"
// (optPchMonthly, optPchAnnualy), three pairs of which at most one option
// each is on. Choosing a side puts its annual view on; choosing a view puts
// its side on; either puts the other side's views off and enables the month
// list for a monthly view only. Then `chosen` tells the window, which resets
// its chart and builds.
class ChartSideOptions : public QObject, public ChartSideButtons {
    Q_OBJECT
public:
    // The captions: sales, purchase, then the four views.
    struct Captions {
        QString sales, purchase, salesMonthly, salesAnnual, purchaseMonthly, purchaseAnnual;
    };
    ChartSideOptions(QWidget* window, const Captions& captions, QComboBox* month);

    enum class View { None, Monthly, Annual };
    // The side on (purchase first, as the windows ask), none before a choice.
    std::optional<ChartFigures::Side> side() const;
    // The view on for that side.
    View view() const;
    // Applies an option's rule, as clicking it does, and tells `chosen`.
    void choose(QRadioButton* option);

    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QGroupBox* Frame3;

signals:
    void chosen();

private:
    QComboBox* month_;
};
