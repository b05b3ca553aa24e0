#include "masters/frmMaster.h"
#include "masters/PartyWidgets.h"
#include "masters/WindowStart.h"

#include "core/books/CodeCounters.h"
#include "core/controls/MultiLineBox.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/NamedControls.h"
#include "core/ui/WindowSetup.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

frmMaster::frmMaster(MasterTable table, MasterLook look, QWidget* parent)
    : CatalogueWindow(parent, QString(), table.title), table_(std::move(table)), look_(std::move(look)) {

    TxtCode = new QLineEdit(this);
    TxtCode->setObjectName(QStringLiteral("TxtCode"));
    TxtCode->setToolTip(look_.codeTip);
    TxtCode->setMaxLength(look_.codeMax);
    txtname = new QLineEdit(this);
    txtname->setObjectName(QStringLiteral("txtname"));
    txtname->setToolTip(look_.nameTip);
    txtname->setMaxLength(look_.nameMax);
    std::tie(CmdSave, cmdedit, CmdDelete, CmdClear, cmdclose) = catalogueButtons(
        this, QStringLiteral("Edit data (Alt + E)"), QStringLiteral("Delete data (Alt+ D)"), look_.closeTip);
    cmdedit->setEnabled(false);
    CmdDelete->setEnabled(false);

    cboSearch = new QComboBox(this);
    cboSearch->setObjectName(QStringLiteral("cboSearch"));
    cboSearch->addItems(look_.searchItems);
    cboSearch->setToolTip(QStringLiteral("Select the search option"));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setToolTip(QStringLiteral("Enter the search text to be searched"));
    txtSearch->setMaxLength(50);
    cmdSearch = namedButton(this, "cmdSearch", QStringLiteral("Sea&rch"), look_.searchTip);
    auto* lblSearchIn = new QLabel(QStringLiteral("Search"), this);
    lblSearchIn->setObjectName(QStringLiteral("lblSearchIn"));
    auto* lblSearchFor = new QLabel(look_.searchForLabel, this);
    lblSearchFor->setObjectName(QStringLiteral("lblSearchFor"));

    dgDoct = PartyWidgets::rowList(this, "dgDoct", look_.gridCaptions);
    dgDoct->horizontalHeader()->setStretchLastSection(true);
    lblTotCount = new QLabel(QStringLiteral("Count"), this);
    lblTotCount->setObjectName(QStringLiteral("lblTotCount"));

    entry_ = new QGridLayout;
    entry_->addWidget(new QLabel(look_.codeLabel, this), 0, 0);
    entry_->addWidget(TxtCode, 0, 1);
    entry_->addWidget(new QLabel(look_.nameLabel, this), 1, 0);
    entry_->addWidget(txtname, 1, 1);
    auto* search = new QHBoxLayout;
    search->addWidget(lblSearchIn);
    search->addWidget(cboSearch);
    search->addWidget(lblSearchFor);
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);
    auto* buttons = catalogueButtonRow(CmdSave, cmdedit, CmdDelete, CmdClear, cmdclose);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(entry_);
    outer->addLayout(buttons);
    outer->addLayout(search);
    outer->addWidget(dgDoct, 1);
    outer->addWidget(lblTotCount);

    wireButtons(CmdSave, cmdedit, CmdDelete, CmdClear, cmdclose, cmdSearch);
    connect(cboSearch, &QComboBox::activated, this, [this] { cboSearch_Click(); });
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { txtSearch_Change(); });
    connect(TxtCode, &QLineEdit::editingFinished, this, [this] { TxtCode_Validate(); });
    connect(dgDoct, &QTableWidget::cellClicked, this, [this](int, int column) {
        setSortState(column);
        sbLoadGridRow();
    });
    dgDoct->viewport()->installEventFilter(this);
    dgDoct->horizontalHeader()->viewport()->installEventFilter(this);
    connect(dgDoct, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (!filling_ && row != previous) sbLoadGridRow();
    });
    connect(dgDoct, &QTableWidget::cellDoubleClicked, this, [this] {
        if (look_.doubleClickEdits && cmdedit->isEnabled()) cmdedit_Click();
    });
}

