// The account master's tree of groups and ledgers, its pop-up commands (cut,
// paste, the built-in accounts) and the list and search beside it.

#include "masters/frmAccounts.h"

#include "core/books/LedgerBalances.h"
#include "core/books/VoucherChecks.h"
#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/MainWindowParts.h"
#include "core/hooks/NewLedgerHandBack.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/WindowSetup.h"
#include "core/ui/clsGridView.h"
#include "masters/AccountChart.h"
#include "masters/AccountList.h"
#include "masters/LedgerStore.h"
#include "masters/OpeningBillGrid.h"
#include "masters/WindowStart.h"
#include "masters/frmAccountsParts.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"

#include <QSet>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <exception>
#include <functional>

namespace {

const QColor kGroupColour(255, 0, 0);
const QColor kCutGroupColour(247, 159, 194);
const QColor kCutLedgerColour(131, 154, 250);
constexpr int kKeyRole = Qt::UserRole;

// True while the node carries a cut colour.
bool markedAsCut(const QTreeWidgetItem* item) {
    const QBrush b = item->foreground(0);
    return b.style() != Qt::NoBrush && (b.color() == kCutGroupColour || b.color() == kCutLedgerColour);
}

// A node's own colour: red for a group; a ledger takes the tree's text colour, blue.
void paintNode(QTreeWidgetItem* item, int kind) {
    if (kind == 1)
        item->setForeground(0, kGroupColour);
    else
        item->setForeground(0, QBrush());
}

QString codeOfKey(const QString& key) {
    return key.mid(5).trimmed();
}

} // namespace

using namespace AccountsWindowParts;

// ---- tree ---------------------------------------------------------------------------

QTreeWidgetItem* frmAccounts::node(const QString& key) const {
    const QString prefix = key.left(5);
    const QString code = key.mid(5).trimmed();
    if (prefix == QLatin1String("Group")) {
        bool ok = false;
        const int n = code.toInt(&ok);
        return ok && QString::number(n) == code ? groupNodes_.value(qint16(n)) : nullptr;
    }
    if (prefix.compare(QLatin1String("Ledge"), Qt::CaseInsensitive) != 0) return nullptr;
    indexLedgers();
    if (QTreeWidgetItem* exact = ledgerNodes_.value(code)) return exact;
    // Ledger codes match in any letter case.
    for (auto it = ledgerNodes_.cbegin(); it != ledgerNodes_.cend(); ++it)
        if (it.key().compare(code, Qt::CaseInsensitive) == 0) return it.value();
    return nullptr;
}

void frmAccounts::indexLedgers() const {
    if (builtLedgers_.isEmpty()) return;
    ledgerNodes_.reserve(ledgerNodes_.size() + builtLedgers_.size());
    ledgerCodes_.reserve(ledgerCodes_.size() + builtLedgers_.size());
    for (const auto& [code, item] : std::as_const(builtLedgers_)) {
        ledgerNodes_.insert(code, item);
        ledgerCodes_.insert(item, code);
    }
    builtLedgers_.clear();
}

int frmAccounts::kindOf(const QTreeWidgetItem* item) const {
    if (!item) return 0;
    const QVariant group = item->data(0, kKeyRole);
    if (group.isValid()) return group.toInt() == 0 ? 0 : 1;
    // Any other node below the root is a ledger.
    return item->parent() ? 2 : 0;
}

QString frmAccounts::keyOf(const QTreeWidgetItem* item) const {
    if (!item) return QString();
    const QVariant group = item->data(0, kKeyRole);
    if (group.isValid()) return QStringLiteral("Group") + QString::number(group.toInt());
    indexLedgers();
    return QStringLiteral("Ledge") + ledgerCodes_.value(item);
}

QTreeWidgetItem* frmAccounts::addNode(QTreeWidgetItem* parent, const QString& code, const QString& text,
                                      int kind) {
    auto* item = new QTreeWidgetItem(parent);
    item->setText(0, text);
    if (kind == 1) {
        const qint16 n = qint16(code.toInt());
        item->setData(0, kKeyRole, n);
        item->setForeground(0, kGroupColour);
        groupNodes_.insert(n, item);
    } else {
        indexLedgers();
        ledgerNodes_.insert(code, item);
        ledgerCodes_.insert(item, code);
    }
    return item;
}

