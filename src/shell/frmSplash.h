#pragma once

#include <QPointer>
#include <QWidget>

class Glimbar;
class QLabel;
class QTimer;

// The start-up window: a picture and a progress bar that fills in 250 ticks of
// 10 ms, then the splash closes and the main window comes up. Esc closes it at
// once.
//
// Closing it, for whatever reason, hides it at once and emits unloaded() from
// the event loop right after (never inside the tick, key or close that ended
// it); the program shows and loads the main window there (its loading, the
// start-up company and the login all run inside that call). When the bar ran
// full, the first-run notice follows on an installation still marked as new
// (user setting "NewInstall"/"value" reading as 0).
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    Q_INVOKABLE void Form_Load();
    // Hides the splash and emits unloaded() once, from the event loop; later
    // calls do nothing.
    void Unload();
    bool isUnloaded() const { return unloaded_; }

    // The first-run notice, shown modeless after a splash that ran full on a new
    // installation; null when none was shown.
    QWidget* newInstallNotice() const { return notice_; }

signals:
    void unloaded();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Timer1_Timer();
    void finish(bool ranFull);
    void showNewInstallNotice();

    QLabel* picture_;
    Glimbar* Glimbar1;
    QTimer* Timer1;
    QPointer<QWidget> notice_;
    bool loaded_ = false;
    bool unloaded_ = false;
};