// The grid's columns as the table names them: code, name, then as many of the
// extra columns as the grid shows.
QStringList frmMaster::shownColumns() const {
    const QStringList all = QStringList{table_.codeColumn, table_.nameColumn} + table_.extraColumns;
    return all.mid(0, qMin(int(all.size()), dgDoct->columnCount()));
}

// Hands the main window's sort menu this grid: the column to order by (none
// outside the table's columns), the select list of the grid and its table.
void frmMaster::setSortState(int column) {
    const QStringList columns = shownColumns();
    ShellHooks::gSortColumn = column >= 0 && column < columns.size() ? columns[column] : QString();
    ShellHooks::gSortFrom = table_.table;
    ShellHooks::gSortFields = columns.join(QStringLiteral(" , "));
    ShellHooks::gSortGrid = [grid = QPointer<frmMaster>(this)](const DataTable& rows) {
        if (grid) grid->fillGrid(rows);
    };
}

void frmMaster::popSortMenu(const QPoint& globalPos) {
    QWidget* main = WindowRegistry::mainWindow();
    if (auto* menu = main ? main->findChild<QMenu*>(QStringLiteral("mnupopsort")) : nullptr) menu->popup(globalPos);
}

bool frmMaster::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            const bool header = watched == dgDoct->horizontalHeader()->viewport();
            const bool blank = watched == dgDoct->viewport() && !dgDoct->indexAt(mouse->position().toPoint()).isValid();
            if (header || blank) popSortMenu(mouse->globalPosition().toPoint());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmMaster::addEntryRow(const QString& label, QWidget* field) {
    const int row = entry_->rowCount();
    entry_->addWidget(new QLabel(label, this), row, 0);
    entry_->addWidget(field, row, 1);
}

void frmMaster::addEntryWidget(QWidget* field) { entry_->addWidget(field, entry_->rowCount(), 1); }

void frmMaster::setExtraFields(QList<QWidget*> fields) { extraFields_ = std::move(fields); }

QVariantList frmMaster::extraValues(bool adding) const {
    QVariantList values;
    for (QWidget* field : extraFields_) {
        if (auto* box = qobject_cast<QLineEdit*>(field)) values << box->text();
        else if (auto* lines = qobject_cast<MultiLineBox*>(field)) values << (adding ? lines->text() : lines->text().trimmed());
        else if (auto* check = qobject_cast<QCheckBox*>(field)) values << (check->isChecked() ? 1 : 0);
    }
    return values;
}

void frmMaster::showExtra(const QVariantList& values) {
    for (int i = 0; i < extraFields_.size(); ++i) {
        const QVariant value = values.value(i);
        if (auto* box = qobject_cast<QLineEdit*>(extraFields_[i])) box->setText(value.toString());
        else if (auto* lines = qobject_cast<MultiLineBox*>(extraFields_[i])) lines->setText(value.toString());
        else if (auto* check = qobject_cast<QCheckBox*>(extraFields_[i])) check->setChecked(value.toInt() != 0);
    }
}

void frmMaster::setExtraEnabled(bool enabled) {
    for (QWidget* field : extraFields_) field->setEnabled(enabled);
}

void frmMaster::clearExtra() {
    for (QWidget* field : extraFields_) {
        if (auto* box = qobject_cast<QLineEdit*>(field)) box->clear();
        else if (auto* lines = qobject_cast<MultiLineBox*>(field)) lines->clear();
        else if (auto* check = qobject_cast<QCheckBox*>(field)) check->setChecked(false);
    }
}

void frmMaster::Form_Load() {
    if (!firstLoad()) return;
    if (look_.menuId >= 0 && RightsHook::menuIdOfWindow(this) < 0) RightsHook::actUnder(this, look_.menuId);
    // Every key reaches the shared key handler first; Enter in an entry or
    // search box moves on as Tab does.
    startCatalogueWindow(this, [this](int& code, int shift) { onKey(code, shift); });
    cboSearch->setCurrentIndex(MasterRows::All);
    cboSearch_Click();
    clearAction();
}