void frmAccounts::dropNode(QTreeWidgetItem* item) {
    if (!item) return;
    if (keyOf(item).compare(lastNodeKey_, Qt::CaseInsensitive) == 0) lastNodeKey_.clear();
    std::function<void(QTreeWidgetItem*)> forget = [&](QTreeWidgetItem* it) {
        const QVariant group = it->data(0, kKeyRole);
        if (group.isValid()) {
            groupNodes_.remove(qint16(group.toInt()));
        } else {
            indexLedgers();
            ledgerNodes_.remove(ledgerCodes_.value(it));
            ledgerCodes_.remove(it);
        }
        for (int i = 0; i < it->childCount(); ++i)
            forget(it->child(i));
    };
    forget(item);
    delete item;
}

bool frmAccounts::groupsStandAsRead(const QHash<qint16, QList<const AccountChart::TreeGroup*>>& children,
                                    QHash<qint16, int>& firstLedger) const {
    QTreeWidgetItem* root = groupNodes_.value(0);
    if (!root || trvAc->topLevelItemCount() != 1 || trvAc->topLevelItem(0) != root) return false;
    QSet<qint16> met{0};
    std::function<bool(QTreeWidgetItem*, qint16)> stand = [&](QTreeWidgetItem* parent, qint16 code) {
        int at = 0;
        for (const AccountChart::TreeGroup* g : children.value(code)) {
            if (met.contains(g->code)) continue;
            met.insert(g->code);
            QTreeWidgetItem* item = groupNodes_.value(g->code);
            if (!item || at >= parent->childCount() || parent->child(at) != item ||
                item->text(0) != g->name || item->foreground(0) != QBrush(kGroupColour))
                return false;
            ++at;
            if (!stand(item, g->code)) return false;
        }
        firstLedger.insert(code, at);
        return true;
    };
    // Every group node met where the groups put it: no other group node
    // stands among the ledger nodes.
    return stand(root, 0) && met.size() == groupNodes_.size();
}

