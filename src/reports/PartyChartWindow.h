#pragma once

#include "reports/ChartWindow.h"

class Pickgrid;

// The party payment and expenditure charts (frmCrDrChart, frmSuppliersChart):
// for the ticked parties, by name, each one's sales debits or purchase
// credits over a calendar month or the financial period, one column each.
// Every tick or month picked builds at once; a type button only draws the
// chart again. The set-up is the window's Tag (the period's or the month's
// code); setUp does what an opener does.
class PartyChartWindow : public ChartWindow {
    Q_OBJECT
    Q_PROPERTY(bool blnAnnual MEMBER blnAnnual)
public:
    // What the two windows say and sum differently.
    struct Kind {
        const char* name;
        QString designCaption;
        QString caption;  // the openers'
        QString periodTag, monthTag;
        qint16 head;
        QString firstHeading, periodHeading, monthHeading;
        ChartFigures::LedgerSide side;
        QString categoryTitle, designValueTitle, valueTitle;
        QString monthTip;
    };

    // Set by the openers; the Tag decides.
    bool blnAnnual = false;

    // The period or the month set-up, as an opener makes it (loading the window first).
    void setUp(bool annual);
    // The codes of the ticked parties, in list order; one empty code for none.
    QStringList GivePartyList() const;

    QLabel* lblParty;
    Pickgrid* cmbParty;
    QLabel* lblChoice;
    QComboBox* cboProduct;

    void sbPartyChart();
    void sbResetChart();

protected:
    PartyChartWindow(const Kind& kind, QWidget* parent);
    void load() override;
    void printChart() override;
    bool event(QEvent* e) override;

private:
    Kind kind_;
    bool activated_ = false;
};
