#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;

// "Database Maintenance Wizard": three pages (a warning with the backup
// offer, the services to run, their execution). Its one service is the stock
// corrector (StockCorrector). The start needs the right of the wizard's menu
// when it runs; a failing service is reported and stops the run. The window
// does not close while a run goes on.
class frmDbMaintenance : public QWidget {
    Q_OBJECT
public:
    // The menu item's id, whose right the start needs.
    static constexpr int kMenuId = 205;

    explicit frmDbMaintenance(QWidget* parent = nullptr);

    // Fills the window's service list in the order of the services table.
    static void LoadPatch(frmDbMaintenance* window);
    // Runs the marked services of the window, in list order. False when one failed.
    static bool sbRunServices(frmDbMaintenance* window);

    void cmdNext_Click();
    void cmdSelectAll_Click(int index);
    void cmdCancel_Click();
    void cmdfinish_Click();

    bool running() const { return blnRunning; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void switchTabs(bool warning, bool services, bool execution);
    int marked() const;

    QTabWidget* stMain;
    QCheckBox* chkBkp;
    QPushButton* cmdNext;
    QPushButton* cmdCancel;
    QListWidget* lstPatch;
    QPushButton* cmdSelectAll[2];
    QProgressBar* pb;
    QLabel* lblRunning1;
    QLabel* lblRunning2;
    QLabel* lblPatchRunning;
    QLabel* lblPatchNo;
    QPushButton* cmdfinish;
    bool blnRunning = false;
};
