#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class FrmReport;
class QWidget;

// How far a report's build has come, in the words the viewer's loading label
// (`lblLoading`) shows while the rows are made.
namespace ReportProgress {

// A text for the loading label; empty function: nobody is told.
using Tell = std::function<void(const QString&)>;

// "Loading...(3 of 120 records)", CR LF, the whole part of done x 100 / of,
// "% Complete"; `lead` in place of "Loading...(" where a report words it
// otherwise (the cash and bank book: "Loading.....  (").
QString loadingText(int done, int of, const QString& lead = QStringLiteral("Loading...("));
// "Processing...(2 of 7 Products)", CR LF, " from 1 Of 4Groups": the product's
// position in its group of `products`, the group's among `groups`.
QString processingText(int product, int products, int group, int groups);

// The driving list of a report (its members' keys in the report's order)
// while one query streams some of its members in that same order: reaching a
// member tells the position (0-based) of every member up to it not told yet,
// so the members the query leaves out are told in their turn too; finish
// tells the rest. Each position is told once, in order.
class DrivingWalk {
public:
    DrivingWalk(const QStringList& keys, std::function<void(int position)> tell);
    void reach(const QString& key);
    void finish();
    int size() const { return int(count_); }

private:
    void tellUpTo(qsizetype last);
    QHash<QString, qsizetype> positions_;
    qsizetype count_ = 0;
    qsizetype told_ = 0;
    std::function<void(int)> tell_;
};

// The loading label of the viewer a report is built for. The first text
// opens the viewer (so a report that finds nothing opens none); each text is
// written to the label at once, and the label painted at most every 100 ms
// (and at the first text), which keeps a list of many thousand products from
// waiting on the screen.
class ViewerLabel {
public:
    explicit ViewerLabel(QWidget* caller);
    void operator()(const QString& text);
    // The viewer the first text opened; null before it.
    FrmReport* viewer() const;

private:
    QWidget* caller_;
    QPointer<FrmReport> viewer_;
    qint64 paintedAt_ = -1;
};

}  // namespace ReportProgress
