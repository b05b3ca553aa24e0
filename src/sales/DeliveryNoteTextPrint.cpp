#include "sales/DeliveryNoteTextPrint.h"

#include "core/numbers/Money.h"
#include "core/ui/clsDays.h"

#include <QIODevice>
#include <QLocale>

namespace {

const char kDoubleWidth = 14;
const char kCondensedOn = 15;
const char kCondensedOff = 18;
const QByteArray kBoldOn("\x1b" "E");
const QByteArray kBoldOff("\x1b" "F");
const QByteArray kRule(87, '-');
const QByteArray kNewLine("\r\n");

// Blanks before a centred company line: 30 less its length, never fewer than
// none (a name longer than 30 starts at the margin), 30 for a length below 2.
int leadBlanks(const QString& text) {
    const int n = int(text.size());
    if (n < 2) return 30;
    return n >= 30 ? 0 : 30 - n;
}

}  // namespace

// The text being written, with the column the next character takes.
class DeliveryNoteTextPrint::Line {
public:
    Line& put(const QByteArray& b) {
        bytes_ += b;
        col_ += int(b.size());
        return *this;
    }
    Line& put(const QString& s) { return put(s.toLatin1()); }
    Line& put(char c) { return put(QByteArray(1, c)); }
    Line& tab(int n) {
        if (n < 1) n = 1;
        if (col_ > n) newLine();
        if (col_ < n) put(QByteArray(n - col_, ' '));
        return *this;
    }
    Line& newLine() {
        bytes_ += kNewLine;
        col_ = 1;
        return *this;
    }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    int col_ = 1;
};

Outcome DeliveryNoteTextPrint::flush(const QByteArray& bytes) {
    if (out_.write(bytes) != bytes.size())
        return Outcome::failure(out_.errorString().isEmpty() ? QStringLiteral("The print file could not be written.")
                                                             : out_.errorString(),
                                QStringLiteral("Printing"));
    return Outcome::done();
}

Outcome DeliveryNoteTextPrint::PrintHeader(const DeliveryNotePrintData& d) {
    const QString name = d.companyName.trimmed();
    const QString address = d.companyAddress.trimmed();
    Line l;
    l.put(kCondensedOff).put(QByteArray(leadBlanks(name), ' ')).put(kBoldOn).put(kDoubleWidth).put(name);
    l.put(kCondensedOff).put(kBoldOff).newLine();
    l.put(QByteArray(leadBlanks(address), ' ')).put(kBoldOn).put(kDoubleWidth).put(address);
    l.put(kCondensedOff).put(kBoldOff).newLine();
    l.put(QStringLiteral("Bill No:")).tab(13).put(d.billNo).newLine();
    l.put(QStringLiteral("Date:")).tab(10).put(QLocale::c().toString(d.date, QStringLiteral("dd/MMM/yyyy"))).newLine();
    return flush(l.bytes());
}

Outcome DeliveryNoteTextPrint::PrintBody(const DeliveryNotePrintData& d) {
    Line l;
    l.put(kBoldOff).put(kCondensedOn).put(kRule).newLine();
    l.tab(2).put(QStringLiteral("No")).tab(5).put(QStringLiteral("Item")).tab(34).put(QStringLiteral("Batch-No"));
    l.tab(52).put(QStringLiteral("Exp. Date")).tab(67).put(QStringLiteral("Rate")).tab(74).put(QStringLiteral("Qty"));
    l.tab(82).put(QStringLiteral("Amount")).newLine();
    l.put(kRule).newLine();
    int number = 0;
    for (const DeliveryNotePrintRow& r : d.rows) {
        if (!r.cross.isEmpty()) continue;
        l.tab(2).put(QString::number(++number));
        if (r.name.size() < 29) {
            l.tab(5).put(r.name);
        } else {
            l.tab(5).put(r.name.left(28)).newLine();
            l.tab(5).put(r.name.mid(28));
        }
        l.tab(34).put(r.batch).tab(52).put(QLocale::c().toString(r.expiry, QStringLiteral("MMM/yyyy")));
        l.tab(71 - int(r.rate.size())).put(r.rate);
        l.tab(77 - int(r.qty.size())).put(r.qty);
        l.tab(88 - int(r.amount.size())).put(r.amount).newLine();
    }
    l.put(kRule).newLine();
    return flush(l.bytes());
}

Outcome DeliveryNoteTextPrint::PrintFooter(const DeliveryNotePrintData& d) {
    const QString words = clsDays().sbConvertoWords(Money::fromLeadingNumber(d.netAmount)).trimmed();
    Line l;
    l.put(QStringLiteral("[Rupees ")).put(words).put(QStringLiteral("]")).newLine();
    l.put(kCondensedOff).put(kBoldOn).tab(25).put(QStringLiteral("Total  Rs    :"));
    l.tab(53 - int(d.netAmount.size())).put(d.netAmount).newLine();
    l.newLine();
    l.put(QStringLiteral("Accountant")).newLine();
    l.put(kBoldOff).put(kCondensedOn).put(kRule).put(kCondensedOff).newLine();
    return flush(l.bytes());
}
