#include "core/ui/KeyNavigation.h"

#include "core/state/ProgramState.h"
#include "core/hooks/MainWindowParts.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "platform/Screen.h"
#include "platform/SendKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include <exception>
#include <optional>

namespace {

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool nameIn(const QString& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (sameName(name, QLatin1String(n))) return true;
    return false;
}

// The named control of the window, its name compared without regard to case.
template <typename T>
T* findControl(QWidget* window, const QString& name) {
    if (T* exact = window->findChild<T*>(name)) return exact;
    const auto all = window->findChildren<T*>();
    for (T* c : all)
        if (sameName(c->objectName(), name)) return c;
    return nullptr;
}

// The window's focused control: its last focused child, taken up to the first
// widget that carries a name of the program (inner parts of a compound control
// stand for the control).
QWidget* focusedControl(QWidget* window) {
    QWidget* w = window->focusWidget();
    if (!w) {
        QWidget* app = QApplication::focusWidget();
        if (app && window->isAncestorOf(app)) w = app;
    }
    while (w && w != window && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
        w = w->parentWidget();
    return w == window ? nullptr : w;
}

// The caption of the control's container: a frame's title, the current tab's
// text for a control on a tab widget, or the window's caption. Plain widgets in
// between (layout holders) are passed over. Null when there is none.
std::optional<QString> containerCaption(QWidget* control, QWidget* window) {
    for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title();
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) return tabs->tabText(tabs->currentIndex());
        if (w == window) return window->windowTitle();
    }
    return std::nullopt;
}

void startEscTimer() { escTimer()->start(); }

void giveMainWindowFocus() {
    QWidget* main = WindowRegistry::mainWindow();
    if (!main) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != main) return;  // another modal window is open
    main->activateWindow();
    main->setFocus(Qt::OtherFocusReason);
}

// The enquiry acts under the menu of the window F5 was pressed in.
void showProductEnquiry(const QWidget* window) {
    QWidget* enquiry = WindowRegistry::existingWindow(QStringLiteral("frmProductEnquiry"));
    if (enquiry && enquiry->isVisible()) {
        // F5 handed on by the enquiry window itself: it is already open.
        Forms::bringToFront(enquiry);
        return;
    }
    enquiry = WindowRegistry::window(QStringLiteral("frmProductEnquiry"));
    if (!enquiry) return;
    RightsHook::actUnderOpener(enquiry, window);
    Forms::showModal(enquiry);
}

// F2: the grid and column of the first matching row of the table.
void moveToEntryGrid(QWidget* window) {
    QWidget* control = focusedControl(window);
    const QString windowName = window->objectName();
    const QString controlName = control ? control->objectName() : QString();
    QString grid;
    int column = 0;
    const std::optional<QString> caption = containerCaption(control, window);
    if (control && caption && *caption == QLatin1String("Prod&uct")) {
        grid = QStringLiteral("flxProduct");
        column = 3;
    } else if (control && caption && *caption == QLatin1String("&Adjustment")) {
        grid = QStringLiteral("flxadjust");
        column = 3;
    } else if (sameName(windowName, QStringLiteral("frmJourEntry")) && nameIn(controlName, {"txtDebit", "txtCredit", "txtComment"})) {
        grid = QStringLiteral("flxJourEntry");
        column = 2;
    } else if (sameName(windowName, QStringLiteral("frmCrNote")) && nameIn(controlName, {"txtAmt", "txtComment"})) {
        grid = QStringLiteral("flxCredit");
        column = 2;
    } else if (sameName(windowName, QStringLiteral("frmDbNote")) && nameIn(controlName, {"txtAmt", "txtComment"})) {
        grid = QStringLiteral("flxDebit");
        column = 2;
    } else if (sameName(windowName, QStringLiteral("frmJournalPro")) && nameIn(controlName, {"txtCredit", "txtDebit", "txtComment"})) {
        grid = QStringLiteral("flxJourproper");
        column = 2;
    } else if (sameName(windowName, QStringLiteral("frmOS")) &&
               nameIn(controlName, {"txtCode", "txtPacking", "dpExpiry", "bcBatch", "txtSRate", "txtQty", "txtcf",
                                    "txtRate", "txtST", "txtAST", "txtMRP"})) {
        grid = QStringLiteral("flxProduct");
        column = 3;
    } else if (nameIn(windowName, {"frmExcess", "frmDamage", "frmShortage", "frmStockTransfer"}) &&
               nameIn(controlName, {"txtCode", "bcBatch", "txtQty"})) {
        grid = QStringLiteral("flxProduct");
        column = 3;
    } else if (sameName(windowName, QStringLiteral("frmCounterSales")) &&
               nameIn(controlName, {"txtCode", "bcBatch", "bcUnit", "txtQty", "txtFree", "txtRate"})) {
        FlexGrid* product = findControl<FlexGrid>(window, QStringLiteral("flxProduct"));
        grid = product && product->isEnabled() ? QStringLiteral("flxProduct") : QStringLiteral("flxPostProduct");
        column = 3;
    } else if (nameIn(windowName, {"frmCashPay", "frmCashRcpt"}) &&
               nameIn(controlName, {"txtAmt", "bcVType", "txtTVno", "txtNarration", "dtpChdate"})) {
        grid = QStringLiteral("flxCash");
        column = 2;
    }
    if (grid.isEmpty()) return;
    if (FlexGrid* g = findControl<FlexGrid>(window, grid)) g->setCol(column);
}

// Removes "|", "\" and "'" from a text, in that order.
QString stripped(QString text) {
    text.remove(QLatin1Char('|'));
    text.remove(QLatin1Char('\\'));
    text.remove(QLatin1Char('\''));
    return text;
}

