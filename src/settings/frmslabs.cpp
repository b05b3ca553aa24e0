#include "settings/frmslabs.h"

#include "core/ui/EntryWindowParts.h"
#include "core/ui/NamedControls.h"
#include "core/controls/NumericText.h"
#include "core/db/ErrorText.h"
#include "core/numbers/Formatting.h"
#include "core/hooks/MainWindowParts.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/NamedControls.h"
#include "core/ui/PeriodDateBox.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/MsgBox.h"
#include "settings/TaxSlabStore.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("Slabs");
const QString kDateFormat = QStringLiteral("dd/MMM/yyyy");
enum { ColMark, ColSlNo, ColDate, ColRate };

QDate cellDate(const QTableWidget* g, int row) {
    const QTableWidgetItem* it = g->item(row, ColDate);
    return it ? QLocale::c().toDate(it->text().trimmed(), kDateFormat) : QDate();
}
QString cellText(const QTableWidget* g, int row, int col) {
    const QTableWidgetItem* it = g->item(row, col);
    return it ? it->text().trimmed() : QString();
}
void setCell(QTableWidget* g, int row, int col, const QString& text) {
    QTableWidgetItem* it = g->item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        if (col < ColDate) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        if (col == ColRate) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(row, col, it);
    }
    it->setText(text);
}
// The rate typed into a cell: a number from 0 to 100, taken at the three
// decimals its cell shows (12.3456 is 12.346), so what is saved is what shows.
std::optional<Money> rateOf(const QString& text) {
    const auto m = Money::parse(text.trimmed());
    if (!m || *m < Money() || *m > Money(100)) return std::nullopt;
    // Rounded on the digits typed, never on their four-decimal form (7.12349 is 7.123).
    if (const auto shown = formatFixedExact(text.trimmed(), 3))
        if (const auto exact = Money::parse(*shown)) return exact;
    return m->roundedHalfAway(3);
}

}  // namespace

