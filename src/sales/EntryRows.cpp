#include "sales/EntryRows.h"


#include <QDate>

namespace EntryRows {

namespace {

Money valueOf(const QString& text) { return Money::fromLeadingNumber(text); }

// The number the ASCII digits t[from, from + n) spell, or -1 where one is not a digit.
int digits(QStringView t, qsizetype from, qsizetype n) {
    int v = 0;
    for (qsizetype i = from; i < from + n; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// The month an English short month name spelt as the cells write it ("Jan") names, or -1.
int shortMonth(QStringView t) {
    static const char16_t* const kMonths[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                              u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    for (int m = 0; m < 12; ++m)
        if (t == QStringView(kMonths[m])) return m + 1;
    return -1;
}

// The day a text of the forms the date cells write names ("30/Nov/2029",
// "30/11/2029", "2029-11-30"), read by hand: a whole date of such a form is a
// date by the formats below too. Any other text (another form, another
// spelling, a day the month lacks) is left to the formats (false).
bool plainDate(QStringView t) {
    int d = -1, m = -1, y = -1;
    if (t.size() == 11 && t[2] == u'/' && t[6] == u'/') {
        d = digits(t, 0, 2);
        m = shortMonth(t.sliced(3, 3));
        y = digits(t, 7, 4);
    } else if (t.size() == 10 && t[2] == u'/' && t[5] == u'/') {
        d = digits(t, 0, 2);
        m = digits(t, 3, 2);
        y = digits(t, 6, 4);
    } else if (t.size() == 10 && t[4] == u'-' && t[7] == u'-') {
        y = digits(t, 0, 4);
        m = digits(t, 5, 2);
        d = digits(t, 8, 2);
    }
    return y >= 1000 && m >= 1 && d >= 1 && QDate::isValid(y, m, d);
}

}  // namespace

bool isDate(const QString& text) {
    const QString t = text.trimmed();
    if (plainDate(t)) return true;
    for (const char* f : {"dd/MMM/yyyy", "dd/MM/yyyy", "yyyy-MM-dd", "MM/yyyy", "MMM/yyyy"})
        if (QDate::fromString(t, QString::fromLatin1(f)).isValid()) return true;
    return false;
}

bool isCardMode(const QString& mode) {
    return mode.trimmed().compare(QLatin1String("CREDIT CARD"), Qt::CaseInsensitive) == 0;
}
bool isCashMode(const QString& mode) {
    return mode.trimmed().compare(QLatin1String("CASH"), Qt::CaseInsensitive) == 0;
}

QStringList paymentMissing(const Payment& p) {
    const bool card = isCardMode(p.mode);
    const bool cheque = p.mode.trimmed().compare(QLatin1String("CHEQUE"), Qt::CaseInsensitive) == 0;
    QStringList missing;
    if (!card && !cheque && !isCashMode(p.mode)) missing << QStringLiteral("the mode");
    if (card && p.number.trimmed().isEmpty()) missing << QStringLiteral("the number");
    if (card && p.type.trimmed().isEmpty()) missing << QStringLiteral("the card type");
    if ((card || cheque) && p.bank.trimmed().isEmpty()) missing << QStringLiteral("the bank");
    if ((card || cheque) && !isDate(p.date)) missing << QStringLiteral("the date");
    if (!valueOf(p.amount).isPositive()) missing << QStringLiteral("the amount");
    return missing;
}

bool paymentComplete(const Payment& p) {
    return paymentMissing(p).isEmpty();
}

}  // namespace EntryRows
