#include "shell/frmDev.h"
#include "platform/ProductName.h"


#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel* text(QWidget* parent, const QString& s, const char* style) {
    auto* l = new QLabel(s, parent);
    l->setStyleSheet(QString::fromLatin1(style));
    return l;
}

}  // namespace

frmDev::frmDev(QWidget* parent) : QWidget(parent, Qt::Window), pb(new QProgressBar(this)), tmr(new QTimer(this)) {
    setObjectName(QStringLiteral("frmDev"));
    setWindowTitle(kProductName);
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("QWidget#frmDev { background: #9a9a9a; }"));
    setFocusPolicy(Qt::StrongFocus);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("fraCredits"));
    frame->setStyleSheet(QStringLiteral("QFrame#fraCredits { background: white; }"));
    auto* inner = new QVBoxLayout(frame);
    const char* name = "font-family: Verdana; color: #8b0000; font-size: 13pt; font-weight: bold;";
    const char* remark = "color: grey;";
    const struct {
        const char* who;
        const char* what;
    } people[] = {{"Anil Varghese", "The quick fix mastermind"},
                  {"Meera Krishnan", "The one who touched all forms"},
                  {"Joseph Mathew", "Found the missing links"},
                  {"Lakshmi Nair", "Initiated the rebirth"}};
    for (const auto& p : people) {
        inner->addWidget(text(frame, QString::fromLatin1(p.who), name));
        inner->addWidget(text(frame, QString::fromLatin1(p.what), remark));
        inner->addSpacing(6);
    }
    inner->addWidget(text(frame, QStringLiteral("Unseen Heros"), name));
    inner->addWidget(text(frame, QStringLiteral("Few others who forgot to leave their remarks"), remark));

    pb->setObjectName(QStringLiteral("pb"));
    pb->setTextVisible(false);
    tmr->setObjectName(QStringLiteral("tmr"));
    connect(tmr, &QTimer::timeout, this, &frmDev::tmr_Timer);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(frame, 1);
    layout->addWidget(pb);
    resize(360, 380);
}

void frmDev::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!loaded_) Form_Load();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void frmDev::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    pb->setRange(0, 1000);
    pb->setValue(0);
    tmr->setInterval(1);
    tmr->start();
}

void frmDev::tmr_Timer() {
    pb->setValue(pb->value() + 1);
    if (pb->value() == 999) {
        tmr->stop();
        close();
    }
}

void frmDev::keyPressEvent(QKeyEvent*) { close(); }
