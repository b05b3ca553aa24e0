#pragma once

#include "platform/KeyPreview.h"

#include <QObject>
#include <QPushButton>
#include <QString>

#include <tuple>

class QHBoxLayout;
class QLayout;
class QWidget;

// What every catalogue window does first when it loads: it sees each key before
// its controls (through `onKey`) and is centred with the common look (a failure
// to centre is ignored). With `menuId`, a window opened outside the menu (by
// another window's button) acts under that menu command's rights.
//
// A master window starts there with `startCatalogueWindow` (`masters/WindowStart.h`: its key preview,
// centring, and with a menu id the rights it acts under when another window opened it), and its destructor
// calls `detachFromControls`.
void startCatalogueWindow(QWidget* window, KeyPreview::Handler onKey);
void startCatalogueWindow(QWidget* window, int menuId, KeyPreview::Handler onKey);

// For a window's destructor: the controls going down with it (focus leaving a
// box, ...) no longer reach its handlers.
void detachFromControls(QWidget* window);

// A master window's Save, Edit, Delete, Clear and Close buttons ("CmdSave",
// "cmdedit", "CmdDelete", "CmdClear", "cmdclose"), made in that order, with
// the Edit and Delete tips as the window spells them and its own Close tip.
std::tuple<QPushButton*, QPushButton*, QPushButton*, QPushButton*, QPushButton*>
catalogueButtons(QWidget* parent, const QString& editTip, const QString& deleteTip, const QString& closeTip);

// Those buttons side by side, in that order.
QHBoxLayout* catalogueButtonRow(QPushButton* save, QPushButton* edit, QPushButton* remove, QPushButton* clear,
                                QPushButton* close);

// A catalogue window's layout: the search strip across the top, below it the
// left side and the right side, which takes the width left over.
void layOutCatalogue(QWidget* window, QLayout* search, QLayout* left, QLayout* right);