frmslabs::frmslabs(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmslabs"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* outer = new QVBoxLayout(this);

    auto* Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QGridLayout(Frame1);
    f1->addWidget(new QLabel(QStringLiteral("Search"), Frame1), 0, 0);
    cboSearch = new QComboBox(Frame1);
    cboSearch->setObjectName(QStringLiteral("cboSearch"));
    cboSearch->addItems({QString(), QStringLiteral("Slab Type"), QStringLiteral("Slab Name"), QStringLiteral("All")});
    f1->addWidget(cboSearch, 0, 1);
    f1->addWidget(new QLabel(QStringLiteral("Search for"), Frame1), 0, 2);
    txtSearch = new QLineEdit(Frame1);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    // No apostrophe is typed into the search text.
    txtSearch->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^']*")), txtSearch));
    f1->addWidget(txtSearch, 0, 3);
    cmdSearch = new QPushButton(QStringLiteral("Se&arch"), Frame1);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    f1->addWidget(cmdSearch, 0, 4);
    dgsearch = new QTableWidget(0, 3, Frame1);
    dgsearch->setObjectName(QStringLiteral("dgsearch"));
    dgsearch->setHorizontalHeaderLabels({QStringLiteral("Type"), QStringLiteral("code"), QStringLiteral("SlabName")});
    dgsearch->setColumnHidden(1, true);
    dgsearch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgsearch->setSelectionBehavior(QAbstractItemView::SelectRows);
    f1->addWidget(dgsearch, 1, 0, 1, 5);
    outer->addWidget(Frame1);

    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* f2 = new QGridLayout(Frame2);
    f2->addWidget(new QLabel(QStringLiteral("Type"), Frame2), 0, 0);
    cbotype = new QComboBox(Frame2);
    cbotype->setObjectName(QStringLiteral("cbotype"));
    f2->addWidget(cbotype, 0, 1);
    f2->addWidget(new QLabel(QStringLiteral("Name"), Frame2), 0, 2);
    txtname = new QLineEdit(Frame2);
    txtname->setObjectName(QStringLiteral("txtname"));
    // A slab's name is typed as one letter or digit; a slab stored with a
    // longer name (merged from another company) is shown whole, so that a
    // change of its rates keeps its name.
    txtname->setMaxLength(1);
    sayWhenFull(txtname);
    txtname->setAlignment(Qt::AlignCenter);
    f2->addWidget(txtname, 0, 3);
    f2->addWidget(new QLabel(QStringLiteral("Description"), Frame2), 1, 0);
    txtdescrpt = new QLineEdit(Frame2);
    txtdescrpt->setObjectName(QStringLiteral("txtdescrpt"));
    txtdescrpt->setMaxLength(100);
    sayWhenFull(txtdescrpt);
    f2->addWidget(txtdescrpt, 1, 1, 1, 3);
    msfgdet = new QTableWidget(0, 4, Frame2);
    msfgdet->setObjectName(QStringLiteral("msfgdet"));
    msfgdet->setHorizontalHeaderLabels({QString(), QStringLiteral("Sl No"), QStringLiteral("Date"), QStringLiteral("Percentage")});
    msfgdet->verticalHeader()->hide();
    // Cells are typed into through the two editors floated over them.
    msfgdet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid's editors for the next control, never for the grid,
    // whose own Tab handling would move its current cell.
    msfgdet->setFocusPolicy(Qt::ClickFocus);
    msfgdet->setTabKeyNavigation(false);
    f2->addWidget(msfgdet, 2, 0, 1, 4);
    dtpDate = new DatePicker(msfgdet->viewport());
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCustomFormat(kDateFormat);
    dtpDate->hide();
    TxtRate = new NumericText(msfgdet->viewport());
    TxtRate->setObjectName(QStringLiteral("TxtRate"));
    TxtRate->setNoNumberModifiers(true);
    TxtRate->hide();
    outer->addWidget(Frame2);

    auto* Frame3 = new QFrame(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* f3 = new QHBoxLayout(Frame3);
    const auto button = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, Frame3);
        b->setObjectName(QString::fromLatin1(name));
        f3->addWidget(b);
    };
    button(CmdSave, "CmdSave", QStringLiteral("&Save"));
    button(cmdedit, "cmdedit", QStringLiteral("&Edit"));
    button(CmdDelete, "CmdDelete", QStringLiteral("&Delete"));
    button(CmdClear, "CmdClear", QStringLiteral("&Clear"));
    button(cmdclose, "cmdclose", QStringLiteral("C&lose"));
    outer->addWidget(Frame3);

    connect(CmdSave, &QPushButton::clicked, this, &frmslabs::CmdSave_Click);
    connect(cmdedit, &QPushButton::clicked, this, &frmslabs::cmdedit_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &frmslabs::CmdDelete_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmslabs::CmdClear_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdSearch, &QPushButton::clicked, this, &frmslabs::cmdSearch_Click);
    connect(cboSearch, &QComboBox::currentIndexChanged, this, [this] {
        txtSearch->clear();
        const bool typed = cboSearch->currentIndex() == 1 || cboSearch->currentIndex() == 2;
        txtSearch->setEnabled(typed);
        cmdSearch->setEnabled(false);
        sbSearchSlabs();
        if (typed) txtSearch->setFocus();
    });
    connect(txtSearch, &QLineEdit::textChanged, this, [this](const QString& t) {
        cmdSearch->setEnabled(!(t.trimmed().isEmpty() && cboSearch->currentIndex() != 1));
    });
    connect(txtSearch, &QLineEdit::returnPressed, this, &frmslabs::cmdSearch_Click);
    connect(txtname, &QLineEdit::textEdited, this, [this](const QString& t) {
        QString up = t.toUpper();
        up.remove(QLatin1Char('\''));
        if (up != t) txtname->setText(up);
    });
    connect(dgsearch, &QTableWidget::cellClicked, this, [this](int row, int) { pickSlab(row); });
    // A right click on the list offers the main window's sort menu.
    dgsearch->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dgsearch, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QAction* sort = MainWindowParts::menuItem(MainWindowParts::mainWindow(), QStringLiteral("mnupopsort"));
        if (sort && sort->menu()) sort->menu()->exec(dgsearch->viewport()->mapToGlobal(at));
        dgsearch->setColumnHidden(1, true);
    });
    connect(dgsearch, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        pickSlab(row);
        cmdedit_Click();
    });
    connect(msfgdet, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (it->column() == ColDate && !it->text().trimmed().isEmpty()) {
            QDate date = QLocale::c().toDate(it->text().trimmed(), kDateFormat);
            if (!date.isValid()) date = QLocale::c().toDate(it->text().trimmed(), QStringLiteral("d/M/yyyy"));
            const QString text = date.isValid() ? QLocale::c().toString(date, kDateFormat) : QString();
            if (text != it->text()) {
                it->setText(text);
                return;
            }
        } else if (it->column() == ColRate && !it->text().trimmed().isEmpty()) {
            const auto rate = rateOf(it->text());
            const QString text = rate ? rate->toString(3) : QString();
            if (!rate) message(QStringLiteral("Enter a Valid Rate"));
            if (text != it->text()) {
                it->setText(text);
                return;
            }
        }
        if (it->column() >= ColDate) ShowCross(it->row());
    });
    msfgdet->installEventFilter(this);
    txtdescrpt->installEventFilter(this);
    dtpDate->installEventFilter(this);
    connect(txtdescrpt, &QLineEdit::returnPressed, this, &frmslabs::enterRates);
    connect(msfgdet, &QTableWidget::currentCellChanged, this, [this](int row, int col, int oldRow, int oldCol) {
        leaveCell(oldRow, oldCol);
        enterCell(row, col);
    });
    connect(dtpDate, &DatePicker::KeyDown, this, &frmslabs::dtpDate_KeyDown);
    connect(TxtRate, &NumericText::KeyDown, this, &frmslabs::TxtRate_KeyDown);
    connect(dtpDate, &DatePicker::Validate, this, [this](bool&) { leaveCell(msfgdet->currentRow(), ColDate, true); });
    connect(TxtRate, &NumericText::Validate, this, [this](bool&) { leaveCell(msfgdet->currentRow(), ColRate); });
    // Every key of the window also goes through the shared key handler (Esc
    // clears, then closes).
    KeyPreview::install(this, [this](int& code, int shift) { sbKeyNavigate(code, this, shift); });

    fillTypes();
    resetGrid();
    DataGridRequery();
    cmdedit->setEnabled(false);
    txtSearch->setEnabled(false);
    cmdSearch->setEnabled(false);
}

