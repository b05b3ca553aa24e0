#include "reports/ReportProgress.h"

#include "reports/FrmReport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>

namespace ReportProgress {

QString loadingText(int done, int of, const QString& lead) {
    const qint64 percent = of > 0 ? qint64(done) * 100 / of : 0;
    return lead + QStringLiteral("%1 of %2 records)\r\n%3% Complete").arg(done).arg(of).arg(percent);
}

QString processingText(int product, int products, int group, int groups) {
    return QStringLiteral("Processing...(%1 of %2 Products)\r\n from %3 Of %4Groups")
        .arg(product)
        .arg(products)
        .arg(group)
        .arg(groups);
}

DrivingWalk::DrivingWalk(const QStringList& keys, std::function<void(int)> tell)
    : count_(keys.size()), tell_(std::move(tell)) {
    positions_.reserve(keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i) positions_.insert(keys[i], i);
}

void DrivingWalk::tellUpTo(qsizetype last) {
    for (; told_ <= last && told_ < count_; ++told_)
        if (tell_) tell_(int(told_));
}

void DrivingWalk::reach(const QString& key) {
    const auto at = positions_.constFind(key);
    if (at != positions_.constEnd()) tellUpTo(*at);
}

void DrivingWalk::finish() { tellUpTo(count_ - 1); }

ViewerLabel::ViewerLabel(QWidget* caller) : caller_(caller) {}

FrmReport* ViewerLabel::viewer() const { return viewer_; }

void ViewerLabel::operator()(const QString& text) {
    if (!viewer_) {
        FrmReport::CreateReport(caller_, 0);
        viewer_ = &FrmReport::current();
    }
    auto* label = viewer_->findChild<QLabel*>(QStringLiteral("lblLoading"));
    if (!label) return;
    label->setText(text);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (paintedAt_ >= 0 && now - paintedAt_ < 100) return;
    paintedAt_ = now;
    label->adjustSize();
    label->show();
    label->raise();
    // What waits for the viewer's first showing, not what the user types.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (viewer_) label->repaint();
}

}  // namespace ReportProgress
