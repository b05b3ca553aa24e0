#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// A timed loading window: its label walks through the stages of a start-up
// every 100 ms. Nothing in the program opens it.
class frmProgress : public QWidget {
    Q_OBJECT
public:
    explicit frmProgress(QWidget* parent = nullptr);

    Q_INVOKABLE void Form_Load();
    int stage() const { return stage_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Timer1_Timer();

    QLabel* lblProgress;
    QTimer* Timer1;
    int stage_ = 0;
    bool loaded_ = false;
};