bool frmslabs::allowed(QChar letter) {
    return holdsButtonRight(this, letter, kTitle);
}

int frmslabs::message(const QString& text, int style) {
    return MsgBox::show(text, style ? style : MsgBox::OkOnly | MsgBox::Information, kTitle, this);
}

bool frmslabs::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtdescrpt && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        enterRates();
        return true;
    }
    if (watched == dtpDate && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab && msfgdet->currentColumn() == ColDate) {
        // Tab from the date goes on to the row's Percentage, the date read first.
        if (dtpDate->commitTyping()) msfgdet->setCurrentCell(msfgdet->currentRow(), ColRate);
        return true;
    }
    if (watched == msfgdet && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int row = msfgdet->currentRow();
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ShiftModifier)) {
            DeleteRow();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            ((key->modifiers() & Qt::ShiftModifier) ||
             (row == msfgdet->rowCount() - 1 && msfgdet->currentColumn() == ColRate))) {
            NewRow();
            return true;
        }
    }
    if (watched == msfgdet && event->type() == QEvent::FocusIn) enterCell(msfgdet->currentRow(), msfgdet->currentColumn());
    return QWidget::eventFilter(watched, event);
}

// ---- the cell editors ----------------------------------------------------------------------

// From the description into the date cell of the grid's current row.
void frmslabs::enterRates() {
    if (!msfgdet->isEnabled() || msfgdet->rowCount() == 0) return;
    const int row = std::max(0, msfgdet->currentRow());
    if (msfgdet->currentColumn() != ColDate || msfgdet->currentRow() != row) msfgdet->setCurrentCell(row, ColDate);
    else enterCell(row, ColDate);
}

