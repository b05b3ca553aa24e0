#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// "Application Lock": shown modally over the main window; nothing else can be
// used until the logged-in user's password unlocks it. Unlock is its only way out.
class frmLockScreen : public QWidget {
    Q_OBJECT
public:
    explicit frmLockScreen(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* lblMsg;
    QLabel* Image1;
    QLabel* Label3;
    QLineEdit* txtPassword;
    QPushButton* cmdUnlock;

    void cmdUnlock_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool unlocked_ = false;
};
