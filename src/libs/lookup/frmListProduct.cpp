#include "libs/lookup/frmListProduct.h"

#include "core/numbers/Conversions.h"
#include "libs/lookup/LookupListModel.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "platform/ProductName.h"

#include <QApplication>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <cstdlib>

const QString frmListProduct::kCodeCaption = QStringLiteral("Product Code (Alt+O)");
const QString frmListProduct::kNameCaption = QStringLiteral("Product Name (Alt+N)");

namespace {

// A pick list's view holds some 40 bytes for every row it lays out (its item
// of each row, kept for the view's life once laid out). It lays its rows out
// only once it is on the screen: a QTreeView lays out every row when its
// columns are resized (as a list is loaded), shown or not, so a catalogue of a
// million products would cost 40 MB at login, before any look-up.
class PickListView : public QTreeView {
public:
    using QTreeView::QTreeView;

protected:
    // The scroll bar spans every row the filter shows, those its look has not
    // reached yet too; scrolled past the rows reached, it brings them on.
    void updateGeometries() override {
        if (!isVisible()) return;
        QScrollBar* bar = verticalScrollBar();
        const int value = bar->value();
        QTreeView::updateGeometries();
        LookupListModel* list = filteredList();
        if (!list || !list->canFetchMore(QModelIndex())) return;
        const int missing = list->shownCount() - list->rowCount();
        if (missing <= 0) return;
        bar->setMaximum(bar->maximum() + missing * rowStep());
        if (bar->value() != value && value <= bar->maximum()) bar->setValue(value);
    }
    void verticalScrollbarValueChanged(int value) override {
        if (LookupListModel* list = filteredList(); list && list->canFetchMore(QModelIndex())) {
            list->revealViewRows(value / rowStep() + viewport()->height() / rowPixels() + 2);
        }
        QTreeView::verticalScrollbarValueChanged(value);
    }
    // End (Ctrl+End too) goes to the last row the filter shows, not the last
    // one its look has reached so far: the look is brought on to the end first.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        if (action == MoveEnd)
            if (auto* list = qobject_cast<LookupListModel*>(model()); list && list->isFiltered())
                list->revealRow(list->count() - 1);
        return QTreeView::moveCursor(action, modifiers);
    }
    void showEvent(QShowEvent* event) override {
        QTreeView::showEvent(event);
        updateGeometries();
    }

private:
    LookupListModel* filteredList() const {
        auto* list = qobject_cast<LookupListModel*>(model());
        return list && list->isFiltered() ? list : nullptr;
    }
    // What one row is on the scroll bar: one step, or its height in pixels.
    int rowStep() const { return verticalScrollMode() == ScrollPerItem ? 1 : rowPixels(); }
    // The rows are of one height (uniform), the first row's.
    int rowPixels() const { return std::max(1, model()->rowCount() > 0 ? sizeHintForRow(0) : 1); }
};

QTreeView* makeList(QWidget* parent, const char* name) {
    auto* v = new PickListView(parent);
    v->setObjectName(QString::fromLatin1(name));
    v->setRootIsDecorated(false);
    v->setItemsExpandable(false);
    v->setUniformRowHeights(true);
    v->setAllColumnsShowFocus(true);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSortingEnabled(false);
    v->setFocusPolicy(Qt::ClickFocus);
    v->header()->setStretchLastSection(false);
    v->header()->setSectionsMovable(false);
    v->header()->setMinimumSectionSize(0);
    v->header()->setSectionResizeMode(QHeaderView::Interactive);
    return v;
}

QFrame* makeFrame(QWidget* parent, const char* name, QLineEdit* box, double boxHeight, QTreeView* list) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameStyle(QFrame::NoFrame);
    f->setAutoFillBackground(true);
    f->setBackgroundRole(QPalette::Base);
    auto* layout = new QVBoxLayout(f);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    box->setParent(f);
    box->setFixedHeight(Twips::toPixels(boxHeight));
    list->setParent(f);
    layout->addWidget(box);
    layout->addWidget(list);
    f->hide();
    return f;
}