QWidget* frmslabs::editorOf(int col) const {
    return col == ColDate ? static_cast<QWidget*>(dtpDate) : col == ColRate ? static_cast<QWidget*>(TxtRate) : nullptr;
}

void frmslabs::enterCell(int row, int col) {
    if (row < 0 || col < 0 || !msfgdet->isEnabled()) return;
    if (col < ColDate) {
        msfgdet->setCurrentCell(row, ColDate);
        return;
    }
    QWidget* editor = editorOf(col);
    QTableWidgetItem* it = msfgdet->item(row, col);
    if (!editor || !it) return;
    editor->setGeometry(msfgdet->visualItemRect(it));
    if (col == ColDate) {
        // A date is typed within the financial period (widened to the date the
        // cell holds): the editor refuses any other with a word, never
        // replacing it. An empty cell keeps the editor's last date.
        const QDate date = cellDate(msfgdet, row);
        setPeriodRange(dtpDate, date);
        if (date.isValid()) dtpDate->setValue(date);
        offeredDate_ = date.isValid() ? QDate() : dtpDate->Value();
    } else {
        const auto rate = Money::parse(cellText(msfgdet, row, ColRate));
        TxtRate->setText(rate ? rate->toString(3) : cellText(msfgdet, row, ColRate));
    }
    editor->show();
    editor->setEnabled(true);
    editor->setFocus();
    ShowCross(row);
}

void frmslabs::leaveCell(int row, int col, bool focusLeaving) {
    QWidget* editor = editorOf(col);
    if (!editor || !editor->isVisible() || row < 0 || row >= msfgdet->rowCount()) return;
    editor->hide();
    // Leaving the grid from an empty date cell whose offered date was left as it was
    // writes nothing: the row holds only what the user typed.
    const bool untouched = col == ColDate && focusLeaving && offeredDate_.isValid() && dtpDate->Value() == offeredDate_;
    if (col == ColDate) offeredDate_ = QDate();
    if (untouched) {
        ShowCross(row);
        return;
    }
    if (col == ColDate) {
        setCell(msfgdet, row, ColDate, QLocale::c().toString(dtpDate->Value(), kDateFormat));
    } else {
        if (const auto rate = rateOf(TxtRate->Text())) setCell(msfgdet, row, ColRate, rate->toString(3));
        TxtRate->setText(QStringLiteral("0.000"));
    }
    ShowCross(row);
}

// The rate typed is a number from 0 to 100 (or nothing); otherwise the key is refused.
bool frmslabs::rateTypedIsValid() {
    const QString text = TxtRate->Text().trimmed();
    if (text.isEmpty() || rateOf(text)) return true;
    message(QStringLiteral("Enter a Valid Rate"));
    if (TxtRate->isVisible() && TxtRate->isEnabled()) TxtRate->setFocus();
    return false;
}

void frmslabs::moveToRow(int row, int col) {
    if (row >= 0 && row < msfgdet->rowCount()) msfgdet->setCurrentCell(row, col);
}

void frmslabs::dtpDate_KeyDown(int& code, int& shift) {
    const int row = msfgdet->currentRow();
    const bool shifted = shift & KeyCodes::ShiftMask;
    if (code == KeyCodes::vbKeyReturn) {
        if (shifted) NewRow();
        else msfgdet->setCurrentCell(row, ColRate);
    } else if (!shifted) {
        return;
    } else if (code == KeyCodes::vbKeyUp) {
        moveToRow(row - 1, ColDate);
    } else if (code == KeyCodes::vbKeyDown) {
        moveToRow(row + 1, ColDate);
    } else if (code == KeyCodes::vbKeyRight) {
        msfgdet->setCurrentCell(row, ColRate);
    } else if (code == KeyCodes::vbKeyDelete) {
        DeleteRow();
    } else if (code != KeyCodes::vbKeyLeft) {
        return;
    }
    code = 0;
}