void frmAccounts::sbNodeAdd() {
    trapped(this, [this] {
        // One read of the groups: each parent's sub-groups in name order.
        const QList<AccountChart::TreeGroup> groups = AccountChart::treeGroups(gConn);
        QHash<qint16, QList<const AccountChart::TreeGroup*>> children;
        for (const AccountChart::TreeGroup& g : groups)
            if (g.code != 0) children[g.under].append(&g);
        // Each group node's first ledger node (its sub-groups come first).
        QHash<qint16, int> firstLedger;
        const bool keepGroups = groupsStandAsRead(children, firstLedger);
        // The tree leaves the view in one step, is brought up to date away from
        // it and handed back whole. When the groups stand as read, their nodes
        // stay and each group's ledger nodes take the names of its ledgers as
        // read (a rebuild mostly shows the same ledgers again); else the tree
        // is built anew.
        QList<QTreeWidgetItem*> oldTree;
        while (trvAc->topLevelItemCount() > 0)
            oldTree.append(trvAc->takeTopLevelItem(0));
        const qsizetype ledgersBefore = ledgerCodes_.size() + builtLedgers_.size();
        ledgerNodes_.clear();
        ledgerCodes_.clear();
        builtLedgers_.clear();
        lastNodeKey_.clear();
        QTreeWidgetItem* root = groupNodes_.value(0);
        QList<QTreeWidgetItem*> topLevel;
        if (keepGroups) {
            for (int i = 0; i < root->childCount(); ++i)
                topLevel.append(root->child(i));
        } else {
            groupNodes_.clear();
            qDeleteAll(oldTree);
            firstLedger.clear();
            root = new QTreeWidgetItem;
            root->setText(0, QStringLiteral("Accounts"));
            root->setData(0, kKeyRole, 0);
            root->setForeground(0, QColor(Qt::black));
            groupNodes_.reserve(groups.size() + 1);
            groupNodes_.insert(0, root);
            std::function<void(QTreeWidgetItem*, qint16)> addBelow = [&](QTreeWidgetItem* parent,
                                                                         qint16 code) {
                for (const AccountChart::TreeGroup* g : children.value(code)) {
                    if (groupNodes_.contains(g->code)) continue;
                    QTreeWidgetItem* item = addNode(parent, QString::number(g->code), g->name, 1);
                    if (code == 0) topLevel.append(item);
                    addBelow(item, g->code);
                }
                firstLedger.insert(code, parent->childCount());
            };
            addBelow(root, 0);
        }
        // One read of the ledgers, in group and name order; a ledger whose
        // group has no node is left out. A group's ledger nodes beyond its
        // ledgers go, and so do those of a group no ledger was read for.
        QTreeWidgetItem* parent = nullptr;
        int at = 0;
        QList<QTreeWidgetItem*> added;
        QSet<qint16> filled;
        const auto finish = [&](QTreeWidgetItem* group) {
            if (!group) return;
            while (group->childCount() > at)
                delete group->takeChild(group->childCount() - 1);
            if (!added.isEmpty()) group->addChildren(added);
            added.clear();
        };
        qint16 parentCode = -1;
        builtLedgers_.reserve(ledgersBefore);
        AccountChart::eachTreeLedger(gConn, [&](const AccountChart::TreeLedger& l) {
            if (l.head != parentCode) {
                finish(parent);
                parentCode = l.head;
                parent = groupNodes_.value(l.head);
                at = firstLedger.value(l.head);
                filled.insert(l.head);
            }
            if (!parent) return;
            QTreeWidgetItem* item;
            if (at < parent->childCount()) {
                item = parent->child(at);
                if (item->data(0, Qt::ForegroundRole).isValid())
                    item->setData(0, Qt::ForegroundRole, QVariant());
            } else {
                item = new QTreeWidgetItem;
                added.append(item);
            }
            ++at;
            item->setText(0, l.name);
            builtLedgers_.append({l.code, item});
        });
        finish(parent);
        for (auto g = groupNodes_.cbegin(); g != groupNodes_.cend(); ++g)
            if (!filled.contains(g.key())) {
                at = firstLedger.value(g.key());
                finish(g.value());
            }
        trvAc->addTopLevelItem(root);
        root->setExpanded(true);
        for (QTreeWidgetItem* item : topLevel)
            item->setExpanded(true);
    });
}

void frmAccounts::SbTreeAlter(const QString& under, const QString& code, const QString& name, int mode,
                              int kind) {
    trapped(this, [&] {
        const QString key = (kind == 1 ? QStringLiteral("Group") : QStringLiteral("Ledge")) + code.trimmed();
        switch (mode) {
        case 1:
            if (QTreeWidgetItem* parent = node(QStringLiteral("Group") + under.trimmed()))
                if (!node(key)) addNode(parent, code.trimmed(), name.trimmed(), kind == 1 ? 1 : 2);
            break;
        case 2:
            if (QTreeWidgetItem* item = node(key)) item->setText(0, name.trimmed());
            break;
        case 3:
            dropNode(node(key));
            break;
        default:
            break;
        }
    });
}

void frmAccounts::sbTreeExpand(bool expand) {
    sbNodeAdd();
    if (expand) {
        trvAc->expandAll();
        return;
    }
    for (QTreeWidgetItem* item : std::as_const(groupNodes_))
        if (item->parent() && item->parent()->parent()) item->setExpanded(false);
}

void frmAccounts::sbNodeAdjust(const QString& code) {
    const int n = code.trimmed().toInt();
    const int held =
        gConn
            .scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM AccountHead WHERE UnderHead = ?) + "
                                   "(SELECT COUNT(*) FROM AccountLedger WHERE HeadCode = ?)"),
                    {n, n})
            .toInt();
    if (held > 0) sbNodeAdd();
}

