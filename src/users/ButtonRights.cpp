#include "users/ButtonRights.h"

#include "core/db/Connection.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "platform/Forms.h"
#include "users/UserRights.h"

#include <QWidget>

#include <optional>

namespace {

QWidget* namedControl(QWidget* window, const QString& name) {
    if (QWidget* exact = window->findChild<QWidget*>(name)) return exact;
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all)
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

struct Place {
    QChar letter;
    QWidget* button;
};

// Hides the buttons in the order Save, Edit, Delete, Clear, Show, Print, then
// shows those that the letters grant.
void applyLetters(const QString& letters, const QList<Place>& places) {
    for (const Place& p : places)
        if (p.button) p.button->setVisible(false);
    for (const Place& p : places)
        if (p.button && UserRights::lettersGrant(letters, p.letter)) p.button->setVisible(true);
}

}  // namespace

void subfnPrev(Connection& conn, QWidget* window, int menuId) {
    if (!window) return;
    RightsHook::actUnder(window, menuId);
    const std::optional<QString> letters = UserRights::buttonRestriction(conn, menuId);
    if (!letters) return;
    applyLetters(*letters, {{QLatin1Char('S'), namedControl(window, QStringLiteral("CmdSave"))},
                            {QLatin1Char('E'), namedControl(window, QStringLiteral("cmdedit"))},
                            {QLatin1Char('D'), namedControl(window, QStringLiteral("CmdDelete"))},
                            {QLatin1Char('C'), namedControl(window, QStringLiteral("CmdClear"))},
                            {QLatin1Char('H'), namedControl(window, QStringLiteral("cmdShow"))},
                            {QLatin1Char('P'), namedControl(window, QStringLiteral("CmdPrint"))}});
}

void subfnPrev(QWidget* window, int menuId) { subfnPrev(gConn, window, menuId); }

void subBtnCtrl(Connection& conn, int menuId, QWidget* save, QWidget* edit, QWidget* del, QWidget* show,
                QWidget* print, QWidget* clear) {
    for (QWidget* button : {save, edit, del, show, print, clear})
        RightsHook::actUnder(Forms::formOf(button), menuId);
    const std::optional<QString> letters = UserRights::buttonRestriction(conn, menuId);
    if (!letters) return;
    applyLetters(*letters, {{QLatin1Char('S'), save},
                            {QLatin1Char('E'), edit},
                            {QLatin1Char('D'), del},
                            {QLatin1Char('C'), clear},
                            {QLatin1Char('H'), show},
                            {QLatin1Char('P'), print}});
}

void subBtnCtrl(int menuId, QWidget* save, QWidget* edit, QWidget* del, QWidget* show, QWidget* print,
                QWidget* clear) {
    subBtnCtrl(gConn, menuId, save, edit, del, show, print, clear);
}