void frmslabs::TxtRate_KeyDown(int& code, int& shift) {
    const int row = msfgdet->currentRow();
    const bool shifted = shift & KeyCodes::ShiftMask;
    const bool arrow = code == KeyCodes::vbKeyLeft || code == KeyCodes::vbKeyRight || code == KeyCodes::vbKeyUp ||
                       code == KeyCodes::vbKeyDown;
    if (code == KeyCodes::vbKeyReturn || arrow) {
        if (!rateTypedIsValid()) {
            code = 0;
            return;
        }
    }
    if (code == KeyCodes::vbKeyReturn) {
        if (shifted || row == msfgdet->rowCount() - 1) NewRow();
        else moveToRow(row + 1, ColDate);
    } else if (code == KeyCodes::vbKeyLeft) {
        if (!shifted && TxtRate->SelStart() != 0) return;
        msfgdet->setCurrentCell(row, ColDate);
    } else if (code == KeyCodes::vbKeyUp) {
        moveToRow(row - 1, ColRate);
    } else if (code == KeyCodes::vbKeyDown) {
        moveToRow(row + 1, ColRate);
    } else if (code == KeyCodes::vbKeyDelete && shifted) {
        DeleteRow();
    } else if (code != KeyCodes::vbKeyRight) {
        return;
    }
    code = 0;
}

void frmslabs::DeleteRow() {
    const int row = msfgdet->currentRow();
    dtpDate->hide();
    TxtRate->hide();
    if (msfgdet->rowCount() > 1) {
        const int land = row == msfgdet->rowCount() - 1 ? row - 1 : row;
        {
            const QSignalBlocker block(msfgdet);
            msfgdet->removeRow(row);
        }
        SlNoRow();
        msfgdet->setCurrentCell(std::max(0, land), ColDate);
        enterCell(msfgdet->currentRow(), ColDate);
    } else {
        resetGrid();
        ShowCross(0);
        enterCell(0, ColDate);
    }
}

void frmslabs::fillTypes() {
    cbotype->clear();
    try {
        cbotype->addItems(TaxSlabStore::enabledTaxNames(gConn));
    } catch (const std::exception& e) {
        message(errorText(e));
    }
    cbotype->setCurrentIndex(-1);
}

void frmslabs::fillList(int by, const QString& text) {
    DataTable rows;
    try {
        rows = TaxSlabStore::list(gConn, by, text);
    } catch (const std::exception& e) {
        message(errorText(e));
        return;
    }
    showList(rows);
}

