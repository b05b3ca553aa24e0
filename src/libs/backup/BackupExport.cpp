#include "libs/backup/Backup.h"

#include "core/db/Connection.h"
#include "libs/backup/BackupParts.h"
#include "libs/backup/BackupTableRows.h"
#include "libs/backup/DumpFormat.h"
#include "platform/MsgBox.h"

#include <QDateTime>
#include <QFile>
#include <QSet>

#include <functional>
#include <limits>
#include <memory>

// The export of chosen tables or rows, and how an export file is told from a
// full dump.

using namespace BackupParts;
using namespace BackupTableRows;
using namespace DumpFormat;

namespace {

bool tableExists(Connection& c, const QString& table) {
    return !c.scalar(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                                    "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
                     {table})
                .isNull();
}

}  // namespace

QString Backup::exportNotRestoredText() {
    return QStringLiteral("This file is an export of data, not a backup, and nothing was restored. Bring it in with "
                          "Import Data (Tools > Import, \"Corvena Export Format File\"), which adds its documents to the "
                          "company's own.");
}

bool Backup::isExportFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    LineReader reader(file, false);
    QString line;
    return reader.next(line) && isExportHeader(headerFields(line));
}

bool Backup::ExportData(const QList<ExportEntry>& entries, const QString& period) {
    Connection& c = connection();
    const QString database = c.databaseName();
    const double max = maxVal_;
    qint64 count = entries.size();
    for (const ExportEntry& e : entries) {
        Connection::quoteIdentifier(e.master);
        if (!e.detail.isEmpty()) {
            ++count;
            Connection::quoteIdentifier(e.detail);
            Connection::quoteIdentifier(e.detailKeyColumn.isEmpty() ? e.keyColumn : e.detailKeyColumn);
        }
    }
    const qint16 total = toShort(count);
    static const QSet<QString> ops{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                   QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">=")};

    // The rows are read on a connection of the export's own, all in one
    // snapshot of the company; the company connection stays free for whatever
    // the event loop runs meanwhile. A caller inside a transaction of its own,
    // whose rows only its connection sees, is read on that connection.
    std::unique_ptr<Connection> own;
    if (!c.inTransaction()) {
        try {
            ConnectionSettings settings = c.settings();
            settings.database = database;
            own = std::make_unique<Connection>();
            own->open(settings);
            own->execute(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT, READ ONLY"));
        } catch (const DbException&) {
            own.reset();
        }
    }
    Connection& reader = own ? *own : c;

    QFile file(fileName_);
    openForWriting(file);
    LineWriter out(file);
    const auto missing = [&](const QString& quoted) {
        if (MsgBox::show(QStringLiteral("Table ") + quoted + QStringLiteral(" not found. Do you want to continue?"),
                         MsgBox::YesNo | MsgBox::Exclamation, QStringLiteral("Export Data")) == MsgBox::Yes)
            return true;
        MsgBox::show(QStringLiteral("Export Operation Failed"), MsgBox::OkOnly | MsgBox::Critical,
                     QStringLiteral("Export Data"));
        return false;
    };
    try {
        QString periodText = period;
        periodText.remove(QLatin1Char('\r'));
        periodText.replace(QLatin1Char('\n'), QLatin1Char(' '));
        out.write(QStringLiteral("#,File,Export,") + periodText);
        out.write(QStringLiteral("#,TimeStamp,") + timeStamp(QDateTime::currentDateTime()));
        out.write(QStringLiteral("#,DataBase,") + database);
        out.write(QStringLiteral("#,Tables,") + QString::number(total));
        int k = 0;
        qint16 overall = 0;
        // The rows of `from` (a table and its bound condition) into the file as
        // statements of `verb`, read on `reader`. `onStart` writes what comes
        // before the rows once their count is known; the keys of `keyColumn`
        // are kept when named.
        const auto streamTable = [&](const QString& from, const QVariantList& params, const char* verb,
                                     const QString& table, const TableColumns& cols,
                                     const std::function<void(int rows)>& onStart, const QString& keyColumn,
                                     QStringList* keyText) {
            // A large table's rows are taken as they come, on the export's own
            // connection only: the caller's may serve the event loop meanwhile.
            TableRead read{0, 0, own ? wholeTableBytes_ : std::numeric_limits<qint64>::max()};
            Recordset size = c.openRecordset(QStringLiteral("SELECT DATA_LENGTH, TABLE_ROWS FROM information_schema.TABLES "
                                                            "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
                                             {table});
            if (!size.eof()) {
                read.bytes = size.value(0).toLongLong();
                read.rows = size.value(1).toLongLong();
            }
            int done = 0;
            writeTableRows(
                reader, out, from, params,
                verb, table, cols, read,
                [&](int rows) {
                    onStart(rows);
                    out.write(QStringLiteral("#,Rows,") + QString::number(rows));
                },
                [&](int written, int rows) { rowsWritten(written, rows, done, total, overall, max); }, keyColumn,
                keyText);
        };
        const auto finishTable = [&]() {
            ++k;
            overall = rounded(double(k) / total * max);
            emit DBProgress(overall);
            yieldNow(true);
        };
        // A table's "#,Table," line. One the company lacks is passed over when
        // the user goes on (Skipped), else the export ends there (Stopped).
        enum class Start { Found, Skipped, Stopped };
        const auto startTable = [&](const QString& table, const QString& quoted) {
            out.write(QStringLiteral("#,Table,") + quoted);
            emit TableChange(total, toShort(k + 1), quoted);
            if (tableExists(c, table)) return Start::Found;
            if (!missing(quoted)) {
                closeWritten(file, out);
                return Start::Stopped;
            }
            finishTable();
            return Start::Skipped;
        };
        for (const ExportEntry& e : entries) {
            const QString master = Connection::quoteIdentifier(e.master);
            if (const Start start = startTable(e.master, master); start != Start::Found) {
                if (start == Start::Stopped) return false;
                continue;
            }
            const TableColumns cols = columnsOf(c, e.master);
            QStringList where;
            QVariantList params;
            for (const ExportCondition& cond : e.filter) {
                if (!cols.kinds.contains(cond.column.toLower()))
                    throw failure(QStringLiteral("The table %1 has no column %2.").arg(master, cond.column));
                if (!ops.contains(cond.op)) throw failure(QStringLiteral("Unknown comparison \"%1\".").arg(cond.op));
                where << Connection::quoteIdentifier(cond.column) + QLatin1Char(' ') + cond.op + QStringLiteral(" ?");
                params << cond.value;
            }
            const QString filter =
                where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
            QStringList keyText;
            const QString keyColumn = e.detail.isEmpty() ? QString() : e.keyColumn.trimmed();
            streamTable(master + filter, params, "replace into ", e.master, cols, [](int) {}, keyColumn, &keyText);
            finishTable();
            if (e.detail.isEmpty()) continue;
            const QString detail = Connection::quoteIdentifier(e.detail);
            const QString key = e.detailKeyColumn.isEmpty() ? e.keyColumn : e.detailKeyColumn;
            if (const Start start = startTable(e.detail, detail); start != Start::Found) {
                if (start == Start::Stopped) return false;
                continue;
            }
            const TableColumns detailCols = columnsOf(c, e.detail);
            if (!detailCols.kinds.contains(key.toLower()))
                throw failure(QStringLiteral("The table %1 has no column %2.").arg(detail, key));
            if (keyText.isEmpty()) {
                // No master row written, or none with a key: no detail row belongs.
                out.write(QStringLiteral("#,Rows,0"));
                finishTable();
                continue;
            }
            // The detail rows of the master rows just written, chosen on the
            // server by the same bound filter.
            streamTable(detail + QStringLiteral(" WHERE ") + Connection::quoteIdentifier(key) + QStringLiteral(" IN (SELECT ") +
                            Connection::quoteIdentifier(e.keyColumn.trimmed()) + QStringLiteral(" FROM ") + master +
                            filter + QLatin1Char(')'),
                        params, "insert into ", e.detail, detailCols,
                        [&](int rows) {
                            if (rows > 0)
                                out.write(QStringLiteral("delete from ") + detail + QStringLiteral(" where ") +
                                          Connection::quoteIdentifier(key) +
                                          QStringLiteral(" in (") + keyText.join(QLatin1Char(',')) + QLatin1Char(')'));
                        },
                        QString(), nullptr);
            finishTable();
        }
        closeWritten(file, out);
    } catch (...) {
        out.abandon();
        file.close();
        throw;
    }
    return true;
}
