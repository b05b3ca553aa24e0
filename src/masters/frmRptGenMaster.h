#pragma once

#include "core/ui/ControlTypes.h"
#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

// "Master General": the list of one reference master in the report viewer,
// the kind told by MasterType ("MAN", "DIS", "DOC", "SHE", "DEP", "ARE",
// "GEN"), every record (All) or those whose name begins with the typed text
// (Like). One window design for the seven Reports > Master commands; the
// viewer's Refresh builds the report again from the window's criteria. Show
// needs the Show right of the menu the window acts under.
class frmRptGenMaster : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
    Q_PROPERTY(QString MasterType READ masterType WRITE setMasterType)
public:
    explicit frmRptGenMaster(QWidget* parent = nullptr);

    QString masterType() const { return masterType_; }
    // Sets the kind and the tool tips that go with it.
    void setMasterType(const QString& type);

    void cmdOk_Click();
    void cmdshow_Click() override { cmdOk_Click(); }
    void cmdclose_Click();

protected:
    void changeEvent(QEvent* event) override;
    void load() override;
    void showEvent(QShowEvent* event) override;

private:
    void setTips();

    QRadioButton* optAll;
    QRadioButton* optLike;
    QLineEdit* txtCriteria;
    QPushButton* cmdOk;
    QPushButton* cmdclose;
    QString masterType_;
};