QLineEdit* makeBox(const char* name) {
    auto* b = new QLineEdit;
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

frmListProduct* frmListProduct::instance() {
    // The window stays until the process ends, as the lists it holds do.
    static frmListProduct* window = new frmListProduct;
    return window;
}

frmListProduct::frmListProduct()
    : QDialog(nullptr, Qt::Tool | Qt::FramelessWindowHint), SelectedCode(QString(QLatin1String(""))),
      SelectedName(QString(QLatin1String(""))),
      fraProduct(makeFrame(this, "fraProduct", makeBox("txtProduct"), 285, makeList(nullptr, "LVProductCode"))),
      fraLedger(makeFrame(this, "fraLedger", makeBox("txtLedger"), 300, makeList(nullptr, "LVLedgerName"))),
      txtProduct(fraProduct->findChild<QLineEdit*>(QStringLiteral("txtProduct"))),
      LVProductCode(fraProduct->findChild<QTreeView*>(QStringLiteral("LVProductCode"))),
      txtLedger(fraLedger->findChild<QLineEdit*>(QStringLiteral("txtLedger"))),
      LVLedgerName(fraLedger->findChild<QTreeView*>(QStringLiteral("LVLedgerName"))),
      CmdPCode(new QPushButton(QStringLiteral("C&ode"), this)), CmdPName(new QPushButton(QStringLiteral("&Name"), this)),
      products_(new LookupListModel(this)), ledgers_(new LookupListModel(this)) {
    setObjectName(QStringLiteral("frmListProduct"));
    resize(Twips::toPixels(3195), Twips::toPixels(2520));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(fraProduct, 0, 0);
    grid->addWidget(fraLedger, 0, 0);

    // The two buttons are there for their access keys; the frames cover them.
    for (QPushButton* b : {CmdPCode, CmdPName}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setGeometry(0, 0, 1, 1);
        b->lower();
    }
    CmdPCode->setObjectName(QStringLiteral("CmdPCode"));
    CmdPName->setObjectName(QStringLiteral("CmdPName"));
    connect(CmdPCode, &QPushButton::clicked, this, &frmListProduct::CmdPCode_Click);
    connect(CmdPName, &QPushButton::clicked, this, &frmListProduct::CmdPName_Click);

    LVProductCode->setModel(products_);
    LVLedgerName->setModel(ledgers_);
    LVProductCode->header()->setSectionsClickable(true);
    connect(LVProductCode->header(), &QHeaderView::sectionClicked, this, &frmListProduct::productHeaderClicked);

    // A reset of a list's rows resets its header too: keep the widths across it.
    for (QTreeView* list : {LVProductCode, LVLedgerName}) {
        auto* model = list->model();
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this, list] {
            QVector<double>& w = widths_[listIndex(list)];
            for (int c = 0; c < w.size(); ++c) w[c] = columnWidth(list, c);
        });
        connect(model, &QAbstractItemModel::modelReset, this, [this, list] {
            const QVector<double> w = widths_[listIndex(list)];
            for (int c = 0; c < w.size() && c < list->model()->columnCount(); ++c) setColumnWidth(list, c, w[c]);
        });
    }

    connect(LVProductCode, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) txtProduct->setText(products_->cell(products_->listRow(index.row()), 0));
    });
    connect(LVProductCode, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { rowDoubleClicked(LVProductCode, index); });
    connect(LVLedgerName, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) txtLedger->setText(ledgers_->cell(index.row(), 1));
    });
    connect(LVLedgerName, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { rowDoubleClicked(LVLedgerName, index); });

    for (QWidget* w : {static_cast<QWidget*>(txtProduct), static_cast<QWidget*>(txtLedger),
                       static_cast<QWidget*>(LVProductCode), static_cast<QWidget*>(LVLedgerName)})
        w->installEventFilter(this);

    products_->resetColumns({kCodeCaption, kNameCaption});
    setColumnWidth(LVProductCode, 0, 1200);
    setColumnWidth(LVProductCode, 1, 1440);
    ledgers_->resetColumns({QStringLiteral("Ledger Code"), QStringLiteral("Ledger Name"), QStringLiteral("Balance")});
    ledgers_->setKeyColumn(1);
    setColumnWidth(LVLedgerName, 0, 0);
    setColumnWidth(LVLedgerName, 1, 1440);
    setColumnWidth(LVLedgerName, 2, 1000);
}

