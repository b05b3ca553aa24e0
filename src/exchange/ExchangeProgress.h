#pragma once

#include <QString>

class Backup;
class Glimbar;
class QGroupBox;
class QWidget;

// The frame the export and import windows lay over their entry controls while
// the backup library runs: "Analysing Records" over the bar of the current
// table (`fpgTable`, in `Frame1`) and the overall bar (`fpgOverall`) in a frame
// of the given name and caption, with the two wait lines of the given names and
// first text, above the bars or below them. Hidden when made.
struct ExchangeProgress {
    QGroupBox* frame;
    Glimbar* table;
    Glimbar* overall;

    struct Texts {
        const char* overallFrame;
        QString overallCaption;
        const char* waitLabel;
        QString waitText;
        const char* pleaseLabel;
        bool textFirst;
    };
    static ExchangeProgress make(QWidget* parent, const Texts& texts);

    // The backup object of a window, made when the window loads: the company
    // connection, the progress maximum 5000 that both bars take, both bars at 0
    // and following its TableProgress and DBProgress.
    Backup* follow(QWidget* window) const;
};
