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
//
// The report window implements `ReportCaller` (`reports/ReportCaller.h`) so the viewer's Refresh runs its
// `cmdshow_Click()` again. It opens the viewer as the window it is (`CreateReport(this, …)`), so the
// viewer acts under its menu id and its Print, Export and E-mail need that menu's Print right; the layout
// wizard's saves (Next from the columns, Finish, Restore Defaults) need its Save right.
class ReportCaller {
public:
    virtual ~ReportCaller() = default;
    virtual void cmdshow_Click() = 0;
};
