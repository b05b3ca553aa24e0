#pragma once

#include "company/YearEnd.h"

#include <QList>
#include <QWidget>

class DatePicker;
class Glimbar;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// "Year End Routine": a wizard of four pages (welcome, the new company's name
// and the closing date, the run's progress, done) that closes the open
// company's financial year into a new company (YearEnd::fnRunYearEnd). The open
// company stays open and unchanged. Finish needs the right of the Year End
// Routine menu when it runs, refuses a blank or taken name and a closing date
// other than the period end, and asks before it starts. While the run goes on
// every button is disabled and the window neither closes nor takes input.
class frmYearEnd : public QWidget {
    Q_OBJECT
public:
    explicit frmYearEnd(QWidget* parent = nullptr);

    void cmdNext_Click();
    void cmdBack_Click();
    void cmdBackup_Click();
    void cmdclose_Click();
    void cmdfinish_Click();

    // The older run, which no control calls (YearEnd::runInPlace): its own
    // checks and question, the copy keeping the closing year and the open
    // company carried into the next one, its new period also in the program
    // state. The window closes at the end.
    void sbRunYearEndInPlace();

    // The net balance of an account group on the company connection.
    Money TotalBalance(qint16 headCode);

    int page() const { return intPage; }
    bool running() const { return blnRunning; }
    const YearEnd::RunState& runState() const { return state_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* makePage(int index, const QString& heading, const QString& description);
    void showPage(int index);
    void setButtons(bool next, bool back, bool finish, bool close);
    YearEnd::Closing closing() const;
    YearEnd::Progress progress();
    void sbStepProgress();
    void repaintNow();
    bool fnRunYearEnd();
    void unload();

    QStackedWidget* pages;
    QList<QWidget*> fraDetails;
    QList<QLabel*> lblHead;
    QList<QLabel*> lblDesc;
    QPushButton* cmdBackup;
    QLineEdit* txtdatabase;
    DatePicker* dtpDate;
    Glimbar* fpgStatus;
    QLabel* lblStatus;
    QPushButton* cmdNext;
    QPushButton* cmdBack;
    QPushButton* cmdfinish;
    QPushButton* cmdclose;

    qint16 intPage = 0;
    bool blnRunning = false;
    YearEnd::RunState state_;
};
