#pragma once

#include "core/db/Connection.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class clsupgrad;

// "Open Company": the modal dialog in which the user picks the company database
// to open. Lists the company databases of the current server (gServerName),
// shows the name and period of the entry under the cursor, can store the server
// as the default in the ini file, upgrades the chosen database (after the
// template) and adds the newer menu rows to it. It opens nothing itself: Open
// puts the chosen name into strSelectedComp and hides the window; Cancel (or
// Esc) hides it with strSelectedComp empty. A company whose upgrade fails is not
// handed back: the window stays up.
class frmOpenCompany : public QWidget {
    Q_OBJECT
public:
    explicit frmOpenCompany(QWidget* parent = nullptr);
    ~frmOpenCompany() override;

    QString strSelectedComp;

    void CmdOpen_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    clsupgrad& upgrader();
    void sbListCompanies();
    bool ChkStartupCompany();
    void preselect();
    void showDetails();
    void txtServer_Enter();
    QString selectedEntry() const;
    void openServer();
    void reportListFailure(const DbException& e);

    QFrame* Frame1;
    QFrame* Frame2;
    QLabel* lblServer;
    QLineEdit* txtServer;
    QCheckBox* chkDefault;
    QLabel* lblDefault;
    QLabel* lblSelect;
    QListWidget* lstCompanies;
    QLabel* Label1;
    QLabel* lblCompanyName;
    QLabel* lblPeriod;
    QFrame* fraupgrd;
    QLabel* lblupgrad;
    QPushButton* CmdOpen;
    QPushButton* cmdCancel;

    Connection server_;
    std::unique_ptr<clsupgrad> upgrader_;
    bool preselected_ = false;
};