void frmAccounts::trvAc_NodeClick(QTreeWidgetItem* item) {
    if (!item) return;
    sbClsGp();
    sbClsLed();
    trvAc->setFocus();
    lastNodeKey_ = keyOf(item);
    recordPicked_ = true;
    const int kind = markedAsCut(item) ? 0 : kindOf(item);
    const QString code = codeOfKey(lastNodeKey_);
    if (kind == 1) {
        if (item->parent() && item->parent()->text(0) == QLatin1String("Accounts")) {
            lblMsg->setText(QStringLiteral("You can't Delete BuiltIn Accounts"));
            blnBuiltIn = true;
            txtGp->setText(item->text(0));
        } else {
            lblMsg->clear();
            blnBuiltIn = false;
        }
        intHeadCode = qint16(code.toInt());
        if (ledgerPage()) {
            sstMain->setCurrentIndex(0);
            sstMain_Click();
        }
        sstLed->setEnabled(false);
        sbShowGroup();
    } else if (kind == 2) {
        txtLed(0)->setText(code);
        if (!ledgerPage()) {
            sstMain->setCurrentIndex(1);
            sstMain_Click();
        }
        sstLed->setEnabled(true);
        sbShowLedger();
    }
    recordPicked_ = false;
}

void frmAccounts::trvAc_KeyPress() {
    QTreeWidgetItem* item = trvAc->currentItem();
    if (item && item->childCount() == 0 && cmdAc(1)->isEnabled()) cmdAc_Click(1);
}

void frmAccounts::trvAc_MouseUp(const QPoint& pos) {
    QWidget* main = WindowRegistry::mainWindow();
    QMenu* menu = main ? main->findChild<QMenu*>(QStringLiteral("mnupop")) : nullptr;
    if (!menu) return;
    for (QAction* a : menu->actions()) {
        if (a->objectName() != QLatin1String("pops")) continue;
        switch (a->property("Index").toInt()) {
        case 3:
            a->setEnabled(cmdAc(1)->isEnabled());
            break;
        case 4:
        case 6:
            a->setEnabled(cmdAc(2)->isEnabled());
            break;
        case 7:
            a->setEnabled(pasteAvailable());
            break;
        default:
            break;
        }
    }
    menu->exec(trvAc->viewport()->mapToGlobal(pos));
}

// ---- pop-up commands ----------------------------------------------------------------

void frmAccounts::PopClick(int index) {
    switch (index) {
    case 0: {
        if (!txtLed(0)->text().trimmed().isEmpty() && ledgerPage()) {
            const qint16 group = pickedCode(bcLed);
            runCommand(3);
            sstMain->setCurrentIndex(0);
            runCommand(3);
            selectCode(bcUnder, group);
        } else if (txtGp->text().trimmed().isEmpty()) {
            sstMain->setCurrentIndex(0);
            runCommand(3);
        } else {
            runCommand(3);
            selectCode(bcUnder, intHeadCode);
        }
        return;
    }
    case 1: {
        if (txtGp->text().trimmed().isEmpty() && txtLed(0)->text().trimmed().isEmpty()) {
            sstMain->setCurrentIndex(1);
            runCommand(3);
        } else if (!ledgerPage()) {
            const qint16 group = intHeadCode;
            runCommand(3);
            sstMain->setCurrentIndex(1);
            sstLed->setEnabled(true);
            runCommand(3);
            selectCode(bcLed, group);
        } else {
            const qint16 group = pickedCode(bcLed);
            runCommand(3);
            selectCode(bcLed, group);
        }
        return;
    }
    case 3:
        if (cmdAc(1)->isEnabled()) cmdAc_Click(1);
        return;
    case 4:
        if (cmdAc(2)->isEnabled()) cmdAc_Click(2);
        return;
    case 6: {
        if (!allowed(QLatin1Char('E'))) return;
        // The earlier cut item gets its colour back.
        if (!clipCode_.isEmpty()) {
            const QString oldKey =
                (clipKind_ == QLatin1String("1") ? QStringLiteral("Group") : QStringLiteral("Ledge")) +
                clipCode_;
            if (QTreeWidgetItem* old = node(oldKey)) paintNode(old, clipKind_.toInt());
        }
        clipState_ = QStringLiteral("1");
        clipKind_ = ledgerPage() ? QStringLiteral("2") : QStringLiteral("1");
        clipCode_ = ledgerPage() ? txtLed(0)->text().trimmed() : QString::number(intHeadCode);
        if (clipCode_.isEmpty() || (!ledgerPage() && intHeadCode == 0)) {
            message(QStringLiteral("Clipboard storing failed"));
            clipState_ = QStringLiteral("2");
            clipCode_.clear();
            return;
        }
        const QString key =
            (clipKind_ == QLatin1String("1") ? QStringLiteral("Group") : QStringLiteral("Ledge")) + clipCode_;
        if (QTreeWidgetItem* item = node(key))
            item->setForeground(0, clipKind_ == QLatin1String("1") ? kCutGroupColour : kCutLedgerColour);
        return;
    }
    case 7:
        sbPaste();
        return;
    case 9:
        sbClsCutPaste();
        return;
    default:
        return;
    }
}

