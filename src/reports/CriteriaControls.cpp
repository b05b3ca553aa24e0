#include "reports/CriteriaControls.h"

#include "core/books/LedgerSql.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/hooks/LookupList.h"
#include "core/stock/BatchLists.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace CriteriaControls {

namespace {

using LedgerSql::codeMarks;

} // namespace

void syncPickTabStops(QWidget* window) {
    for (BCombo* b : window->findChildren<BCombo*>()) b->setTabStop(b->isEnabled());
}

void pickListLeft(BCombo* list) {
    if (list->ListIndex() >= 0) return;
    const int i = list->ListTextIndex(list->Text().trimmed());
    if (i >= 0) {
        list->setListIndex(i);
    } else {
        list->setListIndex(-1);
        list->setText(QString());
    }
}

void partyLists(QWidget* window, std::initializer_list<std::pair<QRadioButton*, BCombo*>> options) {
    for (const auto& [option, list] : options) {
        list->setEnabled(option->isChecked());
        if (!option->isChecked()) list->setListIndex(-1);
    }
    syncPickTabStops(window);
}

void fillAccountGroups(Connection& conn, BCombo* list, const QList<qint16>& roots) {
    list->Clear();
    QVariantList values;
    const QString in = codeMarks(clsAccount(conn).headTrees(roots), values);
    if (in.isEmpty()) return;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT HeadCode, HeadName FROM AccountHead WHERE HeadCode IN (") +
                                               in + QStringLiteral(") ORDER BY HeadName"),
                                           values);
         !rs.eof(); rs.moveNext()) {
        list->AddItem(rs.text(QStringLiteral("HeadName")));
        list->setItemData(list->NewIndex(), rs.value(0).toInt());
    }
}

void fillLedgers(Connection& conn, BCombo* list, const QList<qint16>& heads) {
    list->Clear();
    QVariantList values;
    const QString in = codeMarks(heads, values);
    if (in.isEmpty()) return;
    fillCodes(conn, list,
              QStringLiteral("SELECT LedCode, LedName FROM AccountLedger WHERE HeadCode IN (") + in +
                  QStringLiteral(") ORDER BY LedName"),
              values);
}

void fillCodes(Connection& conn, BCombo* list, const QString& sql, const QVariantList& values) {
    list->Clear();
    for (Recordset rs = conn.openRecordset(sql, values); !rs.eof(); rs.moveNext()) {
        list->AddItem(rs.value(1).toString().trimmed());
        list->setItemText(list->NewIndex(), rs.value(0).toString().trimmed());
    }
}

void fillNumbered(BCombo* list, const QList<QPair<qint16, QString>>& entries) {
    list->Clear();
    for (const auto& [code, name] : entries) {
        list->AddItem(name);
        list->setItemData(list->NewIndex(), code);
    }
}

void fillNumbered(Connection& conn, BCombo* list, const QString& sql) {
    list->Clear();
    for (Recordset rs = conn.openRecordset(sql); !rs.eof(); rs.moveNext()) {
        list->AddItem(rs.value(1).toString());
        list->setItemData(list->NewIndex(), rs.value(0).toInt());
    }
}

bool namesEntry(const BCombo* list) {
    const QString text = list->Text();
    return !text.trimmed().isEmpty() && list->ListTextIndex(text) >= 0;
}

void browseProduct(QLineEdit* box) {
    box->clear();
    sbAutoComplete(*box, qint16(GiveCellLeft(box)), qint16(GiveCellTop(box)));
}

void productCodeToName(QLineEdit* box) {
    ProductLookup* list = gProductCache();
    const QString typed = box->text();
    if (!list || typed.trimmed().isEmpty()) return;
    const QString name = list->GetName(typed).toString();
    if (!name.trimmed().isEmpty()) box->setText(name);
}

QString productCode(Connection& conn, const QString& name) {
    if (ProductLookup* list = gProductCache()) return list->GetCode(name).toString();
    if (name.trimmed().isEmpty()) return QString();
    return conn.scalar(QStringLiteral("SELECT pCode FROM Product WHERE pName = ?"), {name}).toString();
}

bool isOwnKey(const QWidget* window, QObject* watched) {
    auto* w = qobject_cast<QWidget*>(watched);
    return w && window->isAncestorOf(w) && window->isActiveWindow();
}

QKeyEvent* ownKeyPress(const QWidget* window, QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !isOwnKey(window, watched)) return nullptr;
    return static_cast<QKeyEvent*>(event);
}

QKeyEvent* ownKeyPress(const QWidget* window, QLineEdit* productBox, QObject* watched, QEvent* event) {
    if (watched == productBox && event->type() == QEvent::FocusOut) productCodeToName(productBox);
    return ownKeyPress(window, watched, event);
}

bool criteriaKey(QWidget* target, QKeyEvent* key, QLineEdit* productBox, bool dropQuotes) {
    if (target == productBox) {
        if (dropQuotes && key->text() == QLatin1String("'")) return true;
        const QString upper = key->text().toUpper();
        if (!key->text().isEmpty() && upper != key->text() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            productBox->insert(upper);
            return true;
        }
    }
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (qobject_cast<QPushButton*>(target)) return false;
    if (qobject_cast<QTabBar*>(target) || qobject_cast<QTabWidget*>(target)) return true;
    if (auto* p = qobject_cast<DatePicker*>(target)) {
        if (!p->commitTyping()) return true;
        // A Tab the picker itself received would only move it to its next
        // date part: the window moves the focus on, as Tab does elsewhere.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(p->window(), &tab);
        return true;
    }
    sbSendTab();
    return true;
}

bool enterOnTabStrip(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !qobject_cast<QTabBar*>(watched)) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool windowKey(const QWidget* window, QObject* watched, QEvent* event, QAbstractButton* close) {
    QKeyEvent* k = ownKeyPress(window, watched, event);
    if (!k) return false;
    if (k->key() == Qt::Key_Escape) {
        close->click();
        return true;
    }
    return criteriaKey(static_cast<QWidget*>(watched), k, nullptr, false);
}

bool windowKey(const QWidget* window, QObject* watched, QEvent* event, QAbstractButton* close,
               const ProductBrowsing& product) {
    QKeyEvent* k = ownKeyPress(window, watched, event);
    if (!k) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (k->key() == Qt::Key_Escape) {
        close->click();
        return true;
    }
    if (k->key() == Qt::Key_F2) {
        if ((w == product.option || w == product.box) && product.browseButton->isEnabled()) {
            product.browse();
            return true;
        }
        return false;
    }
    return criteriaKey(w, k, product.capitals ? product.box : nullptr, false);
}

} // namespace CriteriaControls
