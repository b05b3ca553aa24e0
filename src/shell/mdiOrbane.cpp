#include "shell/mdiOrbane.h"
#include "core/db/ErrorText.h"

#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/hooks/MainWindowParts.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "core/ui/UnsavedEntries.h"
#include "core/ui/WindowSetup.h"
#include "core/ui/clsDays.h"
#include "platform/ButtonKeys.h"
#include "platform/OptionGroupTabs.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "shell/CommandRunner.h"
#include "shell/CompanyLink.h"
#include "shell/FormAccess.h"
#include "shell/MainCommands.h"
#include "shell/MenuCommands.h"
#include "shell/MenuTree.h"
#include "shell/ShellRights.h"
#include "platform/ProductName.h"

#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>

#include <exception>

namespace {

// Runs one step of the loading; a failing step is passed over without a message.
template <typename F>
void quietly(F&& step) {
    try {
        step();
    } catch (...) {
    }
}

// The toolbar, left to right: key, tool tip, the menu item whose command the
// button runs, and the two letters of its picture. Empty key: a separator.
struct ToolButton {
    const char* key;
    const char* text;
    const char* item;
    const char* letters;
    QRgb colour;
};

// clang-format off
const ToolButton kToolButtons[] = {
    {"a1000", "Open Company", "mnuopen", "OC", 0x2f5d8a},
    {"", "", "", "", 0},
    {"a75", "Products", "mnuProductBatch", "PB", 0x3b7d3b},
    {"a18", "Purchase Invoice", "mnuPurchaseInvoice", "PI", 0x8a5a2f},
    {"", "", "", "", 0},
    {"a116", "Bank Reconciliation", "mnuBankRecollect", "BR", 0x2f6f8a},
    {"a101", "Counter Sales", "MnuCounterSales", "CS", 0x9a3d3d},
    {"a22", "Sales Invoice", "mnuSalesInvoice", "SI", 0xa8432f},
    {"a107", "Delivery Note", "mnuDeliveryNote", "DN", 0x7a4f8a},
    {"", "", "", "", 0},
    {"a41", "Bank Book", "mnuBankBook", "BB", 0x2f5d8a},
    {"", "", "", "", 0},
    {"a82", "Trial Balance", "mnuTB", "TB", 0x4f6a2f},
    {"a191", "Account Balances", "mnuAccountBalances", "AB", 0x4f6a2f},
    {"a52", "PDC wrt Cheque Date", "mnuPDCChqDate", "PD", 0x5a5a8a},
    {"a184", "Credit Card Sales", "mnuRptCCSales", "CC", 0x8a2f5d},
    {"a183", "Foreign Currency Transaction Report", "mnuRptForeignCurTrans", "FC", 0x2f8a7a},
    {"", "", "", "", 0},
    {"a86", "Stock Valuation", "mnuRptSV", "SV", 0x6a4f2f},
    {"a65", "Stock Ageing", "mnuStkAgeing", "SA", 0x6a4f2f},
    {"", "", "", "", 0},
    {"a97", "Backup", "mnuBackup", "BK", 0x3d3d9a},
    {"a98", "Restore", "mnuRestore", "RS", 0x3d3d9a},
    {"a147", "Calculator", "mnuCalculator", "CA", 0x555555},
    {"a2000", "Log Off", "mnuLogout", "LO", 0x8a6a2f},
    {"a3000", "Exit", "mnuExit", "EX", 0x9a2f2f},
    {"a3001", "", "", "", 0},
    {"a3002", "Information", "", "i", 0x2f5d8a},
};
// clang-format on

QIcon buttonIcon(const ToolButton& b) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
    p.fillPath(path, QColor(b.colour));
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.drawPath(path);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(2, 2, 28, 28), Qt::AlignCenter, QString::fromLatin1(b.letters));
    return QIcon(pm);
}

const ToolButton* toolButton(const QString& key) {
    for (const ToolButton& b : kToolButtons)
        if (*b.key && key == QLatin1String(b.key)) return &b;
    return nullptr;
}

// The MySQL folder written into a new ini file: the private server's data folder.
QString defaultServerFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(kProductName + QStringLiteral("/server/data"));
}

