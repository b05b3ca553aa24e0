#include "company/frmDbMaintenance.h"

#include "company/StockCorrector.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

const QString kTitle = QStringLiteral("Database Maintenance Wizard");

// The services, by their place in the list.
struct Service {
    QString name;
    std::function<bool(frmDbMaintenance*, QProgressBar*)> run;
};

bool runStockCorrector(frmDbMaintenance* window, QProgressBar* bar) {
    bar->setValue(0);
    const Outcome out = StockCorrector::sbStockCorrector(
        gConn, gDefaultDepot, QDate::currentDate(), [bar](int done, int steps) {
            bar->setMaximum(steps);
            bar->setValue(done);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    return out.show(window, kTitle);
}

const QList<Service>& services() {
    static const QList<Service> table{{QStringLiteral("Stock Corrector"), runStockCorrector}};
    return table;
}

QString clockText(const QTime& t) { return QLocale::c().toString(t, QStringLiteral("hh:mm:ss AP")); }

QLabel* label(const QString& text, const char* name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

}  // namespace

frmDbMaintenance::frmDbMaintenance(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmDbMaintenance"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);

    stMain = new QTabWidget(this);
    stMain->setObjectName(QStringLiteral("stMain"));

    auto* warning = new QWidget(stMain);
    auto* Label1 = label(QStringLiteral("It is recommented to  take the Backup before running DataBase Maintenance "
                                        "Wizard."),
                         "Label1", warning);
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(360);
    chkBkp = new QCheckBox(QStringLiteral("Take Back up"), warning);
    chkBkp->setObjectName(QStringLiteral("chkBkp"));
    chkBkp->setChecked(true);
    cmdNext = button(QStringLiteral("&Next"), "cmdNext", warning);
    cmdCancel = button(QStringLiteral("&Cancel"), "cmdCancel", warning);
    auto* warningBox = new QVBoxLayout(warning);
    warningBox->addWidget(Label1);
    warningBox->addWidget(chkBkp);
    warningBox->addStretch();
    auto* warningButtons = new QHBoxLayout;
    warningButtons->addStretch();
    warningButtons->addWidget(cmdNext);
    warningButtons->addWidget(cmdCancel);
    warningBox->addLayout(warningButtons);
    stMain->addTab(warning, QStringLiteral("Warning"));

    auto* servicesPage = new QWidget(stMain);
    lstPatch = new QListWidget(servicesPage);
    lstPatch->setObjectName(QStringLiteral("lstPatch"));
    const char* selectTexts[2] = {"Next", "OK"};
    auto* servicesButtons = new QHBoxLayout;
    servicesButtons->addStretch();
    for (int i = 0; i < 2; ++i) {
        cmdSelectAll[i] = button(QString::fromLatin1(selectTexts[i]), "cmdSelectAll", servicesPage);
        cmdSelectAll[i]->setProperty("Index", i);
        servicesButtons->addWidget(cmdSelectAll[i]);
        connect(cmdSelectAll[i], &QPushButton::clicked, this, [this, i] { cmdSelectAll_Click(i); });
    }
    auto* servicesBox = new QVBoxLayout(servicesPage);
    servicesBox->addWidget(lstPatch);
    servicesBox->addLayout(servicesButtons);
    stMain->addTab(servicesPage, QStringLiteral("Services"));

    auto* execution = new QWidget(stMain);
    pb = new QProgressBar(execution);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setValue(0);
    lblRunning1 = label(QStringLiteral("Running Service(s)"), "lblRunning1", execution);
    lblRunning2 = label(QStringLiteral("It may take more time. Please wait..."), "lblRunning2", execution);
    lblPatchRunning = label(QStringLiteral("Service"), "lblPatchRunning", execution);
    lblPatchNo = label(QStringLiteral("[1 of 1]"), "lblPatchNo", execution);
    cmdfinish = button(QStringLiteral("Finish"), "cmdfinish", execution);
    auto* executionBox = new QVBoxLayout(execution);
    executionBox->addWidget(lblRunning1);
    executionBox->addWidget(lblRunning2);
    auto* running = new QHBoxLayout;
    running->addWidget(lblPatchRunning);
    running->addStretch();
    running->addWidget(lblPatchNo);
    executionBox->addLayout(running);
    executionBox->addWidget(pb);
    executionBox->addStretch();
    auto* executionButtons = new QHBoxLayout;
    executionButtons->addStretch();
    executionButtons->addWidget(cmdfinish);
    executionBox->addLayout(executionButtons);
    stMain->addTab(execution, QStringLiteral("Execution"));

    (new QVBoxLayout(this))->addWidget(stMain);

    connect(cmdNext, &QPushButton::clicked, this, &frmDbMaintenance::cmdNext_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDbMaintenance::cmdCancel_Click);
    connect(cmdfinish, &QPushButton::clicked, this, &frmDbMaintenance::cmdfinish_Click);

    // Load.
    sbCentreForm(this);
    lstPatch->setVisible(true);
    switchTabs(true, false, false);
    stMain->setCurrentIndex(0);
    LoadPatch(this);
}

void frmDbMaintenance::LoadPatch(frmDbMaintenance* window) {
    window->lstPatch->clear();
    for (const Service& s : services()) {
        auto* item = new QListWidgetItem(s.name, window->lstPatch);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void frmDbMaintenance::switchTabs(bool warning, bool services, bool execution) {
    stMain->setTabEnabled(0, warning);
    stMain->setTabEnabled(1, services);
    stMain->setTabEnabled(2, execution);
}

int frmDbMaintenance::marked() const {
    int n = 0;
    for (int i = 0; i < lstPatch->count(); ++i)
        if (lstPatch->item(i)->checkState() == Qt::Checked) ++n;
    return n;
}

void frmDbMaintenance::cmdNext_Click() {
    if (blnRunning) return;
    const bool onWarning = stMain->currentIndex() == 0;
    switchTabs(false, false, false);
    if (!onWarning) return;
    switchTabs(false, true, false);
    stMain->setCurrentIndex(1);
    if (chkBkp->isChecked()) {
        // The wizard holds until the backup window closes, whatever happened there.
        if (QWidget* backup = WindowRegistry::window(QStringLiteral("frmDataBackup"))) {
            backup->setAttribute(Qt::WA_DeleteOnClose);
            Forms::showModal(backup);
        }
    }
}

bool frmDbMaintenance::sbRunServices(frmDbMaintenance* window) {
    const int n = window->marked();
    int k = 0;
    for (int i = 0; i < window->lstPatch->count() && i < services().size(); ++i) {
        QListWidgetItem* item = window->lstPatch->item(i);
        if (item->checkState() != Qt::Checked) continue;
        ++k;
        window->lblPatchRunning->setText(item->text());
        window->lblPatchNo->setText(QStringLiteral("[%1 of %2]").arg(k).arg(n));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!services()[i].run(window, window->pb)) return false;
    }
    window->lblRunning1->clear();
    window->lblRunning2->clear();
    window->lblPatchRunning->setText(QStringLiteral("Self Service Completed"));
    return true;
}

void frmDbMaintenance::cmdSelectAll_Click(int) {
    if (blnRunning) return;
    if (!RightsHook::holdsMenu(kMenuId)) {
        MsgBox::show(RightsHook::kNoRightMessage, MsgBox::Information, kTitle, this);
        return;
    }
    if (marked() == 0) {
        MsgBox::show(QStringLiteral("Select Service(s) to be done"), MsgBox::Information, kTitle, this);
        return;
    }
    stMain->setTabEnabled(2, true);
    stMain->setCurrentIndex(2);
    lblRunning1->setText(QStringLiteral("Running Service(s)"));
    lblRunning2->setText(QStringLiteral("It may take more time. Please wait..."));
    const QTime start = QTime::currentTime();
    blnRunning = true;
    Screen::setMousePointer(Screen::vbHourglass);
    const bool done = sbRunServices(this);
    Screen::setMousePointer(Screen::vbDefault);
    blnRunning = false;
    if (!done) lblPatchRunning->setText(QStringLiteral("Service stopped"));
    lblRunning1->setText(QStringLiteral("Start Time: ") + clockText(start));
    lblRunning2->setText(QStringLiteral("End  Time: ") + clockText(QTime::currentTime()));
}

void frmDbMaintenance::cmdCancel_Click() { close(); }

void frmDbMaintenance::cmdfinish_Click() { close(); }

void frmDbMaintenance::closeEvent(QCloseEvent* event) {
    if (blnRunning) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
