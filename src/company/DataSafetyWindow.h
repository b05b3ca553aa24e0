#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

class Backup;
class Glimbar;
class QFrame;
class QLineEdit;
class QPushButton;

// What the backup and restore windows (frmDataBackup, frmRestore) share: the
// file box with its label and Browse, Continue and Close, the progress frame
// with the table and overall bars that the backup engine (clsBak) moves, the
// messages under the window's title, the state of a run (Continue and Browse
// off, the frame shown) and closing refused while it runs. Each window adds
// its file dialog, its keys in the file box and its run.
class DataSafetyWindow : public QWidget {
    Q_OBJECT
public:
    virtual void cmdBrowse_Click() = 0;
    virtual void cmdContinue_Click() = 0;
    virtual void CmdExit_Click();

protected:
    // The window's own names and texts.
    struct Texts {
        QString title;         // the caption and the messages' title
        QString fileLabel;     // Label1, before the file box
        const char* fileBox;   // the file box's name
        QString browseTip;
        QString continueTip;
        QString closeTip;
        const char* frame;     // the progress frame's name
        QString runningTitle;  // the frame of the second bar ("Analysing Records" holds the first)
        QString firstNote;     // the two lines under the bars
        QString secondNote;
        bool namedParts;       // the bars' frames Frame1 and Frame2, the lines Label2 and Label3
        QString busyMessage;   // the refusal to close while it runs
    };
    DataSafetyWindow(QWidget* parent, const Texts& texts);

    int message(const QString& text);
    // A run starts or ends: Continue and Browse, and the frame shown while it
    // runs; the window back at its size when it ends.
    void setRunning(bool on);
    bool running() const { return running_; }

    void closeEvent(QCloseEvent* event) override;

    Backup* clsBak;
    QLineEdit* fileBox;
    QPushButton* cmdBrowse;
    QPushButton* cmdContinue;
    QPushButton* CmdExit;
    QFrame* fraRun;
    Glimbar* fpgTable;
    Glimbar* fpgOverall;

private:
    QString title_;
    QString busyMessage_;
    bool running_ = false;
    QSize sizeBeforeRun_;
};