// At most 99 characters of an ini value are taken.
QString iniValue(const QString& key) {
    return IniFile::read(QStringLiteral("SERVER"), key).left(99);
}

}  // namespace

mdiOrbane::mdiOrbane(QWidget* parent) : QMainWindow(parent), mdiArea_(new QMdiArea(this)) {
    setObjectName(QStringLiteral("mdiOrbane"));
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    // When a child window closes, the one active before it becomes active.
    mdiArea_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(mdiArea_);
    setWindowTitle(productCaption());
    resize(1024, 720);
    runner_ = new CommandRunner(*this);

    MenuTree::build(menuBar(), this);
    for (const char* name : {"mnuTileHorizontally", "mnuTileVertically", "mnuCascade", "mnuArrangeIcons", "mnuToggleToolbar"})
        if (QAction* a = MenuTree::action(this, QString::fromLatin1(name))) a->setCheckable(true);
    if (QAction* a = MenuTree::action(this, QStringLiteral("mnuLogin"))) a->setCheckable(true);

    buildToolbar();
    buildStatusBar();
    wireMenus();

    tmrTime_ = new QTimer(this);
    tmrTime_->setObjectName(QStringLiteral("tmrTime"));
    tmrTime_->setInterval(1000);
    connect(tmrTime_, &QTimer::timeout, this, &mdiOrbane::tmrTime_Timer);

    // A child window that comes up with no control of its own holding the
    // focus (Qt hands it to the first control that takes the focus, even a
    // disabled one, which then takes nothing) gives it to its first control
    // that can take it, in the tab order, so that the keys reach the window.
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (!sub) return;
        QTimer::singleShot(0, sub, [this, sub] {
            if (!sub->isVisible() || mdiArea_->activeSubWindow() != sub || QApplication::activeWindow() != this) return;
            if (QWidget* f = QApplication::focusWidget(); f && f != sub && sub->isAncestorOf(f)) return;
            QWidget* w = sub->widget();
            for (int step = 0; w && step < 5000; ++step) {
                w = w->nextInFocusChain();
                if (!w || w == sub->widget()) break;
                if (sub->isAncestorOf(w) && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) {
                    w->setFocus(Qt::OtherFocusReason);
                    return;
                }
            }
        });
    });
    mdiArea_->viewport()->installEventFilter(this);
    WindowRegistry::setMainWindow(this);
    // A child window's own button access keys come before the menu bar's.
    ButtonKeys::install(this);
    // Tab enters an option group at its chosen option.
    OptionGroupTabs::install(this);
}

mdiOrbane::~mdiOrbane() { delete runner_; }

QString mdiOrbane::productCaption() { return clsDays::mainCaption(); }

QString mdiOrbane::userCaption(const QString& userId) {
    return kProductName + QStringLiteral("  - Current User :  ") + userId;
}

void mdiOrbane::showLoginCaption() {
    const bool loggedIn = gConn.isOpen() && !gUserId.isEmpty();
    setWindowTitle(loggedIn ? userCaption(gUserId) : productCaption());
}

QLabel* mdiOrbane::statusPanel(int panel) const {
    return findChild<QLabel*>(QStringLiteral("sbOrbanePanel%1").arg(panel));
}

void mdiOrbane::buildToolbar() {
    tbMenu_ = addToolBar(QStringLiteral("Toolbar"));
    tbMenu_->setObjectName(QStringLiteral("tbMenu"));
    tbMenu_->setMovable(false);
    tbMenu_->setIconSize(QSize(24, 24));
    for (const ToolButton& b : kToolButtons) {
        const QString key = QString::fromLatin1(b.key);
        if (key.isEmpty() || key == QLatin1String("a3001")) {
            QAction* sep = tbMenu_->addSeparator();
            sep->setObjectName(key);
            continue;
        }
        QAction* a = tbMenu_->addAction(buttonIcon(b), QString::fromLatin1(b.text));
        a->setObjectName(key);
        a->setToolTip(QString::fromLatin1(b.text));
        connect(a, &QAction::triggered, this, [this, a] { toolbarClick(a); });
        if (*b.item) enforceAvailability(a, QString::fromLatin1(b.item));
    }
    // The last two places are never shown.
    for (QAction* a : tbMenu_->actions())
        if (a->objectName() == QLatin1String("a3001") || a->objectName() == QLatin1String("a3002")) a->setVisible(false);
}

