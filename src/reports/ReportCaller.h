#pragma once

// Implemented by every window that builds reports in the report window
// FrmReport. The report window's Refresh (button or F5) calls cmdshow_Click of
// the window that created it, which builds the report afresh in a new report
// window; the old one then closes.
//
//   class frmRptSales : public QWidget, public ReportCaller {
//       void cmdshow_Click() override;   // builds the report
//   };
//   FrmReport::CreateReport(this, 0);
class ReportCaller {
public:
    virtual ~ReportCaller() = default;
    virtual void cmdshow_Click() = 0;
};