// ---- geometry ------------------------------------------------------------------------------

double frmListProduct::columnWidth(QTreeView* list, int column) const {
    const int px = list->header()->sectionSize(column);
    const double held = widths_[listIndex(list)].value(column, -1);
    // Widened to its texts, a column keeps the width it was given.
    const bool fitted = px > 0 && fittedPx_[listIndex(list)].value(column, 0) == px;
    return held >= 0 && (Twips::toPixels(held) == px || fitted) ? held : Twips::fromPixels(px);
}

void frmListProduct::setColumnWidth(QTreeView* list, int column, double twips) {
    QVector<double>& w = widths_[listIndex(list)];
    if (w.size() <= column) w.resize(column + 1);
    w[column] = twips;
    QVector<int>& fitted = fittedPx_[listIndex(list)];
    if (fitted.size() <= column) fitted.resize(column + 1);
    fitted[column] = 0;
    list->header()->resizeSection(column, Twips::toPixels(twips));
}

double frmListProduct::listWidth(QTreeView* list) const { return listWidths_[listIndex(list)]; }

void frmListProduct::setListWidth(QTreeView* list, double twips) { listWidths_[listIndex(list)] = twips; }

double frmListProduct::windowWidth() const {
    return Twips::toPixels(windowWidth_) == width() ? windowWidth_ : Twips::fromPixels(width());
}

void frmListProduct::setWindowWidth(double twips) {
    windowWidth_ = twips;
    resize(Twips::toPixels(twips), height());
}

void frmListProduct::fitColumns(QTreeView* list) {
    auto* model = static_cast<LookupListModel*>(list->model());
    QHeaderView* header = list->header();
    const QFontMetrics fm(list->font());
    // An entry's text takes the style's margins on each side, as the view draws it.
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 2;
    // The printable ASCII characters' widths; a text holding any other is
    // measured whole.
    int advance[128] = {};
    for (int b = 32; b < 127; ++b) advance[b] = fm.horizontalAdvance(QChar(b));
    const auto ranked = [&](QByteArrayView bytes) {
        int w = 0;
        for (const char ch : bytes) {
            if (uchar(ch) < 32 || uchar(ch) >= 127) return fm.horizontalAdvance(QString::fromUtf8(bytes));
            w += advance[uchar(ch)];
        }
        return w;
    };
    QVector<int>& fitted = fittedPx_[listIndex(list)];
    fitted.resize(std::max(int(fitted.size()), model->columnCount()));
    int total = 0;
    for (int c = 0; c < model->columnCount(); ++c) {
        const double given = widths_[listIndex(list)].value(c, Twips::fromPixels(header->sectionSize(c)));
        const int givenPx = fitted.at(c) == header->sectionSize(c) ? Twips::toPixels(given) : header->sectionSize(c);
        if (givenPx <= 1) {
            total += givenPx;
            continue;
        }
        int need = header->sectionSizeHint(c);
        const bool figures = list == LVLedgerName ? c != 1 : model->caption(c) == kCodeCaption;
        if (figures) {
            // Every entry ranked by the widths of its characters, the widest few
            // then measured whole: a list of a million codes is not measured
            // code by code each time it is shown.
            for (const QString& t : model->widestCells(c, ranked, 16)) need = std::max(need, fm.horizontalAdvance(t) + margins);
        }
        const int px = std::max(givenPx, need);
        fitted[c] = px > givenPx ? px : 0;
        if (header->sectionSize(c) != px) header->resizeSection(c, px);
        total += px;
    }
    // The window as wide as its columns, within the screen.
    const int room = total + 2 * list->frameWidth() + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) + 2;
    const QScreen* screen = this->screen();
    const int most = screen ? screen->availableGeometry().width() : room;
    if (width() < room) resize(std::min(room, most), height());
}

