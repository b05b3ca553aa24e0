#include "exchange/frmExcelBind.h"

#include "core/db/ErrorText.h"
#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "exchange/ExcelBindings.h"
#include "exchange/FieldCatalogue.h"
#include "platform/BCombo.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kDesignCaption = QStringLiteral("Map Fields");

}  // namespace

frmExcelBind::frmExcelBind(const QStringList& sheetColumns, const QString& masterKey, QWidget* parent)
    : QWidget(parent), sheetColumns_(sheetColumns), masterKey_(masterKey) {
    setObjectName(QStringLiteral("frmExcelBind"));
    setWindowTitle(kDesignCaption);

    // The headings stand over the list's two columns (sbPlaceHeadings).
    auto* headings = new QWidget(this);
    headings->setObjectName(QStringLiteral("fraHeadings"));
    lblExcelField = new QLabel(QStringLiteral("Source Column"), headings);
    lblExcelField->setObjectName(QStringLiteral("lblExcelField"));
    lblTableField = new QLabel(QStringLiteral("Destination Column"), headings);
    lblTableField->setObjectName(QStringLiteral("lblTableField"));
    headings->setFixedHeight(std::max(lblExcelField->sizeHint().height(), lblTableField->sizeHint().height()));

    lvMapping = new QTreeWidget(this);
    lvMapping->setObjectName(QStringLiteral("lvMapping"));
    lvMapping->setRootIsDecorated(false);
    lvMapping->setColumnCount(2);
    lvMapping->setMinimumSize(420, 220);
    lvMapping->installEventFilter(this);

    cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    CmdClear = new QPushButton(QStringLiteral("Clear &Mappings"), this);
    CmdClear->setObjectName(QStringLiteral("CmdClear"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(CmdClear);
    buttons->addWidget(cmdCancel);

    // The columns the master needs, so the sheet can be bound without guessing.
    lblNeeded = new QLabel(this);
    lblNeeded->setObjectName(QStringLiteral("lblNeeded"));
    lblNeeded->setWordWrap(true);
    const QString needed = ExcelBindings::neededColumns(masterKey_);
    lblNeeded->setText(needed.isEmpty() ? QString() : QStringLiteral("Columns needed: ") + needed + QLatin1Char('.'));
    lblNeeded->setVisible(!needed.isEmpty());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblNeeded);
    layout->addWidget(headings);
    layout->addWidget(lvMapping);
    layout->addLayout(buttons);

    // The pick list floats over the ticked row's second column.
    bcTableFields = new BCombo(this);
    bcTableFields->setObjectName(QStringLiteral("bcTableFields"));
    bcTableFields->hide();
    // Enter in the pick list (its key-down, whichever part of it has the focus) goes back to the list.
    connect(bcTableFields, &BCombo::KeyDown, this, [this](int& code, int&) {
        if (code != KeyCodes::vbKeyReturn) return;
        code = 0;
        lvMapping->setFocus();
    });

    connect(lvMapping, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int column) {
        if (!quiet_ && column == 0) rowChecked(row);
    });
    connect(lvMapping, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* row, int) { rowChecked(row); });
    // A click on a column header hides the pick list (the headers take clicks, though nothing sorts).
    lvMapping->header()->setSectionsClickable(true);
    connect(lvMapping->header(), &QHeaderView::sectionClicked, bcTableFields, &QWidget::hide);
    connect(lvMapping->header(), &QHeaderView::sectionResized, this, [this] { sbPlaceHeadings(); });
    connect(bcTableFields, &BCombo::Click, this, &frmExcelBind::bcTableFields_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmExcelBind::cmdOk_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmExcelBind::CmdClear_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmExcelBind::cmdCancel_Click);
}

void frmExcelBind::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    sbCentreForm(this);
    sbFillSheetColumns(sheetColumns_);
    sbFillTableFields();
    if (lvMapping->topLevelItemCount() > 0) lvMapping->setCurrentItem(lvMapping->topLevelItem(0));
    if (gMasterMappings.contains(masterKey_))
        sbRestoreMapping();
    else
        sbProposeMapping();
    Screen::setMousePointer(Screen::vbDefault);
}

void frmExcelBind::sbFillSheetColumns(const QStringList& columns) {
    quiet_ = true;
    lvMapping->clear();
    lvMapping->setHeaderLabels({QStringLiteral("Source Table"), QStringLiteral("Destination Table")});
    lvMapping->setColumnWidth(0, 100 + 33);
    lvMapping->setColumnWidth(1, 100 + 117);
    sbPlaceHeadings();
    for (const QString& name : columns) {
        auto* row = new QTreeWidgetItem(lvMapping, {name, QString()});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
    }
    quiet_ = false;
}

void frmExcelBind::sbFillTableFields() {
    bcTableFields->Clear();
    fields_.clear();
    try {
        const FieldCatalogue::Fields fields = FieldCatalogue::fieldsFor(gConn, masterKey_);
        fields_ = fields.items;
        setWindowTitle(windowTitle() + fields.suffix);
        for (const FieldCatalogue::Field& f : fields.items) {
            bcTableFields->AddItem(f.caption);
            bcTableFields->setItemText(bcTableFields->NewIndex(), f.target);
        }
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, windowTitle(), this);
    }
}