void mdiOrbane::buildStatusBar() {
    sbOrbane_ = statusBar();
    sbOrbane_->setObjectName(QStringLiteral("sbOrbane"));
    sbOrbane_->setSizeGripEnabled(true);
    // Design widths in twips (15 to the pixel); design texts, which are also the tool tips.
    const struct {
        int twips;
        const char* text;
    } panels[] = {{4500, "Open/Create a new company"}, {2500, ""}, {3500, "<Period>"}, {1500, ""}};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromLatin1(panels[i].text), sbOrbane_);
        label->setObjectName(QStringLiteral("sbOrbanePanel%1").arg(i + 1));
        label->setToolTip(QString::fromLatin1(panels[i].text));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMinimumWidth(panels[i].twips / 15);
        label->setIndent(4);
        sbOrbane_->addWidget(label, i == 0 ? 1 : 0);
    }
    // How far a quick or automatic backup is, while one runs (ShellHooks::setStatusProgress).
    auto* progress = new QProgressBar(sbOrbane_);
    progress->setObjectName(QStringLiteral("sbOrbaneProgress"));
    progress->setRange(0, 1000);
    progress->setMaximumWidth(160);
    progress->setFormat(QStringLiteral("%p%"));
    sbOrbane_->addPermanentWidget(progress);
    progress->hide();
}

void mdiOrbane::wireMenus() {
    for (const MenuTree::Item& it : MenuTree::items()) {
        const QString name = QString::fromLatin1(it.name);
        QAction* a = MenuTree::action(this, name, it.index);
        if (!a) continue;
        if (name == QLatin1String("pops")) {
            // The account tree's menu: the chart of accounts runs the item.
            const int index = it.index;
            connect(a, &QAction::triggered, this, [this, index] {
                try {
                    QWidget* accounts = WindowRegistry::existingWindow(QStringLiteral("frmAccounts"));
                    if (accounts)
                        QMetaObject::invokeMethod(accounts, "PopClick", Qt::DirectConnection, Q_ARG(int, index));
                } catch (const std::exception& e) {
                    MsgBox::show(errorText(e), MsgBox::Information, kProductName, this);
                }
            });
        } else if (name == QLatin1String("popReport")) {
            const int index = it.index;
            connect(a, &QAction::triggered, this, [index] {
                if (ShellHooks::popReportClick) ShellHooks::popReportClick(index);
            });
        } else if (name == QLatin1String("mnupopasnd") || name == QLatin1String("mnupopdesnd")) {
            const bool descending = name == QLatin1String("mnupopdesnd");
            connect(a, &QAction::triggered, this, [this, descending] {
                if (ShellHooks::gSortColumn.isEmpty()) return;
                try {
                    if (ShellHooks::gSortInPlace && ShellHooks::gSortInPlace(descending)) return;
                    QString sql = QStringLiteral("Select ") + ShellHooks::gSortFields + QStringLiteral(" from ") +
                                  ShellHooks::gSortFrom + QStringLiteral(" order by ") + ShellHooks::gSortColumn;
                    if (descending) sql += QStringLiteral(" desc");
                    const DataTable rows = gConn.openRecordset(sql).detach();
                    if (ShellHooks::gSortGrid) ShellHooks::gSortGrid(rows);
                } catch (const DbException& e) {
                    MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
                } catch (const std::exception& e) {
                    MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
                }
            });
        } else if (MenuCommands::find(name)) {
            connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
            enforceAvailability(a, name);
        }
    }
    // The Settings menu's own click: the check mark of Toggle Toolbar follows the toolbar.
    if (auto* settings = findChild<QMenu*>(QStringLiteral("mnuSettings"))) {
        connect(settings, &QMenu::aboutToShow, this, [this] {
            Screen::setMousePointer(Screen::vbHourglass);
            if (QAction* toggle = MenuTree::action(this, QStringLiteral("mnuToggleToolbar")))
                toggle->setChecked(!tbMenu_->isHidden());
            Screen::setMousePointer(Screen::vbDefault);
        });
    }
}