void frmListProduct::moveTo(double left, double top) { move(Twips::toPixels(left), Twips::toPixels(top)); }

// The one place the view's rows and the list's meet: the view sees the rows a
// filter shows; every row number the window and its callers use is the list's.
int frmListProduct::highlightedRow(QTreeView* list) const {
    const QModelIndex i = list->currentIndex();
    return i.isValid() ? listOf(list)->listRow(i.row()) : -1;
}

void frmListProduct::highlightRow(QTreeView* list, int row) {
    // A row the filter's look has not reached yet is brought into the view first.
    const QModelIndex i = list->model()->index(listOf(list)->revealRow(row), 0);
    list->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->scrollTo(i);
}

bool frmListProduct::productSideShowing() const { return !fraProduct->isHidden(); }

void frmListProduct::showModally() {
    if (isVisible()) return;
    fitColumns(productSideShowing() ? LVProductCode : LVLedgerName);
    QLineEdit* box = productSideShowing() ? txtProduct : txtLedger;
    if (box->isEnabled()) box->setFocus(Qt::OtherFocusReason);
    // The list has no parent: once it closes, the window it was opened from is
    // made the active one again, so the keys reach the control it goes on to.
    const QPointer<QWidget> opener =
        QApplication::activeWindow() == this ? nullptr : QApplication::activeWindow();
    exec();
    if (opener && opener->isVisible()) opener->activateWindow();
}

// ---- keys, mouse ----------------------------------------------------------------------------

bool frmListProduct::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        const int key = ke->key();
        // The access keys of the two column buttons, also while the window is not the active one.
        if ((ke->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier && (key == Qt::Key_O || key == Qt::Key_N)) {
            if (key == Qt::Key_O) CmdPCode_Click();
            else CmdPName_Click();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // An Enter held down where the list was opened (its repeats) picks nothing.
            if (!ke->isAutoRepeat()) enterPressed();
            return true;
        }
        if (key == Qt::Key_Escape) {
            escapePressed();
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease && (watched == txtProduct || watched == txtLedger)) {
        // An Alt key (the column buttons' access keys) types nothing to look up.
        const auto* ke = static_cast<QKeyEvent*>(event);
        if (!(ke->modifiers() & Qt::AltModifier)) typeAhead(watched == txtProduct, KeyCodes::keyCode(ke));
    } else if (event->type() == QEvent::FocusIn) {
        // Tab reaches the list once its box has had the focus.
        if (watched == txtProduct) LVProductCode->setFocusPolicy(Qt::StrongFocus);
        if (watched == txtLedger) LVLedgerName->setFocusPolicy(Qt::StrongFocus);
    }
    return QDialog::eventFilter(watched, event);
}

void frmListProduct::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!event->isAutoRepeat()) enterPressed();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        escapePressed();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmListProduct::reject() { escapePressed(); }

void frmListProduct::enterPressed() {
    if (productSideShowing()) {
        SelectedCode = GetSelCode();
        SelectedName = GetSelName();
    } else {
        const int row = highlightedRow(LVLedgerName);
        SelectedName = row < 0 ? QString(QLatin1String("")) : ledgers_->cell(row, 1);
        SelectedCode = row < 0 ? QString(QLatin1String("")) : ledgers_->cell(row, 0);
    }
    done(QDialog::Accepted);
}

void frmListProduct::rowDoubleClicked(QTreeView* list, const QModelIndex& index) {
    if (!index.isValid()) return;
    const bool products = list == LVProductCode;
    // The product side takes a double click only while its box holds a text.
    if (products && txtProduct->text().isEmpty()) return;
    // Whatever the highlight and the box held, the row under the mouse is taken.
    const int row = listOf(list)->listRow(index.row());
    if (row < 0) return;
    highlightRow(list, row);
    if (products)
        txtProduct->setText(products_->cell(row, 0));
    else
        txtLedger->setText(ledgers_->cell(row, 1));
    enterPressed();
}

