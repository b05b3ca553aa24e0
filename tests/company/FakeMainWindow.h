#pragma once

#include "core/state/ProgramState.h"
#include "core/hooks/WindowRegistry.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

// A main window as the company code finds it by object names: the MDI area,
// the status bar "sbOrbane" with its four panels, menu items with their menu
// ids and the toolbar "tbMenu".
class FakeMainWindow {
public:
    FakeMainWindow() {
        window.setObjectName("mdiOrbane");
        area = new QMdiArea(&window);
        window.setCentralWidget(area);
        auto* bar = new QStatusBar(&window);
        bar->setObjectName("sbOrbane");
        window.setStatusBar(bar);
        for (int i = 1; i <= 4; ++i) {
            auto* l = new QLabel(&window);
            l->setObjectName(QStringLiteral("sbPanel%1").arg(i));
            bar->addWidget(l);
        }
        toolbar = new QToolBar(&window);
        toolbar->setObjectName("tbMenu");
        window.addToolBar(toolbar);
        for (const auto& [name, id] : std::initializer_list<std::pair<const char*, int>>{
                 {"mnuOpenCompany", 500}, {"mnuWindow", 500},       {"mnuLogout", 500},   {"mnuTax", 110},
                 {"mnuVATReport", 182},   {"mnuCESSReport", 209},   {"mnuDistributor", 4}, {"mnuRDistributor", 67},
                 {"mnuSalesInvoice", 22}}) {
            auto* a = new QAction(QString::fromLatin1(name), &window);
            a->setObjectName(QString::fromLatin1(name));
            a->setProperty("menuId", id);
            window.menuBar()->addAction(a);
        }
        for (const char* key : {"a1000", "a3000", "a22"}) {
            auto* b = toolbar->addAction(QString::fromLatin1(key));
            b->setObjectName(QString::fromLatin1(key));
        }
        WindowRegistry::setMainWindow(&window);
        window.show();
    }
    ~FakeMainWindow() {
        WindowRegistry::setMainWindow(nullptr);
        gLockedMenus.clear();
    }
    QAction* item(const char* name) { return window.findChild<QAction*>(QString::fromLatin1(name)); }
    QString panel(int n) { return window.findChild<QLabel*>(QStringLiteral("sbPanel%1").arg(n))->text(); }
    void setPanel(int n, const QString& t) { window.findChild<QLabel*>(QStringLiteral("sbPanel%1").arg(n))->setText(t); }

    QMainWindow window;
    QMdiArea* area;
    QToolBar* toolbar;
};
