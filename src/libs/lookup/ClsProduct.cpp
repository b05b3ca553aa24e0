#include "libs/lookup/ClsProduct.h"

#include "core/hooks/OwedListRows.h"

#include "core/db/Connection.h"
#include "core/db/RawRows.h"
#include "core/numbers/Conversions.h"
#include "libs/lookup/LookupFailure.h"
#include "libs/lookup/LookupListModel.h"
#include "libs/lookup/frmListProduct.h"
#include "libs/lookup/frmProgress.h"
#include "platform/Screen.h"

#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTreeView>

#include <limits>

namespace {

// Progress captions by row number (the first before any row).
QString captionAtRow(int row) {
    switch (row) {
    case 1000: return QStringLiteral("Initialising Database...");
    case 3000: return QStringLiteral("Performing Bootstrap...");
    case 4000: return QStringLiteral("Loading Settings...");
    case 5000: return QStringLiteral("Loading Drivers...");
    case 6000: return QStringLiteral("Loading Accounting Engine...");
    case 7000: return QStringLiteral("Loading Inventory Engine...");
    case 8000: return QStringLiteral("Loading Products...");
    default: return QString();
    }
}

bool fitsInt16(long v) { return v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max(); }

}  // namespace

void ClsProduct::Loaditems(const QString& master, const QString& code, const QString& name) {
    QPointer<ProductList::frmProgress> progress = new ProductList::frmProgress;
    progress->show();
    Screen::setMousePointer(Screen::vbHourglass);
    Fillitems(master, code, name, [progress](const QString& caption) {
        if (progress) progress->setCaption(caption);
    });
    Screen::setMousePointer(Screen::vbDefault);
    if (progress) progress->close();
}

void ClsProduct::Fillitems(const QString& master, const QString& code, const QString& name,
                           const std::function<void(const QString&)>& progress) {
    frmListProduct* w = frmListProduct::instance();
    LookupListModel* list = w->productList();
    list->resetColumns({frmListProduct::kCodeCaption, frmListProduct::kNameCaption});
    w->setColumnWidth(w->LVProductCode, 0, 1200);
    w->setColumnWidth(w->LVProductCode, 1, 1440);
    try {
        if (!conn_ || !conn_->isOpen())
            throw DbException(DbError{0, QStringLiteral("The connection to the company database is not open."), {}});
        if (progress) progress(QStringLiteral("Analyzing Environment..."));
        // Only the code and the name are kept; rows come in order of code.
        const QString c = Connection::quoteIdentifier(code);
        const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                                .arg(c, Connection::quoteIdentifier(name), Connection::quoteIdentifier(master));
        w->LVProductCode->hide();
        // Shown again however the load ends (a failed one leaves the list empty, not hidden).
        const auto shown = qScopeGuard([w] { w->LVProductCode->show(); });
        // The rows go straight into the list's block as they come, never
        // held a second time.
        const auto noteRow = [&] {
            if (!progress) return;
            const QString caption = captionAtRow(list->count() + 1);
            if (!caption.isEmpty()) progress(caption);
        };
        list->beginRows();
        try {
            if (conn_->readsRawRows()) {
                // The server's own text (UTF-8), taken a batch at a time as it
                // comes: the client holds no copy of the whole answer.
                RawRows raw = conn_->readRawRows(sql, false);
                RawBatch batch;
                const auto bytes = [&](const RawBatch::Cell& c) {
                    return c.isNull() ? QByteArrayView() : QByteArrayView(batch.data(c), c.size);
                };
                while (raw.next(4096, batch) > 0) {
                    for (int r = 0; r < batch.size(); ++r) {
                        noteRow();
                        list->appendRowUtf8(bytes(batch.cell(r, 0)), bytes(batch.cell(r, 1)));
                    }
                    batch.bytes.clear();
                    batch.cells.clear();
                }
            } else {
                conn_->streamRows(
                    sql, {}, [&](const QStringList&, int count) { list->reserveRows(count); },
                    [&](QVector<QVariant>&& r) {
                        noteRow();
                        list->appendRow(r.at(0).toString(), r.at(1).toString());
                    });
            }
        } catch (...) {
            list->endRows();
            throw;
        }
        list->endRows();
        w->RestoreColOrder();
    } catch (const std::exception& e) {
        showLookupFailure(e);
    }
}

void ClsProduct::Show() {
    (void)showFiltered(QString());
}

bool ClsProduct::ShowMatching(const QString& text) {
    return showFiltered(text);
}