// Strips the control's text and puts the caret at its end; false for a control
// that is no text box or combo box.
bool stripText(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        const QString t = stripped(edit->text());
        if (t != edit->text()) edit->setText(t);
        edit->setCursorPosition(int(t.size()));
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (!combo->isEditable()) return true;
        const QString t = stripped(combo->currentText());
        if (t != combo->currentText()) combo->setEditText(t);
        if (combo->lineEdit()) combo->lineEdit()->setCursorPosition(int(t.size()));
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        const QString t = stripped(plain->toPlainText());
        if (t != plain->toPlainText()) plain->setPlainText(t);
        plain->moveCursor(QTextCursor::End);
        return true;
    }
    if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        const QString t = stripped(rich->toPlainText());
        if (t != rich->toPlainText()) rich->setPlainText(t);
        rich->moveCursor(QTextCursor::End);
        return true;
    }
    return false;
}

void stripCharacters(QWidget* window) {
    QWidget* control = focusedControl(window);
    if (!control) return;
    // Clean what is there now, and again once the key being handled has typed its character.
    if (!stripText(control)) return;
    QPointer<QWidget> guard(control);
    QTimer::singleShot(0, control, [guard] {
        if (guard) stripText(guard);
    });
}

void openProductCard(QWidget* window) {
    QWidget* control = focusedControl(window);
    const QString windowName = window->objectName();
    const QString controlName = control ? control->objectName() : QString();
    QString grid;
    if (nameIn(windowName, {"frmSalesInvoice", "frmSalesReturn", "frmSalesEstimation"}) &&
        nameIn(controlName, {"flxProduct", "txtCode", "bcBatch", "bcPacking", "txtQty", "txtFree", "txtRate", "ncDisc"})) {
        grid = QStringLiteral("flxProduct");
    } else if (sameName(windowName, QStringLiteral("frmNewPurchaseInvoice")) &&
               nameIn(controlName, {"flxProd", "txtCode", "bcBatch", "dpExpiry"})) {
        grid = QStringLiteral("flxProd");
    } else if (sameName(windowName, QStringLiteral("frmPurchaseReturn")) &&
               nameIn(controlName, {"flxProduct", "txtCode", "bcBatch", "dpExpiry", "mskExpiry", "txtPacking", "txtcf",
                                    "txtPurrate", "txtBonus", "txtSalesRate", "ncMRP", "ncTax", "NcAst", "txtQty",
                                    "txtFree"})) {
        grid = QStringLiteral("flxProduct");
    } else if (nameIn(windowName, {"frmMR", "frmDeliveryNote"}) &&
               nameIn(controlName, {"flxProduct", "txtCode", "bcBatch", "txtQty"})) {
        grid = QStringLiteral("flxProduct");
    }
    if (grid.isEmpty()) return;

    // Each step that fails is skipped; the next still runs.
    QString code;
    try {
        if (FlexGrid* g = findControl<FlexGrid>(window, grid)) code = g->TextMatrix(g->Row(), 2);
    } catch (const std::exception&) {
    }
    QWidget* card = WindowRegistry::window(QStringLiteral("frmProduct"));
    if (card) {
        RightsHook::actUnderOpener(card, window);  // the card acts under the document window's menu
        if (auto* tabs = card->findChild<QTabWidget*>(QStringLiteral("stItems")); tabs && tabs->count() > 1)
            tabs->setCurrentIndex(1);
        if (QWidget* box = findControl<QWidget>(card, QStringLiteral("txtPCode"))) box->setProperty("text", code);
        bool cancel = true;
        QMetaObject::invokeMethod(card, "txtPCode_Validate", Qt::DirectConnection, Q_ARG(bool&, cancel));
        // One of the main window's child windows, brought to the front.
        MainWindowParts::showChildWindow(card);
    }
    Screen::setMousePointer(Screen::vbDefault);
}

}  // namespace

QTimer* escTimer() {
    if (QWidget* main = WindowRegistry::mainWindow()) {
        if (auto* timer = main->findChild<QTimer*>(QStringLiteral("tmrTime"))) return timer;
    }
    // The stand-in while the main window has no "tmrTime".
    static QPointer<QTimer> fallback;
    if (!fallback) {
        fallback = new QTimer(qApp);
        fallback->setSingleShot(true);
        fallback->setInterval(1000);
        QObject::connect(fallback, &QTimer::timeout, [] { gEscPressed = false; });
    }
    return fallback;
}

void sbKeyNavigate(int& KeyCode, QWidget* window, int Shift) {
    if (!window) return;
    const int key = KeyCode;

    // 1. Esc: clear on the first press, close on a second within the second.
    if (key == KeyCodes::vbKeyEscape) {
        if (!gEscPressed) {
            gEscPressed = true;
            startEscTimer();
            SendKeys::postAccessKey(window, QLatin1Char('C'));
            return;
        }
        Forms::unload(window);
        giveMainWindowFocus();
        return;
    }

    // 2. F5: the product enquiry.
    if (key == KeyCodes::vbKeyF5 && !nameIn(window->objectName(), {"frmCompany", "frmAccounts", "FrmDesigner"}))
        showProductEnquiry(window);

    // 3. From here on nothing is reported.
    try {
        // 4. F2: into the window's grid.
        if (key == KeyCodes::vbKeyF2) {
            moveToEntryGrid(window);
            return;
        }
        // 5. Characters that never go into the database's texts.
        if (key == KeyCodes::vbKeyBackslash || key == KeyCodes::vbKeyQuote || key == '\\' || key == '|') {
            stripCharacters(window);
            return;
        }
        // 6. Ctrl+Alt+I: the product card.
        if (Shift == (KeyCodes::CtrlMask | KeyCodes::AltMask) && key == KeyCodes::vbKeyA + ('I' - 'A')) openProductCard(window);
    } catch (const std::exception&) {
    }
}
