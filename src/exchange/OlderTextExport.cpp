#include "exchange/OlderTextExport.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/numbers/Conversions.h"
#include "exchange/OlderTextFormat.h"
#include "libs/backup/DumpFormat.h"
#include "platform/ProgramError.h"

#include <QSaveFile>

namespace OlderTextExport {

namespace {

using namespace OlderText;

// A value the format cannot carry, or a failure of the file.
class WriteRefusal : public ProgramError {
public:
    using ProgramError::ProgramError;
};

class Writer {
public:
    Writer(Connection& conn, QSaveFile& file) : conn_(conn), file_(file) {}

    void line(const QString& text) {
        const auto bytes = DumpFormat::toWindows1252(text);
        if (!bytes) throw WriteRefusal(QStringLiteral("The line \"%1\" cannot be written.").arg(text));
        raw(*bytes);
    }

    // One section from the query's rows; nothing at all when it has none,
    // unless `always` (marker and label then stand with no rows).
    void section(const QString& label, const QString& table, const QString& sql, const QVariantList& params,
                 bool always = false) {
        if (always) {
            line(kSectionMarker);
            line(label);
        }
        conn_.streamRows(
            sql, params,
            [&](const QStringList&, int rows) {
                if (rows > 0 && !always) {
                    line(kSectionMarker);
                    line(label);
                }
            },
            [&](QVector<QVariant>&& row) { rowLine(table, row); });
    }

    void end() {
        line(kSectionMarker);
        line(kEndMarker);
    }

    void flush() {
        if (!buf_.isEmpty() && file_.write(buf_) != buf_.size())
            throw WriteRefusal(QStringLiteral("Cannot write \"%1\": %2").arg(file_.fileName(), file_.errorString()));
        buf_.clear();
    }

private:
    void raw(const QByteArray& bytes) {
        buf_ += bytes;
        buf_ += "\r\n";
        if (buf_.size() > (1 << 20)) flush();
    }

    static QString valueText(const QVariant& v) {
        if (v.isNull() || !v.isValid()) return QString();
        switch (v.metaType().id()) {
        case QMetaType::QDate: return formatDate(v.toDate());
        case QMetaType::QDateTime: return formatDate(v.toDateTime().date());
        case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
        case QMetaType::Double:
        case QMetaType::Float: return numberText(v.toDouble());
        default: return v.toString();
        }
    }

    void rowLine(const QString& table, const QVector<QVariant>& row) {
        QByteArray out;
        for (const QVariant& v : row) {
            QString text = valueText(v);
            text.remove(QLatin1Char('\r'));
            const auto bytes = DumpFormat::toWindows1252(text);
            if (!bytes || bytes->contains(kSeparator) || bytes->contains(kCommaSubstitute) || bytes->contains('\n'))
                throw WriteRefusal(QStringLiteral("A value of the table %1 holds a line break, a euro sign or a "
                                                  "character that the export file cannot carry, so the file was not "
                                                  "written.")
                                       .arg(table));
            out += *bytes;
            out += kSeparator;
        }
        out.replace(',', kCommaSubstitute);
        raw(out);
    }

    Connection& conn_;
    QSaveFile& file_;
    QByteArray buf_;
};

// Whether the query of a section ("SELECT * FROM ...") finds a row.
bool hasRows(Connection& conn, const QString& sql, const QVariantList& params) {
    return !conn.scalar(QString(sql).replace(QStringLiteral("SELECT *"), QStringLiteral("SELECT 1")) +
                            QStringLiteral(" LIMIT 1"),
                        params)
                .isNull();
}

void writeFile(Connection& conn, Writer& w, const std::array<QString, kExportKindCount>& kinds, const QDate& from,
               const QDate& to, const QDate& today) {
    w.line(kHeader);
    w.line(formatDate(today));
    for (const QString& label : masterLabels()) {
        const QString table = tableOfLabel(label);
        w.section(label, table, QStringLiteral("SELECT * FROM ") + Connection::quoteIdentifier(table), {});
    }
    w.section(kPeriodInventory, QStringLiteral("Inventory"),
              QStringLiteral("SELECT * FROM Inventory WHERE InvDate BETWEEN ? AND ?"), {from, to});
    w.end();

    for (const QString& name : kinds) {
        const Kind* kind = name.isEmpty() ? nullptr : kindOfLine(name);
        if (!kind) continue;
        const QVariantList p{kind->type, from, to};
        const QString ledgerRows = QStringLiteral("SELECT * FROM GeneralLedger WHERE VType = ? AND VDate BETWEEN ? AND ?");
        const QString ledgerOrder = QStringLiteral(" ORDER BY VNo, SlNo");
        if (kind->group == Group::Trading) {
            const QString masters =
                QStringLiteral("SELECT * FROM TransactionMaster WHERE TransType = ? AND TransDate BETWEEN ? AND ?");
            if (!hasRows(conn, masters, p)) continue;
            w.line(kind->line);
            w.section(kTradingMaster, QStringLiteral("TransactionMaster"), masters + QStringLiteral(" ORDER BY Code"), p);
            w.section(kind->type == QLatin1String("ST") ? kTransferDetail : kTradingDetail,
                      QStringLiteral("TransactionDetail"),
                      QStringLiteral("SELECT d.* FROM TransactionDetail d JOIN TransactionMaster m ON m.Code = d.Code "
                                     "WHERE m.TransType = ? AND m.TransDate BETWEEN ? AND ? ORDER BY d.Code, d.SlNo"),
                      p, true);
            if (kind->ledgerSection) w.section(kLedger, QStringLiteral("GeneralLedger"), ledgerRows + ledgerOrder, p);
        } else {
            if (!hasRows(conn, ledgerRows, p)) continue;
            w.line(kind->line);
            if (kind->group == Group::Bank) {
                w.section(kCheques, QStringLiteral("PDCheques"),
                          QStringLiteral("SELECT * FROM PDCheques WHERE TransType = ? AND DateRcvd BETWEEN ? AND ? "
                                         "ORDER BY PDCCode"),
                          p);
                w.section(kChequeDetail, QStringLiteral("PDChequeDetail"),
                          QStringLiteral("SELECT d.* FROM PDChequeDetail d JOIN PDCheques c ON c.PDCCode = d.PDCCode "
                                         "WHERE c.TransType = ? AND c.DateRcvd BETWEEN ? AND ? "
                                         "ORDER BY d.PDCCode, d.SlNo"),
                          p, true);
            }
            w.section(kLedger, QStringLiteral("GeneralLedger"), ledgerRows + ledgerOrder, p);
        }
        w.end();
    }
}

}  // namespace

Outcome write(Connection& conn, const QString& path, const std::array<QString, kExportKindCount>& kinds,
              const QDate& from, const QDate& to, const QDate& today) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Outcome::failure(QStringLiteral("Cannot create \"%1\": %2").arg(path, file.errorString()));
    try {
        Writer w(conn, file);
        writeFile(conn, w, kinds, from, to, today);
        w.flush();
        if (!file.commit())
            return Outcome::failure(QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString()));
    } catch (const std::exception& e) {
        file.cancelWriting();
        return Outcome::failure(e);
    }
    return Outcome::done();
}

}  // namespace OlderTextExport