int frmListProduct::filterProducts(const QString& text) { return products_->setFilter(text); }

bool frmListProduct::productRowShown(int row) const { return products_->rowShown(row); }

void frmListProduct::escapePressed() {
    SelectedCode = QVariant();
    SelectedName = QVariant();
    if (productSideShowing()) {
        if (txtProduct->isEnabled()) txtProduct->setFocus(Qt::OtherFocusReason);
        SaveColWidth(1);
    } else {
        if (txtLedger->isEnabled()) txtLedger->setFocus(Qt::OtherFocusReason);
        SaveColWidth(2);
    }
    done(QDialog::Rejected);
}

QVariant frmListProduct::selectedProductColumn(int intCol) {
    const int row = highlightedRow(LVProductCode);
    if (row < 0) {
        MsgBox::show(QStringLiteral("No product is highlighted in the list."), MsgBox::Information,
                     kProductName);
        return QString(QLatin1String(""));
    }
    return products_->cell(row, GetColIndex(intCol));
}

QVariant frmListProduct::GetSelCode() { return selectedProductColumn(1); }

QVariant frmListProduct::GetSelName() { return selectedProductColumn(2); }

int frmListProduct::FindLedger(const QString& text) const { return ledgers_->findPrefix(text); }

void frmListProduct::typeAhead(bool productSide, int keyCode) {
    QLineEdit* box = productSide ? txtProduct : txtLedger;
    QTreeView* list = productSide ? LVProductCode : LVLedgerName;
    LookupListModel* model = productSide ? products_ : ledgers_;
    const int textColumn = productSide ? 0 : 1;
    switch (keyCode) {
    case KeyCodes::vbKeyBack:
    case KeyCodes::vbKeyLeft:
    case KeyCodes::vbKeyRight:
    case KeyCodes::vbKeyDelete: return;
    case KeyCodes::vbKeyUp:
    case KeyCodes::vbKeyDown: {
        // The next row the view shows (rows a filter hides are passed over).
        const int next = model->stepShown(highlightedRow(list), keyCode == KeyCodes::vbKeyUp ? -1 : 1);
        if (next < 0) return;
        highlightRow(list, next);
        box->setText(model->cell(next, textColumn));
        box->selectAll();
        return;
    }
    default: break;
    }
    if (keyCode < 48) return;
    const QString typed = box->text();
    const int n = int(typed.size());
    int row = productSide ? model->findPrefix(typed) : FindLedger(typed);
    // Under a filter: the first shown row that begins with the text (the rows
    // that begin with it follow one another from the first).
    if (productSide && row >= 0 && !productRowShown(row)) {
        row = model->firstShownFrom(row);
        if (row >= 0 && !model->cell(row, 0).startsWith(typed, Qt::CaseInsensitive)) row = -1;
    }
    if (row < 0) {
        box->setCursorPosition(n);
        return;
    }
    highlightRow(list, row);
    const QString found = model->cell(row, textColumn);
    box->setText(found);
    // The caret stays after what was typed; the rest is selected, so the next key replaces it.
    box->setSelection(int(found.size()), n - int(found.size()));
}

// ---- columns ----------------------------------------------------------------------------------

int frmListProduct::GetColIndex(int intCol) const {
    if (intCol != 1 && intCol != 2) return 0;
    const QString& wanted = intCol == 1 ? kCodeCaption : kNameCaption;
    // A caption of another length is not it, in any letter case: the look-up
    // lists ask this for every row they bring up to date.
    for (int c = 0; c < products_->columnCount(); ++c) {
        const QString caption = products_->caption(c);
        if (caption.size() == wanted.size() && caption.compare(wanted, Qt::CaseInsensitive) == 0) return c;
    }
    return 0;
}