void frmAccounts::sbPaste() {
    if (!allowed(QLatin1Char('E'))) return;
    if (!pasteAvailable()) return;
    trapped(this, [this] {
        QTreeWidgetItem* target = node(lastNodeKey_);
        if (!target || kindOf(target) == 0) {
            message(QStringLiteral("Select the group to move the item into."));
            return;
        }
        // The new parent: the target group, or the group of the target ledger.
        const bool onGroup = kindOf(target) == 1;
        QTreeWidgetItem* parentNode = onGroup ? target : target->parent();
        if (!parentNode) return;
        const qint16 newParent = qint16(codeOfKey(keyOf(parentNode)).toInt());
        const int kind = clipKind_.toInt();
        const Outcome out = AccountChart::moveItem(gConn, kind, clipCode_, newParent);
        if (!out.show(this, kCaption)) return;
        const QString key = (kind == 1 ? QStringLiteral("Group") : QStringLiteral("Ledge")) + clipCode_;
        QTreeWidgetItem* cut = node(key);
        const QString text = cut ? cut->text(0) : QString();
        SbTreeAlter(QString(), clipCode_, text, 3, kind);
        SbTreeAlter(QString::number(newParent), clipCode_, text, 1, kind);
        if (kind == 1) sbNodeAdjust(clipCode_);
        clipCode_.clear();
        sbClsCutPaste();
        if (dgAc->isVisible()) sbList();
    });
}

void frmAccounts::sbClsCutPaste() {
    if (!clipCode_.isEmpty()) {
        const QString key =
            (clipKind_ == QLatin1String("1") ? QStringLiteral("Group") : QStringLiteral("Ledge")) + clipCode_;
        if (QTreeWidgetItem* item = node(key)) paintNode(item, clipKind_.toInt());
    }
    clipState_.clear();
    clipKind_.clear();
    clipCode_.clear();
}

void frmAccounts::sbCreateBuiltInAc() {
    const Outcome out = AccountChart::sbCreateBuiltInAc(gConn);
    if (out.show(this, kCaption)) {
        SbCboFill();
        sbNodeAdd();
    }
}

// ---- list and search ----------------------------------------------------------------

void frmAccounts::showRows(const DataTable& rows, bool hideFirst) {
    dgAc->clear();
    dgAc->setColumnCount(rows.columnCount());
    dgAc->setRowCount(rows.rowCount());
    dgAc->setHorizontalHeaderLabels(rows.columns());
    for (int r = 0; r < rows.rowCount(); ++r)
        for (int c = 0; c < rows.columnCount(); ++c)
            dgAc->setItem(r, c, new QTableWidgetItem(rows.value(r, c).toString()));
    for (int c = 0; c < rows.columnCount(); ++c)
        dgAc->setColumnHidden(c, false);
    if (hideFirst && rows.columnCount() > 0) dgAc->setColumnHidden(0, true);
}

void frmAccounts::sbList() {
    trapped(this, [this] {
        showRows(ledgerPage() ? AccountList::ledgers(gConn) : AccountList::groups(gConn), true);
        sbFormatGrid();
    });
}

void frmAccounts::sbFormatGrid() {
    if (ledgerPage()) {
        static const int kWidths[] = {0, 2000, 2000, 2500, 1500, 1000, 2000, 1000, 1000, 1000, 1000};
        dgAc->setColumnHidden(0, false);
        for (int c = 0; c < dgAc->columnCount() && c <= 10; ++c)
            dgAc->setColumnWidth(c, kWidths[c] / 15);
    } else {
        dgAc->setColumnHidden(0, true);
        for (int c = 1; c < dgAc->columnCount() && c <= 2; ++c)
            dgAc->setColumnWidth(c, 2500 / 15);
    }
}