bool ClsProduct::showFiltered(const QString& text) {
    frmListProduct* w = frmListProduct::instance();
    if (w->isVisible()) return true; // already showing: this call has nothing to do
    // Rows a save's read could not bring are read before the list shows them.
    if (conn_ && conn_->isOpen() && OwedListRows::any()) {
        try {
            readOwedListRows(*conn_);
        } catch (const std::exception& e) {
            showLookupFailure(e);
        }
    }
    w->fraLedger->hide();
    w->fraProduct->show();
    w->LVProductCode->show();
    w->txtProduct->clear();
    w->txtProduct->setEnabled(true);
    LookupListModel* list = w->productList();
    const int first = w->filterProducts(text);
    if (first < 0) {
        w->filterProducts(QString());
        return false;
    }
    w->highlightRow(w->LVProductCode, first);
    w->txtProduct->setText(list->cell(first, 0));
    w->txtProduct->selectAll();
    w->GetColWidth(1);
    w->showModally();
    w->filterProducts(QString());
    return true;
}

void ClsProduct::Hide() {
    frmListProduct* w = frmListProduct::instance();
    w->SaveColWidth(1);
    w->txtProduct->setFocus(Qt::OtherFocusReason);
    w->hide();
}

void ClsProduct::AddItem(const QString& strCode, const QString& strName, const QString&, const QString&, Quantity) {
    frmListProduct* w = frmListProduct::instance();
    LookupListModel::Row row;
    row.cells[w->GetColIndex(1)] = strCode;
    row.cells[w->GetColIndex(2)] = strName;
    w->productList()->insertSorted(std::move(row));
}

void ClsProduct::DeleteItem(const QString& strCode) {
    try {
        frmListProduct* w = frmListProduct::instance();
        LookupListModel* list = w->productList();
        const int row = list->findExact(w->GetColIndex(1), strCode);
        if (row < 0) return;
        // A hidden list is highlighted as it is shown; only a shown one is moved here.
        if (w->isVisible()) w->highlightRow(w->LVProductCode, row);
        list->removeAt(row);
    } catch (const std::exception& e) {
        showLookupFailure(e);
    }
}

void ClsProduct::UpdateItem(const QString& strCode, const QString& strName, const QString&, const QString&, Quantity) {
    try {
        frmListProduct* w = frmListProduct::instance();
        LookupListModel* list = w->productList();
        const int pc = w->GetColIndex(1), pn = w->GetColIndex(2);
        const int row = list->findExact(pc, strCode);
        if (row < 0) return;
        // A hidden list is highlighted as it is shown; only a shown one is moved here.
        const bool shown = w->isVisible();
        if (shown) w->highlightRow(w->LVProductCode, row);
        if (pn != list->keyColumn()) {
            list->setCell(row, pn, strName);
            return;
        }
        // With the names first the row may belong elsewhere now.
        LookupListModel::Row moved;
        moved.cells[pc] = list->cell(row, pc);
        moved.cells[pn] = strName;
        list->removeAt(row);
        const int at = list->insertSorted(std::move(moved));
        if (shown) w->highlightRow(w->LVProductCode, at);
    } catch (const std::exception& e) {
        showLookupFailure(e);
    }
}

QVariant ClsProduct::GetSelectedCode() {
    lastCode_ = frmListProduct::instance()->SelectedCode;
    return lastCode_;
}

QVariant ClsProduct::GetSelectedName() {
    frmListProduct* w = frmListProduct::instance();
    // An emptied box means no name; after Esc the outcome stays null all the same,
    // so the caller keeps what its cell held.
    if (w->txtProduct->text().isEmpty() && !w->SelectedName.isNull()) w->SelectedName = QString(QLatin1String(""));
    lastName_ = w->SelectedName;
    return lastName_;
}

QVariant ClsProduct::GetCode(const QString& name) {
    if (name.trimmed().isEmpty()) return QString(QLatin1String(""));
    frmListProduct* w = frmListProduct::instance();
    const int row = w->productList()->findExact(w->GetColIndex(2), name);
    return row < 0 ? QString(QLatin1String("")) : w->productList()->cell(row, w->GetColIndex(1));
}

QVariant ClsProduct::GetName(const QString& code) {
    if (code.trimmed().isEmpty()) return QString(QLatin1String(""));
    frmListProduct* w = frmListProduct::instance();
    const int row = w->productList()->findExact(w->GetColIndex(1), code);
    return row < 0 ? QString(QLatin1String("")) : w->productList()->cell(row, w->GetColIndex(2));
}

void ClsProduct::MoveMe(int l, int t, int w) {
    const long listWidth = 3L * w + 10;
    if (!fitsInt16(l) || !fitsInt16(t) || !fitsInt16(w) || !fitsInt16(listWidth)) {
        showLookupFailure(QStringLiteral("Overflow"));
        return;
    }
    frmListProduct* f = frmListProduct::instance();
    f->moveTo(l, t);
    f->setColumnWidth(f->LVProductCode, 0, w);
    f->setColumnWidth(f->LVProductCode, 1, w);
    f->setListWidth(f->LVProductCode, double(listWidth));
    f->setWindowWidth(double(listWidth));
}
