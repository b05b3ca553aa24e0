#pragma once

#include "shell/LineTaxDetails.h"

#include <QPointer>
#include <QWidget>

class FlexGrid;
class QLabel;
class QPushButton;

// The sales details window ("Sales Details"): the lines of the voucher open in
// a voucher window, one grid row per product line with its taxes, and the
// running totals under the grid. The voucher print creates one hidden and reads
// its grid "flxdet" by column heading; "Get Details" shows the one shared
// instance.
//
// The calling window (frminv) is read by control name: its grid "flxProd", its
// date "dtpDate", and for a saved voucher "billno" and "vDate".
//
// The details of a sales, purchase or point-of-sale voucher's lines (taxes, expiry, manufacturer, gross
// amount, PTS) come from a details window (`frmGetdetails`, by name through
// `ShellHooks::newWindowInstance`) of the print's own, loaded from the voucher window being printed
// (`FrmDesigner::detailsOf`); the one a caller hands over is not read, so no Get Details window left open
// over another voucher, nor one never loaded, reaches a print. An older form's stand-in is read as it is.
// Tests print stand-in windows that carry those names.
class frmGetdetails : public QWidget {
    Q_OBJECT
    // The calling window, for the areas that reach this window by name.
    Q_PROPERTY(QObject* frminv READ frminvObject WRITE setFrminvObject)
public:
    explicit frmGetdetails(QWidget* parent = nullptr);

    // The heading row of the details grid.
    static const QString kFormat;

    // The calling voucher window; set before the window loads.
    QPointer<QWidget> frminv;
    QObject* frminvObject() const { return frminv.data(); }
    void setFrminvObject(QObject* window) { frminv = qobject_cast<QWidget*>(window); }

    // Loads the window (once; showing it loads it too): caption, columns and the
    // lines of the calling window. cmdrefresh runs it again.
    Q_INVOKABLE void Form_Load();
    bool isLoaded() const { return loaded_; }

    // The taxmaster name of a tax code, "" when there is none. Throws DbException.
    QString GetTaxName(int code);
    // Fills one row from the calling grid's line of that row.
    void LoadDet(const QString& productCode, int row);
    void LoadDetMedicine(const QString& productCode, int row);
    // Fills the grid from the saved voucher that the calling window names
    // (billno, vDate) instead of from its entry grid.
    void LoadRecord();

    const DetailTotals& totals() const { return totals_; }
    FlexGrid* grid() const { return flxdet; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void loadLines();
    void loadLine(const QString& productCode, int row, bool medicine);
    void applyLine(int row, const LineDetails& line);
    void showTotals();
    void showTaxColumns();
    void showCommonColumns();
    // The cess column and its total, shown or hidden.
    void showCessColumn(bool shown);
    QLabel* valueLabel(int tax) const;
    QLabel* captionLabel(int tax) const;
    FlexGrid* callingGrid() const;
    QDate voucherDate() const;

    FlexGrid* flxdet = nullptr;
    QLabel* lblQty = nullptr;
    QLabel* lblTax1 = nullptr;
    QLabel* lblTax2 = nullptr;
    QLabel* lblTax3 = nullptr;
    QLabel* lblVat = nullptr;
    QLabel* lblCess = nullptr;
    QLabel* lbldisc = nullptr;
    QLabel* lblamtcaption = nullptr;
    QLabel* lbltax1caption = nullptr;
    QLabel* lbltax2caption = nullptr;
    QLabel* lbltax3caption = nullptr;
    QLabel* lblvatcaption = nullptr;
    QLabel* lblCessCaption = nullptr;
    QLabel* lblDiscountcaption = nullptr;
    QPushButton* cmdrefresh = nullptr;
    QPushButton* cmdclose = nullptr;

    DetailSettings settings_;
    DetailTotals totals_;
    qint16 purchaseSide_ = 0;
    bool loaded_ = false;
};
