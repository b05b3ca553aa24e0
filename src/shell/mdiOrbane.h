#pragma once

#include <QMainWindow>
#include <QPixmap>

class CommandRunner;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QStatusBar;
class QTimer;
class QToolBar;

// The main window: the frame of every other window of the program.
//
// Parts that other areas find by object name:
//  - the menu tree (MenuTree.h): every item a QAction named as its control, with
//    the dynamic properties "menuId" and "HelpContextID" (its menu id) and
//    "Index" (control arrays); a menu's QAction is its QMenu's menuAction(), and
//    the QMenu carries the same name;
//  - the toolbar "tbMenu" (QToolBar), whose buttons are QActions named "a" + the
//    menu id they stand for, plus "a1000" Open Company, "a2000" Log Off, "a3000"
//    Exit, the separator "a3001" and "a3002" Information; the other separators
//    carry no name;
//  - the double-Esc timer "tmrTime" (QTimer, 1000 ms, single tick): its tick
//    clears gEscPressed;
//  - the MDI area "mdiArea" (QMdiArea), the central widget;
//  - the status bar "sbOrbane" (QStatusBar) with four QLabels:
//      "sbOrbanePanel1"  the open company: "Corvena - " + its name, design text
//                        "Open/Create a new company"; "Taking backup..." while
//                        a backup runs;
//      "sbOrbanePanel2"  unused;
//      "sbOrbanePanel3"  the period ("Period: ..."), or the mode of a master
//                        window ("MODE : NEW"); design text "<Period>";
//      "sbOrbanePanel4"  the day's date, "dd/MMM/yyyy", set while loading.
//
// Menu commands run through runCommand(); a command whose window (or other
// area's operation) is not there yet keeps its item and toolbar button disabled.
//
// program (`src/main.cpp`): starts the application and the main window `mdiOrbane`. `src/program`
// (`corvena_program`) holds `registerProgramWindows()`, the one routine that calls every area's
// registration; `main` and the tests over the whole main window (`tests/program`) both call it.
//
// The main window `mdiOrbane` carries every menu item as a `QAction` named as the system names it, with
// its menu id in the property `menuId`; the toolbar `tbMenu`, the Esc timer `tmrTime` and the status
// panels are found by name.
class mdiOrbane : public QMainWindow {
    Q_OBJECT
public:
    explicit mdiOrbane(QWidget* parent = nullptr);
    ~mdiOrbane() override;

    QMdiArea* mdiArea() const { return mdiArea_; }
    QToolBar* toolbar() const { return tbMenu_; }
    QTimer* tmrTime() const { return tmrTime_; }
    QLabel* statusPanel(int panel) const;

    // "Corvena " + major.minor, and ".revision" when the revision is not 0.
    static QString productCaption();
    // The caption of a logged-in user, as the login window sets it.
    static QString userCaption(const QString& userId);
    // The caption follows the login: the user's caption while someone is logged
    // in on an open company, the product caption otherwise. Every menu command
    // ends with it, whatever it did or failed to do.
    Q_INVOKABLE void showLoginCaption();

    // Loading: the server settings from the ini file (asked for and written on
    // the first start), caption, background, lock-down, status bar, menu states,
    // the start-up company with its login, and the company's option menus.
    // False when the ini file names no server: the program must end.
    bool Form_Load();

    // Runs a menu item's command, as a click on the item does.
    Q_INVOKABLE void runCommand(const QString& item);
    // A click on a toolbar button.
    void toolbarClick(QAction* button);

    // Closes the active child window again and again until none is left or one
    // refuses to close.
    Q_INVOKABLE void sbCloseChildWindows();
    Q_INVOKABLE void sbCloseAllForms();
    // The lock-down of the menus (core's MainWindowParts::lockDown): every item
    // that needs a right hidden and disabled with its toolbar button, the Window
    // menu hidden, the child windows closed, nobody logged in.
    Q_INVOKABLE void sbLockMenus();

    // Sets the background picture for the screen width: the 800 x 500 picture on a
    // screen exactly 800 pixels wide, the 1024 x 640 one on any other.
    void sbSetBackground();
    const QPixmap& backgroundPicture() const { return background_; }

    // Clears the check marks of the four arrangement items, then checks `item`
    // (empty: none).
    void setArrangementCheck(const QString& item);

    // Disables again every menu item and toolbar button whose command is not
    // available (its window not registered yet); called after the grants.
    Q_INVOKABLE void refreshCommandStates();

    // The company-dependent menus after a company open: Distributor, Insurance
    // Company and Free Issue follow the company's options, which only hide: an
    // item the user holds no right to stays hidden whatever the option says.
    void applyCompanyMenus();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeFrameWhenClosed(QWidget* window, QMdiSubWindow* frame, int loopLevel);
    // Shows the window at the place and size it had when the program last ended,
    // maximised when none was kept.
    void showAtSavedPlace();
    void buildToolbar();
    void buildStatusBar();
    void wireMenus();
    void enforceAvailability(QAction* action, const QString& item);
    void windowStateChanged();
    void backgroundDoubleClick();
    void fitBackground();
    void tmrTime_Timer();

    QMdiArea* mdiArea_;
    QToolBar* tbMenu_ = nullptr;
    QStatusBar* sbOrbane_ = nullptr;
    QTimer* tmrTime_ = nullptr;
    CommandRunner* runner_ = nullptr;
    QPixmap background_;
};