// Each heading a little right of its column's left edge, as wide as its column
// (the second's a little wider), the list's left edge counting as 0.
void frmExcelBind::sbPlaceHeadings() {
    const QHeaderView* header = lvMapping->header();
    const int edge = lvMapping->frameWidth();
    const int height = lblExcelField->parentWidget()->height();
    lblExcelField->setGeometry(edge + header->sectionViewportPosition(0) + 10, 0, lvMapping->columnWidth(0), height);
    lblTableField->setGeometry(edge + header->sectionViewportPosition(1) + 10, 0, lvMapping->columnWidth(1) + 17,
                               height);
}

// The master's kept mapping, by the sheet columns' names: a column of another
// file under the same name takes the same field.
void frmExcelBind::sbRestoreMapping() {
    const QHash<QString, QString> captions = gMasterMappings.value(masterKey_).captions;
    quiet_ = true;
    for (int i = 0; i < lvMapping->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvMapping->topLevelItem(i);
        const QString caption = captions.value(row->text(0).toLower());
        if (caption.isEmpty()) continue;
        row->setCheckState(0, Qt::Checked);
        row->setText(1, caption);
    }
    quiet_ = false;
}

// The fields proposed for the sheet's columns, ticked.
void frmExcelBind::sbProposeMapping() {
    QStringList columns;
    for (int i = 0; i < lvMapping->topLevelItemCount(); ++i) columns << lvMapping->topLevelItem(i)->text(0);
    const QStringList captions = ExcelBindings::proposedCaptions(masterKey_, fields_, columns);
    quiet_ = true;
    for (int i = 0; i < captions.size(); ++i) {
        if (captions[i].isEmpty()) continue;
        QTreeWidgetItem* row = lvMapping->topLevelItem(i);
        row->setCheckState(0, Qt::Checked);
        row->setText(1, captions[i]);
    }
    quiet_ = false;
}

void frmExcelBind::sbPlacePicker(QTreeWidgetItem* row) {
    const QRect cell = lvMapping->visualItemRect(row);
    const QPoint at = lvMapping->viewport()->mapTo(this, QPoint(lvMapping->header()->sectionPosition(1), cell.top()));
    bcTableFields->setGeometry(at.x(), at.y(), lvMapping->columnWidth(1), bcTableFields->sizeHint().height());
    bcTableFields->raise();
}

void frmExcelBind::rowChecked(QTreeWidgetItem* row) {
    if (!row) return;
    lvMapping->setCurrentItem(row);
    if (row->checkState(0) == Qt::Checked) {
        sbPlacePicker(row);
        bcTableFields->show();
        const QString caption = row->text(1);
        bcTableFields->setListIndex(caption.isEmpty() ? -1 : bcTableFields->ListTextIndex(caption));
    } else {
        bcTableFields->hide();
        quiet_ = true;
        row->setText(1, QString());
        quiet_ = false;
    }
}

void frmExcelBind::bcTableFields_Click() {
    QTreeWidgetItem* row = lvMapping->currentItem();
    const int chosen = bcTableFields->ListIndex();
    if (chosen < 0 || !row) return;
    quiet_ = true;
    row->setText(1, bcTableFields->List(chosen));
    quiet_ = false;
    lvMapping->scrollToItem(row);
}

bool frmExcelBind::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == lvMapping && (enter || key == Qt::Key_Right) && bcTableFields->isEnabled() &&
            bcTableFields->isVisible()) {
            bcTableFields->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmExcelBind::cmdOk_Click() {
    const int rows = lvMapping->topLevelItemCount();
    QList<QStringList> pairs;
    QHash<QString, QString> captions;
    for (int i = 0; i < rows; ++i) {
        QTreeWidgetItem* row = lvMapping->topLevelItem(i);
        const QString caption = row->text(1);
        if (row->checkState(0) != Qt::Checked || caption.isEmpty()) continue;
        captions.insert(row->text(0).toLower(), caption);
        // The target of the field shown; a caption no field carries any more binds nothing.
        const int field = bcTableFields->ListTextIndex(caption);
        if (field < 0) continue;
        pairs << QStringList{QString(), row->text(0), bcTableFields->ItemText(field)};
    }
    gColumnMap = QList<QStringList>{QStringList{QString(), QString(), QString()}} + pairs;
    gColumnMapCount = qint16(pairs.size());
    gMasterMappings.insert(masterKey_, {gColumnMap, captions});
    close();
}

void frmExcelBind::CmdClear_Click() {
    quiet_ = true;
    for (int i = 0; i < lvMapping->topLevelItemCount(); ++i) {
        lvMapping->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        lvMapping->topLevelItem(i)->setText(1, QString());
    }
    quiet_ = false;
    bcTableFields->hide();
    bcTableFields->setListIndex(-1);
}

void frmExcelBind::cmdCancel_Click() {
    sbClearSavedMapping(masterKey_);
    close();
}
