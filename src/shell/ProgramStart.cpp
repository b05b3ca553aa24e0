#include "shell/ProgramStart.h"

#include "shell/frmSplash.h"
#include "shell/mdiOrbane.h"

#include <QApplication>

void startProgram(frmSplash& splash) {
    QObject::connect(&splash, &frmSplash::unloaded, qApp, [] {
        auto* main = new mdiOrbane;
        main->setAttribute(Qt::WA_DeleteOnClose);
        if (!main->Form_Load()) {
            delete main;
            QApplication::exit(1);
        }
    });
    splash.show();
}