// A command whose window (or other operation) is not there keeps its item
// disabled: whoever enables the item, it is disabled again once that code is done.
void mdiOrbane::enforceAvailability(QAction* action, const QString& item) {
    const ShellCommand::Command* command = MenuCommands::find(item);
    if (!command) return;
    const auto check = [action, command] {
        if (action->isEnabled() && !MenuCommands::available(*command)) action->setEnabled(false);
    };
    connect(action, &QAction::changed, this, [action, command, check] {
        if (action->isEnabled() && !MenuCommands::available(*command)) QTimer::singleShot(0, action, check);
    });
    check();
}

void mdiOrbane::refreshCommandStates() {
    const QList<QAction*> actions = findChildren<QAction*>();
    for (QAction* a : actions) {
        QString item = a->objectName();
        if (const ToolButton* b = toolButton(item)) item = QString::fromLatin1(b->item);
        const ShellCommand::Command* command = MenuCommands::find(item);
        if (command && a->isEnabled() && !MenuCommands::available(*command)) a->setEnabled(false);
    }
}

void mdiOrbane::runCommand(const QString& item) {
    const ShellCommand::Command* command = MenuCommands::find(item);
    if (!command) return;
    runner_->run(*command, MenuTree::action(this, item));
}

void mdiOrbane::toolbarClick(QAction* button) {
    const ToolButton* b = toolButton(button ? button->objectName() : QString());
    if (!b || !*b->item) return;  // separators and Information do nothing
    const QString key = QString::fromLatin1(b->key);
    try {
        if ((key == QLatin1String("a1000") || key == QLatin1String("a2000")) && !MainCommands::backupCheck()) return;
        runCommand(QString::fromLatin1(b->item));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kProductName, this);
    }
}

void mdiOrbane::sbCloseChildWindows() { MainWindowParts::closeChildWindows(this); }

void mdiOrbane::sbCloseAllForms() { sbCloseChildWindows(); }

void mdiOrbane::sbLockMenus() { ShellRights::sbLockMenus(this); }

void mdiOrbane::setArrangementCheck(const QString& item) {
    for (const char* name : {"mnuTileHorizontally", "mnuTileVertically", "mnuCascade", "mnuArrangeIcons"})
        if (QAction* a = MenuTree::action(this, QString::fromLatin1(name))) a->setChecked(item == QLatin1String(name));
}

void mdiOrbane::sbSetBackground() {
    try {
        const float width = float(Screen::Width()) / float(Screen::TwipsPerPixelX());
        const QString path = width == 800.0f ? QStringLiteral(":/shell/images/bg800.png") : QStringLiteral(":/shell/images/bg1024.png");
        QPixmap picture(path);
        if (picture.isNull()) throw std::runtime_error("The background picture cannot be loaded.");
        background_ = picture;
        fitBackground();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kProductName, this);
    }
}

void mdiOrbane::fitBackground() {
    if (background_.isNull()) return;
    const QSize size = mdiArea_->viewport()->size();
    if (size.isEmpty()) return;
    mdiArea_->setBackground(QBrush(background_.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)));
}

