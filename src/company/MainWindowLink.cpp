#include "company/MainWindowLink.h"

#include "core/hooks/MainWindowParts.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/Forms.h"
#include "platform/Screen.h"

#include <QLabel>
#include <QStatusBar>

namespace {

QLabel* panelLabel(int panel) {
    QWidget* main = MainWindowLink::mainWindow();
    if (!main) return nullptr;
    auto* bar = main->findChild<QStatusBar*>(QStringLiteral("sbOrbane"));
    if (!bar) bar = main->findChild<QStatusBar*>();
    if (!bar) return nullptr;
    const QList<QLabel*> labels = bar->findChildren<QLabel*>();
    const QString suffix = QString::number(panel);
    for (QLabel* l : labels) {
        const QString name = l->objectName();
        if (name.endsWith(suffix) && (name.size() == suffix.size() || !name.at(name.size() - 2).isDigit())) return l;
    }
    return panel >= 1 && panel <= labels.size() ? labels.at(panel - 1) : nullptr;
}

}  // namespace

QWidget* MainWindowLink::mainWindow() { return MainWindowParts::mainWindow(); }

void MainWindowLink::setStatusPanel(int panel, const QString& text) {
    if (QLabel* l = panelLabel(panel)) l->setText(text);
}

QString MainWindowLink::statusPanel(int panel) {
    QLabel* l = panelLabel(panel);
    return l ? l->text() : QString();
}

void MainWindowLink::showNoCompany() {
    setStatusPanel(1, QStringLiteral("Open/Create a new company"));
    setStatusPanel(3, QStringLiteral("<Period>"));
}

void MainWindowLink::lockMenus() { MainWindowParts::lockDown(mainWindow()); }

bool MainWindowLink::closeChildWindows(QWidget* except) {
    return MainWindowParts::closeAllWindows(mainWindow(), except, MainWindowParts::Refusal::StopAtRefusal);
}

bool MainWindowLink::showLogin() {
    QWidget* login = WindowRegistry::window(QStringLiteral("frmLogin"));
    if (!login) return false;
    QWidget* main = mainWindow();
    if (main && login->parentWidget() != main) login->setParent(main, login->windowFlags() | Qt::Dialog);
    Forms::showModal(login);
    return true;
}

void MainWindowLink::setMainPointer(int pointer) {
    QWidget* main = mainWindow();
    if (!main) return;
    if (pointer == Screen::vbHourglass)
        main->setCursor(Qt::WaitCursor);
    else
        main->unsetCursor();
}