void frmslabs::showList(const DataTable& rows) {
    dgsearch->setRowCount(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        for (int c = 0; c < 3; ++c) dgsearch->setItem(r, c, new QTableWidgetItem(rows.value(r, c).toString().trimmed()));
    dgsearch->setColumnHidden(1, true);
}

// What the main window's sort menu re-reads into the search list, ordered by
// the list's current column.
void frmslabs::setSortState() {
    const int column = dgsearch->currentColumn();
    ShellHooks::gSortColumn = column == 0   ? QStringLiteral("taxmaster.taxname")
                              : column == 1 ? QStringLiteral("slabmaster.code")
                              : column == 2 ? QStringLiteral("slabmaster.name")
                                            : QString();
    ShellHooks::gSortFields =
        QStringLiteral("distinct taxmaster.taxname as Type, slabmaster.code as code, slabmaster.name as SlabName");
    ShellHooks::gSortFrom = QStringLiteral("taxmaster inner join slabmaster where slabmaster.taxcode = taxmaster.taxcode");
    ShellHooks::gSortGrid = [list = QPointer<frmslabs>(this)](const DataTable& rows) {
        if (list) list->showList(rows);
    };
}

void frmslabs::DataGridRequery() { fillList(0, QString()); }

void frmslabs::sbSearchSlabs() {
    const int entry = cboSearch->currentIndex();
    const int by = entry == 1 ? 1 : entry == 2 ? 2 : entry == 3 ? 3 : 0;
    fillList(by, txtSearch->text().trimmed());
    if (dgsearch->rowCount() == 0 && entry > 0) {
        message(QStringLiteral("No records"));
        {
            const QSignalBlocker block(cboSearch);
            cboSearch->setCurrentIndex(1);
        }
        clear();
        txtSearch->setEnabled(true);
        txtSearch->setFocus();
    }
}

void frmslabs::cmdSearch_Click() {
    const QString text = txtSearch->text().trimmed();
    if (!text.isEmpty() || cboSearch->currentIndex() == 1) {
        sbSearchSlabs();
        return;
    }
    message(QStringLiteral("Please enter a search criteria."));
    txtSearch->setEnabled(true);
}

void frmslabs::resetGrid() {
    dtpDate->hide();
    TxtRate->hide();
    const QSignalBlocker block(msfgdet);
    msfgdet->setRowCount(0);
    msfgdet->setRowCount(1);
    for (int c = 0; c < 4; ++c) setCell(msfgdet, 0, c, c == ColSlNo ? QStringLiteral("1") : QString());
    msfgdet->setCurrentCell(0, ColDate);
}

void frmslabs::NewRow() {
    const int row = msfgdet->rowCount();
    {
        const QSignalBlocker block(msfgdet);
        msfgdet->insertRow(row);
        for (int c = 0; c < 4; ++c) setCell(msfgdet, row, c, QString());
    }
    SlNoRow();
    ShowCross(row);
    msfgdet->setCurrentCell(row, ColDate);
}

void frmslabs::SlNoRow() {
    const QSignalBlocker block(msfgdet);
    for (int r = 0; r < msfgdet->rowCount(); ++r) setCell(msfgdet, r, ColSlNo, QString::number(r + 1));
}

void frmslabs::ShowCross(int row) {
    const QSignalBlocker block(msfgdet);
    const QDate date = cellDate(msfgdet, row);
    if (row > 0 && date.isValid()) {
        int above = row - 1;
        while (above > 0 && cellText(msfgdet, above, ColMark) == QLatin1String("x")) --above;
        const QDate aboveDate = cellDate(msfgdet, above);
        if (aboveDate.isValid() && aboveDate >= date) {
            setCell(msfgdet, row, ColMark, QStringLiteral("x"));
            return;
        }
    }
    const bool complete = date.isValid() && !cellText(msfgdet, row, ColRate).isEmpty();
    setCell(msfgdet, row, ColMark, complete ? QString() : QStringLiteral("x"));
}

void frmslabs::setViewing(bool viewing) {
    Frame2->setEnabled(!viewing);
    msfgdet->setEnabled(!viewing);
    CmdSave->setEnabled(!viewing);
    cmdedit->setEnabled(viewing);
    CmdDelete->setEnabled(viewing);
}

void frmslabs::pickSlab(int listRow) {
    if (listRow < 0 || listRow >= dgsearch->rowCount()) return;
    const QTableWidgetItem* it = dgsearch->item(listRow, 1);
    if (!it || it->text().isEmpty()) return;
    code_ = it->text().toInt();
    setSortState();
    editing_ = false;
    ShowRecord();
    setViewing(true);
    cmdedit->setFocus();
}

void frmslabs::ShowRecord() {
    dtpDate->hide();
    TxtRate->hide();
    std::optional<TaxSlabStore::StoredSlab> s;
    try {
        s = TaxSlabStore::read(gConn, code_);
    } catch (const std::exception& e) {
        message(errorText(e));
        return;
    }
    if (!s) return;
    txtname->setMaxLength(std::max<int>(1, int(s->slab.name.size())));
    txtname->setText(s->slab.name);
    txtdescrpt->setText(s->slab.description);
    cbotype->setCurrentIndex(cbotype->findText(s->typeName));
    if (cbotype->currentIndex() < 0) cbotype->setEditText(s->typeName);
    resetGrid();
    const QSignalBlocker block(msfgdet);
    msfgdet->setRowCount(std::max<qsizetype>(1, s->periods.size()));
    for (int r = 0; r < s->periods.size(); ++r) {
        const SlabPeriod& p = s->periods[r];
        setCell(msfgdet, r, ColMark, QString());
        setCell(msfgdet, r, ColSlNo, QString::number(r + 1));
        setCell(msfgdet, r, ColDate, p.start.isValid() ? QLocale::c().toString(p.start, kDateFormat) : QString());
        setCell(msfgdet, r, ColRate, p.rate.toString(3));
    }
}

void frmslabs::cmdedit_Click() {
    if (!allowed(QLatin1Char('E'))) return;
    rememberedName_ = txtname->text().trimmed();
    rememberedType_ = cbotype->currentText().trimmed();
    setViewing(false);
    CmdDelete->setEnabled(false);
    cmdedit->setEnabled(false);
    editing_ = true;
    txtname->setFocus();
}

void frmslabs::CmdClear_Click() {
    if (!allowed(QLatin1Char('C'))) return;
    clear();
}

void frmslabs::clear() {
    editing_ = false;
    code_ = 0;
    txtname->clear();
    txtname->setMaxLength(1);
    txtdescrpt->clear();
    {
        const QSignalBlocker block(txtSearch);
        txtSearch->clear();
    }
    cmdSearch->setEnabled(false);
    setViewing(false);
    CmdDelete->setEnabled(false);
    DataGridRequery();
    resetGrid();
    fillTypes();
    cbotype->setFocus();
}

void frmslabs::CmdSave_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    leaveCell(msfgdet->currentRow(), msfgdet->currentColumn());  // what the open editor holds
    const QString name = txtname->text().trimmed();
    const QString type = cbotype->currentText().trimmed();
    if (type.isEmpty()) {
        message(QStringLiteral("Select Slab Type"));
        cbotype->setFocus();
        return;
    }
    if (name.isEmpty()) {
        message(QStringLiteral("Please enter the Slab Name"));
        txtname->setFocus();
        return;
    }
    TaxSlabStore::Slab slab;
    slab.code = editing_ ? code_ : 0;
    slab.name = name;
    slab.description = txtdescrpt->text();
    QStringList unsaved;
    for (int r = 0; r < msfgdet->rowCount(); ++r) {
        const QDate date = cellDate(msfgdet, r);
        const auto rate = rateOf(cellText(msfgdet, r, ColRate));
        if (cellText(msfgdet, r, ColMark).isEmpty() && date.isValid() && rate)
            slab.entries << SlabEntry{date, *rate};
        else if (!cellText(msfgdet, r, ColDate).trimmed().isEmpty() || !cellText(msfgdet, r, ColRate).trimmed().isEmpty())
            unsaved << QString::number(r + 1);  // a row holding nothing typed is no row that cannot be saved
    }
    if (slab.entries.isEmpty()) {
        message(QStringLiteral("No Valid Entries"));
        msfgdet->setFocus();
        msfgdet->setCurrentCell(0, ColDate);
        return;
    }
    if (!unsaved.isEmpty() &&
        message(QStringLiteral("Row[s] ") + unsaved.join(QLatin1Char(',')) + QStringLiteral(" cannot be saved.") +
                    QLatin1Char('\n') + QStringLiteral(" Do you want to continue?"),
                MsgBox::YesNo | MsgBox::Information) != MsgBox::Yes)
        return;
    try {
        const auto taxcode = TaxSlabStore::taxcodeOf(gConn, type);
        if (!taxcode) {
            message(QStringLiteral("Select Slab Type"));
            cbotype->setFocus();
            return;
        }
        slab.taxcode = *taxcode;
        if (!editing_ || name != rememberedName_ || type != rememberedType_) {
            if (TaxSlabStore::slabNamed(gConn, slab.taxcode, name, slab.code) != 0) {
                message(QStringLiteral("Record already exist with same Slabtype and Slabname"));
                cbotype->setFocus();
                return;
            }
        }
    } catch (const std::exception& e) {
        message(errorText(e));
        return;
    }
    // A refused or failed save keeps what was typed, so it can be put right.
    if (!TaxSlabStore::save(gConn, slab, gPeriodFrom, gPeriodTo).show(this)) return;
    clear();
}

void frmslabs::CmdDelete_Click() {
    if (!allowed(QLatin1Char('D'))) return;
    if (code_ == 0) return;
    if (message(QStringLiteral("Do you want to delete this Slab"), MsgBox::YesNo | MsgBox::Exclamation) != MsgBox::Yes)
        return;
    if (!TaxSlabStore::remove(gConn, code_).show(this)) return;
    clear();
}