bool mdiOrbane::Form_Load() {
    // 2. The server settings.
    if (!IniFile::exists()) {
        bool ok = false;
        const QString name = QInputDialog::getText(this, kProductName, QStringLiteral("Please Enter the Server name"),
                                                   QLineEdit::Normal, QString(), &ok);
        gServerName = ok ? name.left(99) : QString();
        gMySqlDir = defaultServerFolder();
        quietly([] {
            IniFile::write(QStringLiteral("SERVER"), QStringLiteral("Name"), gServerName);
            IniFile::write(QStringLiteral("SERVER"), QStringLiteral("DIR"), gMySqlDir);
        });
    } else {
        for (const char* key : {"Name", "DIR"}) {
            const QString value = iniValue(QString::fromLatin1(key));
            if (value.isEmpty()) {
                MsgBox::show(QStringLiteral("Server information is not properly specified in ") + kProductName + QStringLiteral(".ini"), MsgBox::OkOnly,
                             kProductName, this);
                return false;
            }
            (qstrcmp(key, "Name") == 0 ? gServerName : gMySqlDir) = value;
        }
    }
    // 3. Caption, 4. background, 5. lock-down.
    setWindowTitle(clsDays::mainCaption());
    quietly([this] { sbSetBackground(); });
    quietly([this] { sbLockMenus(); });
    // 6. The day's date.
    quietly([this] { statusPanel(4)->setText(formatDate(QDate::currentDate())); });
    // 7. File and Exit on, Login and Logout off.
    quietly([this] {
        MenuTree::action(this, QStringLiteral("mnufile"))->setEnabled(true);
        MenuTree::action(this, QStringLiteral("mnuExit"))->setEnabled(true);
        MenuTree::action(this, QStringLiteral("mnuLogin"))->setEnabled(false);
        MenuTree::action(this, QStringLiteral("mnuLogout"))->setEnabled(false);
    });
    // 8. Child windows in cascade, no arrangement checked.
    quietly([this] {
        sbCascadeMdiWindows(mdiArea_);
        setArrangementCheck(QString());
    });
    tmrTime_->start();
    // The window is on screen before the start-up company's login comes up over it:
    // where the user left it, or maximised at the first start.
    showAtSavedPlace();
    // 9. The start-up company, with its login.
    quietly([] {
        gStartupCompany = GetSetting(QStringLiteral("Startup"), QStringLiteral("Company"));
        if (!gStartupCompany.isEmpty() && CompanyLink::canAutoOpenCompany()) CompanyLink::AutoOpenCompany(gStartupCompany);
    });
    // 10. The menus that follow the company's options.
    quietly([this] { applyCompanyMenus(); });
    refreshCommandStates();
    showLoginCaption();
    return true;
}

void mdiOrbane::showAtSavedPlace() {
    const QByteArray saved = QByteArray::fromBase64(GetSetting(QStringLiteral("Settings"), QStringLiteral("MainWindow")).toLatin1());
    if (!saved.isEmpty() && restoreGeometry(saved)) {
        show();
        return;
    }
    // The whole screen also where no window manager carries out the maximising.
    if (QScreen* s = screen()) setGeometry(s->availableGeometry());
    showMaximized();
}

// A company option only hides: an item whose right the user lacks stays hidden.
void mdiOrbane::applyCompanyMenus() {
    using Option = MainWindowParts::Option;
    constexpr int both = Option::Visible | Option::Enabled;
    MainWindowParts::applyOptions(this, {{QStringLiteral("mnuDistributor"), gCompDistributor, both},
                                         {QStringLiteral("mnuRDistributor"), gCompDistributor, both},
                                         {QStringLiteral("mnuInsuranceCompanies"), gBlnInsurance, both},
                                         {QStringLiteral("mnuFreeIssue"), gSalesFree, Option::Visible}});
}

void mdiOrbane::tmrTime_Timer() {
    tmrTime_->stop();
    gEscPressed = false;
}

void mdiOrbane::windowStateChanged() {
    if (isMaximized()) {
        tmrTime_->start();
    } else {
        // A stopped timer never ends a pending Esc: it ends here instead.
        tmrTime_->stop();
        gEscPressed = false;
    }
}

void mdiOrbane::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) windowStateChanged();
}

// F10 that no window took opens the menu bar (its first menu), as Alt alone does.
void mdiOrbane::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F10 && !(event->modifiers() & ~Qt::KeypadModifier)) {
        for (QAction* a : menuBar()->actions())
            if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
                menuBar()->setActiveAction(a);
                event->accept();
                return;
            }
    }
    QMainWindow::keyPressEvent(event);
}

void mdiOrbane::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    windowStateChanged();
}

bool mdiOrbane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mdiArea_->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            backgroundDoubleClick();
        } else if (event->type() == QEvent::Resize) {
            fitBackground();
        } else if (event->type() == QEvent::ChildAdded) {
            // Each child window's frame is told when its window closes itself (the
            // frame is still being made when it is added: look once it is done).
            QPointer<QObject> child = static_cast<QChildEvent*>(event)->child();
            QTimer::singleShot(0, this, [this, child] {
                auto* frame = qobject_cast<QMdiSubWindow*>(child.data());
                if (QWidget* w = frame ? frame->widget() : nullptr) w->installEventFilter(this);
            });
        }
    } else if (event->type() == QEvent::Close) {
        // A child window that closes itself (rather than through its frame) takes
        // its frame along, so no empty frame stays behind.
        auto* w = qobject_cast<QWidget*>(watched);
        auto* frame = w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
        if (frame) closeFrameWhenClosed(w, frame, QThread::currentThread()->loopLevel());
    }
    return QMainWindow::eventFilter(watched, event);
}

