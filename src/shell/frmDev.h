#pragma once

#include <QWidget>

class QProgressBar;
class QTimer;

// The credits window: the people who built the program. It closes by itself
// once its bar has run (999 ticks of 1 ms) or at the first key.
class frmDev : public QWidget {
    Q_OBJECT
public:
    explicit frmDev(QWidget* parent = nullptr);

    Q_INVOKABLE void Form_Load();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void tmr_Timer();

    QProgressBar* pb;
    QTimer* tmr;
    bool loaded_ = false;
};
