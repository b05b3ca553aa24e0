#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Startup & Backup Settings": the company opened when the program starts and
// the open company's quick-backup file, kept in the user's settings (section
// "Startup"). OK needs the right of its menu when it runs.
class frmStartup : public QWidget {
    Q_OBJECT
public:
    explicit frmStartup(QWidget* parent = nullptr);

    void GetStartupSettings();
    void SaveStartupSettings();

    void chkOpenOnStart_Click();
    void cmdBrowse_Click();
    void cmdBrowse2_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int message(const QString& text);

    QCheckBox* chkOpenOnStart;
    QLineEdit* txtPath;
    QPushButton* cmdBrowse;
    QCheckBox* chkQuickBak;
    QLineEdit* txtBakPath;
    QPushButton* cmdBrowse2;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};