void frmMaster::onKey(int& code, int shift) {
    if (code == KeyCodes::vbKeyReturn) {
        QWidget* focus = focusWidget();
        // Ctrl+Enter makes a new line in a box of several lines.
        if (qobject_cast<MultiLineBox*>(focus) && (shift & KeyCodes::CtrlMask)) return;
        const bool entry = focus == TxtCode || focus == txtname || focus == cboSearch || focus == txtSearch ||
                           (focus && entry_->indexOf(focus) >= 0);
        if (focus == txtSearch && look_.enterSearches) {
            code = 0;
            cmdSearch_Click();
            return;
        }
        if (entry) {
            code = 0;
            if (focus == TxtCode && TxtCode_Validate()) {
                // The row is shown and the code box is disabled: the focus goes on to
                // the next control that takes it, as Tab from the code box does.
                if (!look_.typedCodeFocusesEdit) focusAfterCode();
                return;
            }
            sbSendTab();
            return;
        }
    }
    sbKeyNavigate(code, this, shift);
}

void frmMaster::setMode(bool entry, bool codeEnabled) {
    // Edit and Delete take the focus a box being disabled hands on: Tab from a
    // typed code that shows its row reaches Edit, as Enter does.
    if (!entry) {
        cmdedit->setEnabled(true);
        CmdDelete->setEnabled(true);
    }
    TxtCode->setEnabled(codeEnabled);
    txtname->setEnabled(entry);
    setExtraEnabled(entry);
    CmdSave->setEnabled(entry);
    cmdedit->setEnabled(!entry);
    CmdDelete->setEnabled(!entry);
}

