#include "exchange/ExchangeProgress.h"

#include "controls/Glimbar.h"
#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "libs/backup/Backup.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

Glimbar* barIn(QGroupBox* box, const char* name) {
    auto* bar = new Glimbar(box);
    bar->setObjectName(QLatin1String(name));
    (new QVBoxLayout(box))->addWidget(bar);
    return bar;
}

}  // namespace

ExchangeProgress ExchangeProgress::make(QWidget* parent, const Texts& texts) {
    auto* frame = new QGroupBox(parent);
    frame->setObjectName(QStringLiteral("fraBackup"));
    frame->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(frame);
    auto* tableBox = new QGroupBox(QStringLiteral("Analysing Records"), frame);
    tableBox->setObjectName(QStringLiteral("Frame1"));
    auto* overallBox = new QGroupBox(texts.overallCaption, frame);
    overallBox->setObjectName(QLatin1String(texts.overallFrame));
    ExchangeProgress p{frame, barIn(tableBox, "fpgTable"), barIn(overallBox, "fpgOverall")};
    QWidget* wait = namedLabel(frame, texts.waitLabel, texts.waitText);
    QWidget* please = namedLabel(frame, texts.pleaseLabel, QStringLiteral("Please Wait ......."));
    const QList<QWidget*> order = texts.textFirst ? QList<QWidget*>{wait, please, tableBox, overallBox}
                                                  : QList<QWidget*>{tableBox, overallBox, wait, please};
    for (QWidget* w : order)
        layout->addWidget(w);
    frame->hide();
    return p;
}

Backup* ExchangeProgress::follow(QWidget* window) const {
    auto* backup = new Backup(window);
    backup->setDBConnection(&gConn);
    backup->setProgressMaxVal(5000);
    for (Glimbar* bar : {table, overall}) {
        bar->setMaxValue(backup->ProgressMaxVal());
        bar->setValue(0);
    }
    Glimbar* t = table;
    Glimbar* o = overall;
    QObject::connect(backup, &Backup::TableProgress, t, [t](qint16 v, qint32, qint32) { t->setValue(v); });
    QObject::connect(backup, &Backup::DBProgress, o, [o](qint16 v) { o->setValue(v); });
    return backup;
}