void frmAccounts::optView_Click(int index) {
    blnSearching = false;
    if (index == 0) {
        dgAc->hide();
        trvAc->show();
        txtSearch->clear();
        if (trvAc->isVisible()) trvAc->setFocus();
    } else {
        trvAc->hide();
        dgAc->show();
        sbList();
        dgAc->setFocus();
    }
}

bool frmAccounts::dgAc_Show(bool touchTabs) {
    const int row = dgAc->currentRow();
    if (row < 0 || !dgAc->item(row, 0)) return false;
    const QString first = dgAc->item(row, 0)->text().trimmed();
    if (first.isEmpty()) return false;
    blnBuiltIn = false;
    if (ledgerPage()) {
        if (touchTabs) sstLed->setEnabled(true);
        txtLed(0)->setText(first);
        sbShowLedger();
    } else {
        if (touchTabs) sstLed->setEnabled(false);
        intHeadCode = qint16(first.toInt());
        sbShowGroup();
    }
    return true;
}

void frmAccounts::dgAc_Pick(bool setPicked, bool edit) {
    if (setPicked) recordPicked_ = true;
    const bool shown = dgAc_Show(true);
    recordPicked_ = false;
    if (!shown) return;
    ShellHooks::gSortFields = AccountList::sortSelect(ledgerPage());
    ShellHooks::gSortFrom = AccountList::sortFrom(ledgerPage());
    ShellHooks::gSortColumn = AccountList::sortField(ledgerPage(), dgAc->currentColumn());
    ShellHooks::gSortGrid = [w = QPointer<frmAccounts>(this)](const DataTable& rows) {
        if (!w) return;
        w->showRows(rows, false);
        w->sbFormatGrid();
    };
    if (edit && cmdAc(1)->isEnabled()) cmdAc_Click(1);
}

void frmAccounts::cboSType_Click() {
    intSearchType = cboSType->currentIndex();
    if (cboSType->currentText().trimmed().isEmpty()) {
        txtSearch->clear();
        txtSearch->setEnabled(false);
        cmdSearch->setEnabled(false);
        return;
    }
    txtSearch->setEnabled(true);
    cmdSearch->setEnabled(!txtSearch->text().trimmed().isEmpty());
}

void frmAccounts::txtSearch_Change() {
    cmdSearch->setEnabled(!txtSearch->text().trimmed().isEmpty() &&
                          !cboSType->currentText().trimmed().isEmpty() && cboSType->currentIndex() >= 0);
}

void frmAccounts::txtSearch_Enter() {
    if (!txtSearch->text().trimmed().isEmpty()) {
        sbSearch();
        return;
    }
    if (txtGp->isEnabled()) {
        sstMain->setCurrentIndex(0);
        txtGp->setFocus();
    } else if (txtLed(0)->isEnabled()) {
        sstMain->setCurrentIndex(1);
        sstLed->setCurrentIndex(0);
        txtLed(1)->setFocus();
    } else if (optTree->isChecked()) {
        trvAc->setFocus();
    } else {
        dgAc->setFocus();
    }
}

void frmAccounts::sbSearch() {
    blnSearching = true;
    trapped(this, [this] {
        const int kind = intSearchType;
        if (kind < 0) return;
        const bool groups = kind <= AccountList::GroupUnder;
        if (groups != !ledgerPage()) {
            recordPicked_ = true;
            sstMain->setCurrentIndex(groups ? 0 : 1);
            recordPicked_ = false;
        }
        const DataTable rows = AccountList::search(gConn, kind, txtSearch->text());
        if (rows.rowCount() == 0) {
            message(QStringLiteral("No records"));
            blnSearching = false;
            if (txtSearch->isEnabled()) txtSearch->setFocus();
            return;
        }
        if (!optList->isChecked()) {
            optList->setChecked(true);
            optView_Click(1);
        }
        blnSearching = true;
        showRows(rows, true);
        dgAc->setToolTip(QStringLiteral("With respect to ") + cboSType->currentText());
        dgAc->show();
        dgAc->setFocus();
    });
    blnSearching = false;
}