void frmMaster::fillGrid(const DataTable& rows) {
    filling_ = true;
    dgDoct->clearContents();
    dgDoct->setRowCount(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        for (int c = 0; c < dgDoct->columnCount(); ++c) dgDoct->setItem(r, c, new QTableWidgetItem(rows.value(r, c).toString()));
    if (rows.rowCount() > 0) dgDoct->setCurrentCell(0, 0);
    filling_ = false;
}

void frmMaster::sbSearch() {
    const int option = cboSearch->currentIndex();
    const QString text = txtSearch->text().trimmed();
    DataTable rows;
    try {
        rows = MasterRows::search(gConn, table_, option, text);
    } catch (const std::exception& e) {
        message(errorText(e));
        return;
    }
    fillGrid(rows);
    if (rows.rowCount() > 0) {
        if (look_.foundRows == MasterLook::FoundRows::FirstShown) sbLoadGridRow();
        else if (look_.foundRows == MasterLook::FoundRows::DeleteEnabled) CmdDelete->setEnabled(true);
        dgDoct->setFocus();
        return;
    }
    if (option != MasterRows::All && !(look_.saveEmptiesSearch && text.isEmpty())) {
        message(QStringLiteral("No records"), 0, look_.noRecordsTitle);
        cboSearch->setCurrentIndex(MasterRows::All);
        cboSearch_Click();
    }
    clearAction();
    if (txtSearch->isEnabled()) txtSearch->setFocus();
}

void frmMaster::cboSearch_Click() {
    txtSearch->clear();
    const bool all = cboSearch->currentIndex() == MasterRows::All;
    txtSearch->setEnabled(!all);
    if (all) sbSearch();
    cmdSearch->setEnabled((all && look_.allChoiceEnablesSearch) || !txtSearch->text().trimmed().isEmpty());
}

void frmMaster::txtSearch_Change() {
    cmdSearch->setEnabled(!(txtSearch->text().trimmed().isEmpty() && cboSearch->currentIndex() != MasterRows::All));
}

void frmMaster::cmdSearch_Click() {
    txtSearch->setText(txtSearch->text().trimmed());
    if (look_.searchEmptiesBoxes) {
        TxtCode->clear();
        txtname->clear();
    }
    if (!txtSearch->text().isEmpty() || cboSearch->currentIndex() == MasterRows::All) {
        sbSearch();
        return;
    }
    message(look_.noCriteria, 0, look_.noCriteriaTitle);
    txtSearch->setEnabled(true);
    txtSearch->setFocus();
}

void frmMaster::sbShowCount() {
    try {
        lblTotCount->setText(QStringLiteral("Total %1 %2").arg(MasterRows::count(gConn, table_)).arg(look_.countNoun));
    } catch (const std::exception& e) {
        message(errorText(e), MsgBox::OkOnly | MsgBox::Critical);
    }
}

void frmMaster::sbShowRow(const QVariantList& row) {
    TxtCode->setText(row.value(0).toString());
    txtname->setText(row.value(1).toString());
    showExtra(row.mid(2));
    setMode(false, false);
}

void frmMaster::sbLoadGridRow() {
    const int r = dgDoct->currentRow();
    if (r < 0 || !dgDoct->item(r, 0)) {
        if (TxtCode->isEnabled()) TxtCode->setFocus();
        return;
    }
    try {
        if (const auto row = MasterRows::row(gConn, table_, dgDoct->item(r, 0)->text())) sbShowRow(*row);
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

QString frmMaster::typedCode() const {
    const QString code = TxtCode->text().trimmed();
    return table_.upperCode ? code.toUpper() : code;
}

bool frmMaster::TxtCode_Validate() {
    if (!TxtCode->isEnabled()) return false;
    TxtCode->setText(typedCode());
    const QString code = TxtCode->text();
    if (code.isEmpty()) return false;
    try {
        const auto row = MasterRows::row(gConn, table_, code);
        if (!row) return false;
        sbShowRow(*row);
    } catch (const std::exception& e) {
        message(errorText(e));
        return false;
    }
    if (look_.typedCodeFocusesEdit && cmdedit->isEnabled()) cmdedit->setFocus();
    return true;
}

void frmMaster::focusAfterCode() {
    for (QWidget* w = TxtCode->nextInFocusChain(); w && w != TxtCode; w = w->nextInFocusChain()) {
        if (w->window() == window() && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void frmMaster::clearAction() {
    sbShowCount();
    if (cboSearch->currentIndex() != MasterRows::All) {
        cboSearch->setCurrentIndex(MasterRows::All);
        cboSearch_Click();
    }
    cmdSearch->setEnabled(false);
    TxtCode->clear();
    txtname->clear();
    txtSearch->clear();
    clearExtra();
    setMode(true, true);
    if (!table_.counter.isEmpty()) {
        try {
            GiveParam(gConn, TxtCode, table_.counter);
        } catch (const std::exception&) {
            TxtCode->clear();
        }
    }
    TxtCode->setFocus();
    afterClear();
}

void frmMaster::editEntry() {
    setMode(true, false);
    txtname->setFocus();
}

void frmMaster::saveEntry() {
    TxtCode->setText(typedCode());
    txtname->setText(txtname->text().trimmed());
    if (TxtCode->text().isEmpty()) {
        message(look_.enterCode);
        if (TxtCode->isEnabled()) TxtCode->setFocus();
        return;
    }
    if (txtname->text().isEmpty()) {
        message(look_.enterName);
        txtname->setFocus();
        return;
    }
    const bool isNew = TxtCode->isEnabled();
    const MasterEntry entry{TxtCode->text(), txtname->text(), extraValues(isNew), linkCodes()};
    const MasterResult result = MasterRows::save(gConn, table_, entry, isNew);
    if (!result.outcome.show(this)) {
        // The typed values stay; the focus goes to the box at fault.
        if (result.focus == MasterResult::Code && TxtCode->isEnabled()) TxtCode->setFocus();
        if (result.focus == MasterResult::Name && txtname->isEnabled()) txtname->setFocus();
        return;
    }
    if (look_.saveEmptiesSearch) txtSearch->clear();
    sbSearch();
    if (cboSearch->currentIndex() != MasterRows::All) {
        cboSearch->setCurrentIndex(MasterRows::All);
        cboSearch_Click();
    }
    clearAction();
}

void frmMaster::deleteEntry() {
    if (TxtCode->isEnabled()) {
        CmdDelete->setEnabled(false);
        return;
    }
    TxtCode->setText(TxtCode->text().trimmed());
    const QString code = TxtCode->text();
    try {
        if (const QStringList names = MasterRows::namedBy(gConn, table_, code); !names.isEmpty()) {
            message(MasterRows::inUseText(table_, names), MsgBox::OkOnly | look_.inUseIcon, table_.inUseTitle);
            return;
        }
    } catch (const std::exception& e) {
        message(errorText(e));
        return;
    }
    const QString question = look_.deleteQuestion.contains(QLatin1String("%1"))
                                 ? look_.deleteQuestion.arg(txtname->text())
                                 : look_.deleteQuestion;
    if (message(question, look_.deleteStyle, look_.deleteTitle) != MsgBox::Yes) return;
    const MasterResult result = MasterRows::remove(gConn, table_, code);
    if (!result.outcome.show(this)) return;
    sbSearch();
    clearAction();
}

