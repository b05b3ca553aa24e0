#include "masters/WindowStart.h"

#include "core/hooks/RightsHook.h"
#include "core/ui/NamedControls.h"
#include "core/ui/WindowSetup.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <exception>
#include <utility>

void startCatalogueWindow(QWidget* window, KeyPreview::Handler onKey) {
    startCatalogueWindow(window, -1, std::move(onKey));
}

void startCatalogueWindow(QWidget* window, int menuId, KeyPreview::Handler onKey) {
    if (menuId >= 0 && RightsHook::menuIdOfWindow(window) < 0) RightsHook::actUnder(window, menuId);
    KeyPreview::install(window, std::move(onKey));
    try {
        sbCentreForm(window);
    } catch (const std::exception&) {
    }
}

void detachFromControls(QWidget* window) {
    for (QObject* c : window->findChildren<QObject*>())
        QObject::disconnect(c, nullptr, window, nullptr);
}

std::tuple<QPushButton*, QPushButton*, QPushButton*, QPushButton*, QPushButton*>
catalogueButtons(QWidget* parent, const QString& editTip, const QString& deleteTip, const QString& closeTip) {
    QPushButton* save =
        namedButton(parent, "CmdSave", QStringLiteral("&Save"), QStringLiteral("Save data (Alt+S)"));
    QPushButton* edit = namedButton(parent, "cmdedit", QStringLiteral("&Edit"), editTip);
    QPushButton* remove = namedButton(parent, "CmdDelete", QStringLiteral("&Delete"), deleteTip);
    QPushButton* clear =
        namedButton(parent, "CmdClear", QStringLiteral("&Clear"), QStringLiteral("Clear data ( Alt+C)"));
    QPushButton* close = namedButton(parent, "cmdclose", QStringLiteral("C&lose"), closeTip);
    return {save, edit, remove, clear, close};
}

QHBoxLayout* catalogueButtonRow(QPushButton* save, QPushButton* edit, QPushButton* remove, QPushButton* clear,
                                QPushButton* close) {
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {save, edit, remove, clear, close}) row->addWidget(b);
    return row;
}

void layOutCatalogue(QWidget* window, QLayout* search, QLayout* left, QLayout* right) {
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);
    auto* outer = new QVBoxLayout(window);
    outer->addLayout(search);
    outer->addLayout(body, 1);
}
