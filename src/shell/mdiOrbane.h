#pragma once

#include <QMainWindow>

class QMdiArea;

// The main window: the frame of every other window of the program.
class mdiOrbane : public QMainWindow {
    Q_OBJECT
public:
    explicit mdiOrbane(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return mdiArea_; }

    // "Corvena " + major.minor, and ".revision" when the revision is not 0.
    static QString productCaption();

private:
    QMdiArea* mdiArea_;
};
