#include "ReportWindowFixture.h"

#include "platform/MsgBox.h"
#include "reports/DetailFile.h"
#include "reports/FrmReport.h"

#include <QApplication>
#include <QCoreApplication>

void ReportWindowFixture::SetUp() {
    ProgramCompanyDbTest::SetUp();
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");
    RightsHook::buttonRight = nullptr;
    RightsHook::menuRight = nullptr;
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        messages << r.text;
        titles << r.title;
        icons << r.icon;
        if (!answers.empty()) {
            const int a = answers.front();
            answers.pop_front();
            return a;
        }
        return r.buttons == MsgBox::YesNo ? int(MsgBox::Yes) : int(MsgBox::Ok);
    });
}

void ReportWindowFixture::TearDown() {
    for (const QPointer<QWidget>& w : windows_)
        if (w) {
            w->close();
            delete w.data();
        }
    windows_.clear();
    QList<QPointer<FrmReport>> open;
    for (FrmReport* r : reports()) open.append(r);
    for (const QPointer<FrmReport>& r : open) delete r.data();
    MsgBox::setHandler({});
    ProgramCompanyDbTest::TearDown();
}

void ReportWindowFixture::pump() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void ReportWindowFixture::loginWithoutRights() {
    gUserId = QStringLiteral("clerk");
    gEmpId = QStringLiteral("E7");
}

QStringList ReportWindowFixture::rowsOf(FrmReport* viewer) {
    const DetailFile& f = viewer->model().detailFile();
    QStringList rows;
    for (const QString& line : f.readLines(1, f.count())) rows << DetailRecord::parse(line).cells.join(QLatin1Char('|'));
    return rows;
}

QList<FrmReport*> ReportWindowFixture::reports() {
    QList<FrmReport*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<FrmReport*>(w)) out << r;
    return out;
}
