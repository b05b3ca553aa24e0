#pragma once

class Connection;
class QWidget;

// The button rights a menu command applies to the window it opened: the role's
// letters for the menu id (UserRights::buttonRestriction) decide which of the
// Save, Edit, Delete, Clear, Show and Print buttons stay visible. Without a
// restriction every button keeps its present visibility; with one, the six are
// hidden and those whose letters the text holds are shown again. Only the
// visibility changes. A missing button is passed over. A failing query throws
// DbException and changes no button.
//
// The window (or the window of each button handed over) also gets the menu id
// in its property "menuId", so that its handlers can check the same rights
// when the buttons are pressed (RightsHook::windowHoldsButton).

// The buttons found by name: CmdSave, cmdedit, CmdDelete, CmdClear, cmdShow, CmdPrint.
void subfnPrev(Connection& conn, QWidget* window, int menuId);
void subfnPrev(QWidget* window, int menuId);  // on gConn

// The buttons handed over; any of them may be null.
void subBtnCtrl(Connection& conn, int menuId, QWidget* save, QWidget* edit, QWidget* del, QWidget* show,
                QWidget* print, QWidget* clear);
void subBtnCtrl(int menuId, QWidget* save, QWidget* edit, QWidget* del, QWidget* show, QWidget* print,
                QWidget* clear);  // on gConn
