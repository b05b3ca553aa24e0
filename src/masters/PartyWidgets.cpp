#include "masters/PartyWidgets.h"

#include "core/db/DataTable.h"
#include "core/hooks/WindowRegistry.h"

#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QObject>
#include <QTableWidget>
#include <QWidget>

namespace {

class TypedFilter : public QObject {
public:
    TypedFilter(QWidget* box, QString chars, bool digits) : QObject(box), chars_(std::move(chars)), digits_(digits) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            for (QChar c : text)
                if (chars_.contains(c) || (digits_ && c >= QLatin1Char('0') && c <= QLatin1Char('9'))) return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString chars_;
    bool digits_;
};

}  // namespace

namespace PartyWidgets {

void dropTyped(QWidget* box, const QString& chars, bool digits) {
    box->installEventFilter(new TypedFilter(box, chars, digits));
}

void fillTable(QTableWidget* grid, const DataTable& rows) {
    const QSignalBlocker block(grid);
    grid->clearContents();
    grid->setRowCount(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QVariant v = rows.value(r, c);
            grid->setItem(r, c, new QTableWidgetItem(v.isNull() ? QString() : v.toString()));
        }
}

void offerSortMenu(QTableWidget* grid, std::function<void(int column)> setSortState) {
    QHeaderView* header = grid->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(header, &QWidget::customContextMenuRequested, grid,
                     [header, setSortState = std::move(setSortState)](const QPoint& pos) {
                         setSortState(header->logicalIndexAt(pos));
                         QWidget* main = WindowRegistry::mainWindow();
                         if (auto* menu = main ? main->findChild<QMenu*>(QStringLiteral("mnupopsort")) : nullptr)
                             menu->popup(header->mapToGlobal(pos));
                     });
}

QTableWidget* rowList(QWidget* parent, const char* name, const QStringList& captions) {
    auto* grid = new QTableWidget(0, int(captions.size()), parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels(captions);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    return grid;
}

void showPickedRows(QWidget* window, QTableWidget* grid, const bool& filling,
                    const std::function<void(int column)>& setSortState, const std::function<void()>& showRow) {
    QObject::connect(grid, &QTableWidget::cellClicked, window, [setSortState, showRow](int, int column) {
        setSortState(column);
        showRow();
    });
    QObject::connect(grid, &QTableWidget::currentCellChanged, window,
                     [&filling, setSortState, showRow](int row, int column, int previous, int) {
                         if (filling || row < 0) return;
                         setSortState(column);
                         if (row != previous) showRow();
                     });
    offerSortMenu(grid, setSortState);
}

QString dmy(const QVariant& value) {
    if (value.isNull()) return QString();
    const QDate d = value.toDate();
    if (!d.isValid()) return QString();
    return QLocale(QLocale::English).toString(d, QStringLiteral("dd/MMM/yyyy"));
}

}  // namespace PartyWidgets
