#include "core/ui/ListFilling.h"

#include "core/books/clsAccount.h"
#include "core/db/Outcome.h"
#include "core/db/Recordset.h"
#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/ControlError.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "platform/ProductName.h"

#include <QCheckBox>

#include <exception>
#include <stdexcept>

namespace {

void showInformation(const std::exception& e) {
    Outcome::failure(e, kProductName, MsgBox::Information).show();
}

void requireList(const BCombo* list) {
    if (!list) throw ControlError(91, QStringLiteral("Object variable or With block variable not set"));
}

const QString kStandard = QStringLiteral("Standard");

QString colWidthSection(const QString& windowLabel) { return windowLabel + QStringLiteral("\\ColWidths"); }

}  // namespace

void sbFillList(BCombo* list, const QString& sql, const QVariant&) { sbFillList(gConn, list, sql); }

void sbFillList(Connection& conn, BCombo* list, const QString& sql) {
    try {
        requireList(list);
        list->Clear();
        for (Recordset rs = conn.openRecordset(sql); !rs.eof(); rs.moveNext()) {
            list->AddItem(rs.value(1).toString());
            list->setItemText(list->NewIndex(), rs.value(0).toString());
        }
    } catch (const std::exception& e) {
        showInformation(e);
    }
}

void sbFillCodeName(const QString& table, const QString& codeColumn, const QString& nameColumn, BCombo* list,
                    bool clear, const QString& clause, qint16 itemData) {
    sbFillCodeName(gConn, table, codeColumn, nameColumn, list, clear, clause, itemData);
}

void sbFillCodeName(Connection& conn, const QString& table, const QString& codeColumn, const QString& nameColumn,
                    BCombo* list, bool clear, const QString& clause, qint16 itemData) {
    try {
        requireList(list);
        if (clear) list->Clear();
        const QString sql = QStringLiteral("select %1 as code,%2 as name from %3 %4")
                                .arg(Connection::quoteIdentifier(codeColumn), Connection::quoteIdentifier(nameColumn),
                                     Connection::quoteIdentifier(table.trimmed()), clause);
        for (Recordset rs = conn.openRecordset(sql); !rs.eof(); rs.moveNext()) {
            list->AddItem(rs.text(QStringLiteral("name")));
            const int i = list->NewIndex();
            list->setItemText(i, rs.text(QStringLiteral("code")));
            list->setItemData(i, itemData);
        }
    } catch (const std::exception& e) {
        showInformation(e);
    }
}

void sbFillDepot(BCombo* list) { sbFillDepot(gConn, list); }

void sbFillDepot(Connection& conn, BCombo* list) {
    try {
        requireList(list);
        list->Clear();
        for (Recordset rs = conn.openRecordset(QStringLiteral("select dcode,ledcode,dname from depot")); !rs.eof();
             rs.moveNext()) {
            list->AddItem(rs.text(QStringLiteral("dname")).trimmed());
            const int i = list->NewIndex();
            list->setItemData(i, toInt32(Val(rs.value(QStringLiteral("dcode")))));
            list->setItemText(i, rs.text(QStringLiteral("ledcode")).trimmed());
        }
        sbSelectItemData(list, gDefaultDepot);
    } catch (const std::exception& e) {
        showInformation(e);
    }
}

void sbSelectItemData(BCombo* list, qint16 code) {
    try {
        requireList(list);
        for (int i = 0; i < list->ListCount(); ++i) {
            if (list->ItemData(i) != code) continue;
            list->setListIndex(i);
            list->setEnabled(gBlnDepot);
            list->setTabStop(gBlnDepot);
            return;
        }
    } catch (const std::exception& e) {
        Outcome::failure(e, fnAppTitle(), MsgBox::OkOnly).show();
    }
}

void sbFillSalesman(QWidget* window) { sbFillSalesman(gConn, window); }

void sbFillSalesman(Connection& conn, QWidget* window) {
    Recordset rs = conn.openRecordset(
        QStringLiteral("select paramvalue from paramlist where paramname='Salesman' and paramtype=4"));
    if (rs.eof()) return;
    const QVariant value = rs.value(0);
    if (value.isNull()) return;
    BCombo* list = window ? window->findChild<BCombo*>(QStringLiteral("bcSalesMan")) : nullptr;
    if (!list) throw ControlError(438, QStringLiteral("Object doesn't support this property or method"));
    list->setListIndex(list->ItemTextIndex(value.toString()));
}

void sbGetChkSetting(QCheckBox* box, const QString& key) {
    try {
        if (!box) throw ControlError(91, QStringLiteral("Object variable or With block variable not set"));
        const std::optional<double> n = strictNumber(GetSetting(kStandard, key).trimmed());
        if (!n) return;
        box->setCheckState(*n == 0 ? Qt::Unchecked : Qt::Checked);
    } catch (const std::exception& e) {
        showInformation(e);
    }
}

void sbSaveChkSetting(QCheckBox* box, const QString& key) {
    try {
        if (!box) throw ControlError(91, QStringLiteral("Object variable or With block variable not set"));
        const int value = box->checkState() == Qt::Checked ? 1 : box->checkState() == Qt::PartiallyChecked ? 2 : 0;
        SaveSetting(kStandard, key, QString::number(value));
    } catch (const std::exception& e) {
        showInformation(e);
    }
}

void sbSaveColWidths(const QString& windowLabel, const QString& columnKey, qint32 width) {
    if (windowLabel.trimmed().isEmpty() && columnKey.trimmed().isEmpty()) return;
    SaveSetting(colWidthSection(windowLabel), columnKey, QString::number(width));
}

double GiveColWidth(const QString& windowLabel, const QString& columnKey) {
    if (windowLabel.trimmed().isEmpty() && columnKey.trimmed().isEmpty()) return 0;
    return Val(GetSetting(colWidthSection(windowLabel), columnKey));
}

void sbFillLedgerBlocks(Connection& conn, BCombo* list, const QList<LedgerHeadBlock>& blocks) {
    list->Clear();
    clsAccount accounts(conn);
    for (const LedgerHeadBlock& b : blocks) {
        const QList<qint16> heads = accounts.headTrees(b.heads);
        if (heads.isEmpty()) continue;
        QStringList marks;
        QVariantList params;
        for (qint16 h : heads) {
            marks << QStringLiteral("?");
            params << h;
        }
        Recordset rs = conn.openRecordset(QStringLiteral("SELECT LedName, LedCode FROM accountledger WHERE HeadCode IN (") +
                                              marks.join(QLatin1Char(',')) + QStringLiteral(")") +
                                              (b.cardBanks ? QStringLiteral(" AND FLAG = 1") : QString()) +
                                              (b.byName ? QStringLiteral(" ORDER BY LedName") : QString()),
                                          params);
        for (; !rs.eof(); rs.moveNext()) {
            QString name = rs.text(QStringLiteral("LedName"));
            QString code = rs.text(QStringLiteral("LedCode"));
            if (b.trimmed) name = name.trimmed();
            if (b.trimmed || b.codesTrimmed) code = code.trimmed();
            list->AddItem(name);
            list->setItemText(list->NewIndex(), code);
            list->setItemData(list->NewIndex(), b.itemData);
        }
    }
}
