#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// "New Company": creates a company database on the current server by copying
// the template, opens it, and leads through the company details, the financial
// period and the settings to the login.
//
// OK checks the name (see NewCompany::checkName), that the template answers and
// that no database has the name yet, adds the newer menu rows to the template
// and upgrades it (a failed upgrade stops here: no company is made from a
// template whose schema is not current), then starts tmrNew; 300 ms later
// sbCreateNewCompany copies the template, opens the new company and hands over
// to the follow-up windows.
class frmNewCompany : public QWidget {
    Q_OBJECT
public:
    explicit frmNewCompany(QWidget* parent = nullptr);

    // The new-company flag: set once a name has passed OK's checks, cleared when
    // the Open Company window hands back a company. The period window proposes
    // the default period while it is set.
    static bool blnnewcomp;

    void cmdOk_Click();
    void cmdCancel_Click();
    void sbCreateNewCompany();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void tmrNew_Timer();
    void failed(int number, const QString& description);
    void focusName();

    QLabel* Label2;
    QLabel* Label1;
    QLineEdit* txtPath;
    QCheckBox* chkImport;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QLabel* lblNew;
    QProgressBar* pbNew;
    QTimer* tmrNew;
};

// The steps after a new company is open, once its window has gone: the
// message, the company details, the period (edit mode) and the settings
// windows, the status bar, the menus locked again, the look-up lists and the
// login. Errors are reported once (information icon, "Corvena").
void newCompanyFollowUp();
