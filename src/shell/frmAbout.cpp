#include "shell/frmAbout.h"

#include "core/state/Version.h"
#include "core/hooks/WindowRegistry.h"
#include "core/ui/WindowSetup.h"
#include "platform/KeyCodes.h"
#include "platform/Screen.h"
#include "shell/frmDev.h"
#include "platform/ProductName.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

// The version comments the program carries: its revision number.
QString versionComments() { return QString::number(kVersionRevision); }

}  // namespace

frmAbout::frmAbout(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Us"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(480, 300);
    setFocusPolicy(Qt::StrongFocus);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgAbout"));
    picture->setPixmap(QPixmap(QStringLiteral(":/shell/images/splash.png")));
    picture->setScaledContents(true);
    picture->setGeometry(rect());

    // The transparent area over the picture: a click on it closes the window.
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(rect());
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->installEventFilter(this);

    const int y[3] = {222, 240, 262};
    for (int i = 0; i < 3; ++i) {
        lblSub[i] = new QLabel(this);
        lblSub[i]->setObjectName(QStringLiteral("lblSub"));
        lblSub[i]->setProperty("Index", i);
        lblSub[i]->setStyleSheet(QStringLiteral("color: #e6f0f4;"));
        lblSub[i]->setGeometry(172, y[i], 290, 18);  // one under another, not over it
        lblSub[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    lblSub[2]->setText(kProductName + QStringLiteral(" 2.3"));
}

void frmAbout::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!loaded_) Form_Load();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void frmAbout::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    keyHistory_.clear();
    setWindowTitle(QStringLiteral("About Us"));
    lblSub[0]->setText(lSubcaption.trimmed().isEmpty() ? QString() : QStringLiteral("DB Version -- ") + lSubcaption);
    if (!versionComments().trimmed().isEmpty()) {
        QString version = (kProductName + QStringLiteral(" -- %1.%2.")).arg(kVersionMajor).arg(kVersionMinor);
        if (kVersionRevision != 0) version += QString::number(kVersionRevision);
        lblSub[1]->setText(version);
    } else {
        lblSub[1]->clear();
    }
    QFont small = lblSub[0]->font();
    small.setPointSize(7);
    lblSub[0]->setFont(small);
    sbCentreForm(this);
    Screen::setMousePointer(Screen::vbDefault);
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
    const int code = KeyCodes::keyCode(event);
    if (code == KeyCodes::vbKeyEscape) sbCloseAbout();
    keyHistory_ += QString::number(code);
    if (keyHistory_ == QLatin1String(kCreditsCode)) sbShowCredits();
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        sbCloseAbout();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmAbout::sbCloseAbout() { close(); }

void frmAbout::sbShowCredits() {
    keyHistory_.clear();
    hide();
    auto* credits = new frmDev(WindowRegistry::mainWindow());
    credits->show();
}
