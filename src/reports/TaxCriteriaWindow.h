#pragma once

#include "core/numbers/Money.h"
#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"
#include "reports/TaxRegisters.h"

#include <QList>

#include <optional>

class DatePicker;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// What the tax and discount report window (frmRptTaxDateEntry) and the CESS
// report window (frmRptCESS) share: the period (From, To) and the month over
// it, the kind of register (General or Billwise with its Input and Output
// registers), Collected and Paid, Summary and Detail, the basis frame, Show
// and Close; the option reactions, the keys, the criteria they make and how a
// report reaches the viewer. Each window adds its basis options, its mode's
// layout and its dispatcher.
//
// The mode (intRptDiscStatus) is set by the menu command before the window
// loads (Form_Load reads it); Show checks the Show right of the menu item the
// window acts under when it runs.
class TaxCriteriaWindow : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
    Q_PROPERTY(int intRptDiscStatus READ mode WRITE setMode)
public:
    ~TaxCriteriaWindow() override;

    void cmdshow_Click() override;
    int mode() const { return intRptDiscStatus; }
    void setMode(int m) { intRptDiscStatus = qint16(m); }

    // The net of a purchase invoice's add and less lines, those on `ledger`
    // left out (PurchaseAdjustments::PurAdjAmt). Failures reach the caller.
    Money PurAdjAmt(qint32 vno, const QString& ledger);

    // The criteria the controls hold now (the period, month, basis, options).
    TaxReportCriteria criteria() const;
    // The report the last Show handed to the viewer (none after a refusal or a failure).
    const std::optional<RegisterReport>& lastReport() const { return lastReport_; }

    qint16 intRptDiscStatus = 0;

    QGroupBox* frameFrom;
    DatePicker* dtpFrom;
    DatePicker* dtpTo;
    QGroupBox* fraConsolidated;
    DatePicker* dtpMonth;
    QRadioButton* OptGeneral;
    QGroupBox* Frame4;
    QCheckBox* ChkCollected;
    QCheckBox* ChkPaid;
    QFrame* Line1;
    QFrame* Line2;
    QRadioButton* optSum;
    QRadioButton* optDet;
    QCheckBox* chkConsolidated = nullptr;  // the VAT window's alone
    QRadioButton* OptBillwise;
    QGroupBox* Frame1;
    QRadioButton* optPReg;
    QRadioButton* OptSReg;
    QGroupBox* frafilt;
    QRadioButton* optother;
    QPushButton* cmdCancel;

protected:
    // The window's name and caption, the basis frame's caption, the billwise
    // option's caption, and whether it has the Consolidated box.
    TaxCriteriaWindow(const char* name, const QString& caption, const QString& basisCaption,
                      const QString& billwiseCaption, bool consolidated, QWidget* parent);

    // A basis option of the frame, after "ALL"; `code` the productslab code it chooses.
    QRadioButton* addBasisOption(const char* name, const QString& text, qint16 code);
    // Whether the basis is the VAT basis (VatOn) or the cess basis (CessOn).
    virtual ReportFilters::BasisColumn basisColumn() const = 0;
    // The mode's layout, run once by the load.
    virtual void setModeLayout() = 0;
    // The report of the options, after the right was checked; failures reach
    // cmdshow_Click, which shows them.
    virtual void dispatch() = 0;

    // The dates of the period in order: else the message (titled with the
    // caption) and false.
    bool periodInOrder();
    // Collected or Paid ticked: else "Select Collected Or Paid" and false.
    bool sideChosen();
    // Hands a report to a new viewer opened as this window.
    void present(const RegisterReport& report);
    // The bill-wise allocation of the register the options choose.
    void billwise(const TaxReportCriteria& c);
    void message(const QString& text, const QString& title = QString(), int icon = 0);

    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void summaryChosen();
    void detailChosen();
    void consolidatedChanged();
    void billwiseChosen();
    void generalChosen();

private:
    struct BasisOption {
        QRadioButton* option;
        qint16 code;
    };
    QList<BasisOption> basisOptions_;
    QButtonGroup* registerKind_;
    std::optional<RegisterReport> lastReport_;
};