void frmListProduct::MoveColFirst(int p) {
    if (p == 0) return;
    const double w0 = columnWidth(LVProductCode, 0);
    const double wp = columnWidth(LVProductCode, p);
    products_->swapColumns(0, p);
    setColumnWidth(LVProductCode, 0, wp);
    setColumnWidth(LVProductCode, p, w0);
}

void frmListProduct::moveColumnFirst(int intCol) {
    MoveColFirst(GetColIndex(intCol));
    txtProduct->clear();
    if (isVisible() && productSideShowing()) txtProduct->setFocus(Qt::OtherFocusReason);
    SaveColOrder();
}

void frmListProduct::CmdPCode_Click() { moveColumnFirst(1); }

void frmListProduct::CmdPName_Click() { moveColumnFirst(2); }

void frmListProduct::SaveColOrder() {
    QString order;
    for (int c = 0; c < products_->columnCount(); ++c) {
        if (products_->caption(c).compare(kCodeCaption, Qt::CaseInsensitive) == 0) order += QLatin1Char('1');
        if (products_->caption(c).compare(kNameCaption, Qt::CaseInsensitive) == 0) order += QLatin1Char('2');
    }
    SaveSetting(QStringLiteral("ProductList"), QStringLiteral("ColumnOrder"), order);
}

void frmListProduct::RestoreColOrder() {
    const QString order = GetSetting(QStringLiteral("ProductList"), QStringLiteral("ColumnOrder"), QStringLiteral("1234"));
    // Only the two orders the window writes are applied; anything else leaves
    // the list as loaded (code first).
    if (order != QLatin1String("21")) return;
    if (products_->columnCount() < 2 || GetColIndex(1) != 0) return;
    products_->swapColumns(0, 1);
    // The widths stay with their positions.
    products_->setCaption(0, kNameCaption);
    products_->setCaption(1, kCodeCaption);
}

void frmListProduct::productHeaderClicked(int section) {
    const QString caption = products_->caption(section);
    const QTime now = QDateTime::fromMSecsSinceEpoch(Clock::now()).time();
    const QTime thisClick(now.hour(), now.minute(), now.second());
    const bool twice = caption == lastHeaderCaption_ && std::abs(lastHeaderClick_.secsTo(thisClick)) <= 1;
    if (twice && section != 0) {
        if (caption.compare(kCodeCaption, Qt::CaseInsensitive) == 0)
            CmdPCode_Click();
        else if (caption.compare(kNameCaption, Qt::CaseInsensitive) == 0)
            CmdPName_Click();
    }
    lastHeaderClick_ = thisClick;
    lastHeaderCaption_ = caption;
}

void frmListProduct::SaveColWidth(int IntListType) {
    if (IntListType == 1) {
        SaveSetting(QStringLiteral("ProductList"), QStringLiteral("Col1"), numberText(columnWidth(LVProductCode, 0)));
        SaveSetting(QStringLiteral("ProductList"), QStringLiteral("Col2"), numberText(columnWidth(LVProductCode, 1)));
    } else if (IntListType == 2) {
        for (int c = 0; c < 3; ++c)
            SaveSetting(QStringLiteral("AccountList"), QStringLiteral("Col%1").arg(c + 1),
                        numberText(columnWidth(LVLedgerName, c)));
    }
}

void frmListProduct::GetColWidth(int IntListType) {
    if (IntListType == 1) {
        setColumnWidth(LVProductCode, 0, Val(GetSetting(QStringLiteral("ProductList"), QStringLiteral("Col1"), QStringLiteral("1200"))));
        setColumnWidth(LVProductCode, 1, Val(GetSetting(QStringLiteral("ProductList"), QStringLiteral("Col2"), QStringLiteral("1440"))));
    } else {
        static const char* defaults[3] = {"0", "1440", "1000"};
        for (int c = 0; c < 3; ++c)
            setColumnWidth(LVLedgerName, c,
                           Val(GetSetting(QStringLiteral("AccountList"), QStringLiteral("Col%1").arg(c + 1),
                                          QString::fromLatin1(defaults[c]))));
    }
}
