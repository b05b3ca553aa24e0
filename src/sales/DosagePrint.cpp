#include "sales/DosagePrint.h"

#include "core/books/LedgerSql.h"
#include "core/db/Connection.h"
#include "platform/PrintPreview.h"
#include "platform/Settings.h"

#include <QHash>

#include <cerrno>
#include <memory>
#include <stdexcept>
#include <iconv.h>

namespace DosagePrint {

namespace {

const QString kRule = QString(77, QLatin1Char('-'));

// Writes items at 1-based columns, as a text printer's tab stops place them.
class Page {
public:
    void at(int column, const QString& text) {
        if (col_ > column) newLine();
        text_ += QString(column - col_, QLatin1Char(' '));
        col_ = column;
        put(text);
    }
    void put(const QString& text) {
        text_ += text;
        col_ += int(text.size());
    }
    void newLine() {
        text_ += QStringLiteral("\r\n");
        col_ = 1;
    }
    QString text() const { return text_; }

private:
    QString text_;
    int col_ = 1;
};

QString keyOf(const QString& code) {
    QString k = code.toCaseFolded();
    while (k.endsWith(QLatin1Char(' '))) k.chop(1);
    return k;
}

}  // namespace

QString codePage() { return IniFile::read(QStringLiteral("PRINTER"), QStringLiteral("DosageCodePage"), QStringLiteral("Windows-1256")); }

QString pageText(const QList<Line>& lines, const std::function<std::optional<QString>(const QString&)>& texts,
                 bool english) {
    Page p;
    p.put(kRule);
    p.newLine();
    p.at(1, QStringLiteral("Product Code"));
    p.at(16, QStringLiteral("Product"));
    p.at(26, QStringLiteral("Dosage Code"));
    p.at(40, QStringLiteral("Dosage"));
    p.newLine();
    p.put(kRule);
    p.newLine();
    for (const Line& l : lines) {
        p.at(1, l.productCode);
        p.at(16, l.productName);
        p.at(26, l.dosageCode);
        if (const std::optional<QString> t = texts(l.dosageCode)) {
            p.at(english ? 38 : 40, *t);
            p.newLine();
        }
    }
    p.put(kRule);
    p.newLine();
    return p.text();
}

std::function<std::optional<QString>(const QString&)> dosageTexts(Connection& conn, const QList<Line>& lines,
                                                                  bool english) {
    QVariantList codes;
    for (const Line& l : lines)
        if (!l.dosageCode.isEmpty()) codes << l.dosageCode;
    auto found = std::make_shared<QHash<QString, QString>>();
    if (!codes.isEmpty()) {
        const QString column = english ? QStringLiteral("DosEnglish") : QStringLiteral("DosArabic");
        Recordset rs = conn.openRecordset(QStringLiteral("SELECT DosageCode, %1 AS txt FROM tbldosage WHERE DosageCode IN (%2)")
                                              .arg(column, LedgerSql::placeholders(codes.size())),
                                          codes);
        for (; !rs.eof(); rs.moveNext()) found->insert(keyOf(rs.text(QStringLiteral("DosageCode"))), rs.text(QStringLiteral("txt")));
    }
    return [found](const QString& code) -> std::optional<QString> {
        if (code.isEmpty()) return std::nullopt;
        const auto it = found->constFind(keyOf(code));
        if (it == found->constEnd()) return std::nullopt;
        return *it;
    };
}

QByteArray encode(const QString& text, const QString& codePageName) {
    iconv_t cd = iconv_open(codePageName.toLatin1().constData(), "UTF-8");
    if (cd == iconv_t(-1)) throw std::runtime_error("Unknown code page: " + codePageName.toStdString());
    QByteArray out;
    for (const QChar* it = text.constBegin(); it != text.constEnd(); ++it) {
        // One character at a time, so a character the page lacks becomes "?" alone.
        QString one(*it);
        if (it->isHighSurrogate() && it + 1 != text.constEnd()) one += *++it;
        QByteArray in = one.toUtf8();
        char buffer[16];
        char* inPtr = in.data();
        size_t inLeft = size_t(in.size());
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1))
            out += '?';
        else
            out.append(buffer, int(sizeof buffer - outLeft));
    }
    iconv_close(cd);
    return out;
}

Outcome print(Connection& conn, const QList<Line>& lines, const QString& language, const QString& queue,
              const QString& title, QWidget* parent) {
    QByteArray bytes;
    PrintPreview::TextPaper paper;
    paper.codePage = codePage();
    try {
        const bool english = language == QLatin1String("English");
        bytes = encode(pageText(lines, dosageTexts(conn, lines, english), english), paper.codePage);
    } catch (const std::exception& e) {
        return Outcome::failure(e);
    }
    const RawPrint::Outcome sent = PrintPreview::printText(bytes, queue, title, paper, parent);
    if (!sent.ok) return Outcome::failure(QStringLiteral("The dosage list was not printed: ") + sent.message);
    return Outcome::done();
}

}  // namespace DosagePrint