// The frame goes once its window has closed. The window may still be asking
// first (the question's own event loop runs this check): while a loop opened
// since the close is running, look again a little later.
void mdiOrbane::closeFrameWhenClosed(QWidget* window, QMdiSubWindow* frame, int loopLevel) {
    QPointer<QWidget> guard(window);
    const auto check = [this, guard, frame, loopLevel] {
        if (!frame->isVisible()) return;
        if (!guard || guard->isHidden()) frame->close();
        else if (QThread::currentThread()->loopLevel() > loopLevel) closeFrameWhenClosed(guard, frame, loopLevel);
    };
    QTimer::singleShot(loopLevel < QThread::currentThread()->loopLevel() ? 20 : 0, frame, check);
}

// A double-click on the empty background opens the point of sale, modally, for
// a user who may use it. A first Esc pending stays so: only the Esc timer's
// tick (or the window leaving its maximised state) ends it.
void mdiOrbane::backgroundDoubleClick() {
    if (!gConn.isOpen()) return;
    QAction* pos = MenuTree::action(this, QStringLiteral("mnuPOS"));
    if (!pos || !pos->isVisible() || !pos->isEnabled()) return;
    const int id = MainWindowParts::menuIdOf(pos);
    if (!ShellRights::holdsMenu(id)) return;
    try {
        QWidget* w = WindowRegistry::window(QStringLiteral("frmPOS"));
        if (!w) return;
        if (w->parentWidget() != this) w->setParent(this, Qt::Window);
        w->setAttribute(Qt::WA_DeleteOnClose);
        FormAccess::ensureLoaded(w);
        ShellRights::subfnPrev(w, id);
        Forms::showModal(w);
    } catch (const DbException& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kProductName, this);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kProductName, this);
    }
}

void mdiOrbane::closeEvent(QCloseEvent* event) {
    if (!MainCommands::backupCheck()) {
        event->ignore();
        return;
    }
    // Entries not saved in any window are asked about once, before anything else goes.
    if (!UnsavedEntries::mayLeaveAll(MainWindowParts::openWindows(this))) {
        event->ignore();
        return;
    }
    // The backup is offered only where the backup window is there to take it.
    if (gConn.isOpen() && WindowRegistry::isRegistered(QStringLiteral("frmDataBackup"))) {
        try {
            const int answer = MsgBox::show(QStringLiteral("It is recommended to take backup on regular basis.\n"
                                                           "Do you want to backup the data file now?"),
                                            MsgBox::YesNoCancel, kProductName, this);
            if (answer == MsgBox::Cancel) {
                event->ignore();
                return;
            }
            if (answer == MsgBox::Yes) {
                if (QWidget* backup = WindowRegistry::window(QStringLiteral("frmDataBackup"))) {
                    if (backup->parentWidget() != this) backup->setParent(this, backup->windowFlags() | Qt::Window);
                    backup->setAttribute(Qt::WA_DeleteOnClose);
                    FormAccess::ensureLoaded(backup);
                    Forms::showModal(backup);
                }
            }
        } catch (const DbException& e) {
            MsgBox::show(errorText(e), MsgBox::Information, kProductName, this);
        } catch (const std::exception& e) {
            MsgBox::show(errorText(e), MsgBox::Information, kProductName, this);
        }
    }
    quietly([] {
        if (gConn.isOpen()) gConn.close();
    });
    quietly([this] { SaveSetting(QStringLiteral("Settings"), QStringLiteral("MainWindow"), QString::fromLatin1(saveGeometry().toBase64())); });
    // The program ends: the windows of their own beside the main window go too.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && w->parentWidget() == this) w->hide();
    event->accept();
}
