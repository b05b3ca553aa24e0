#include "reports/CellFigure.h"

#include "core/numbers/Conversions.h"

#include <QDate>

#include <array>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

int twoDigits(const char* p) { return (p[0] - '0') * 10 + (p[1] - '0'); }

bool allDigits(const char* p, int n) {
    for (int i = 0; i < n; ++i)
        if (!isDigit(p[i])) return false;
    return true;
}

constexpr std::array<const char*, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                 "jul", "aug", "sep", "oct", "nov", "dec"};

int monthOf(const char* p) {
    for (int m = 0; m < 12; ++m) {
        bool same = true;
        for (int i = 0; i < 3 && same; ++i) same = (p[i] | 0x20) == kMonths[size_t(m)][i];
        if (same) return m + 1;
    }
    return 0;
}

// "dd/MMM/yyyy" or "dd/MM/yyyy" ("-" also between the parts).
bool readDate(const char* p, qsizetype n, CellFigure& out) {
    if (n != 10 && n != 11) return false;
    const char sep = p[2];
    if ((sep != '/' && sep != '-') || p[n - 5] != sep || !allDigits(p, 2) || !allDigits(p + n - 4, 4)) return false;
    const int month = n == 11 ? monthOf(p + 3) : (allDigits(p + 3, 2) ? twoDigits(p + 3) : 0);
    const QDate d(twoDigits(p + n - 4) * 100 + twoDigits(p + n - 2), month, twoDigits(p));
    if (!d.isValid() || d < QDate(1900, 3, 1)) return false;
    out.kind = CellFigure::Kind::Date;
    out.value = QByteArray::number(zeroDate().daysTo(d));
    const char s[2] = {sep, 0};
    out.format = QByteArray("dd") + s + (n == 11 ? "mmm" : "mm") + s + "yyyy";
    return true;
}

// [-]digits[,ddd…][.digits][ ]["Dr"|"Cr"]
bool readNumber(const char* p, qsizetype n, CellFigure& out) {
    qsizetype i = 0;
    const bool minus = p[0] == '-';
    if (minus) ++i;
    QByteArray digits;
    bool grouped = false;
    qsizetype run = 0;  // digits since the start or the last comma
    for (; i < n; ++i) {
        if (isDigit(p[i])) {
            digits += p[i];
            ++run;
        } else if (p[i] == ',' && run >= 1 && (grouped ? run == 3 : run <= 3) && i + 3 < n &&
                   allDigits(p + i + 1, 3)) {
            grouped = true;
            run = 0;
        } else {
            break;
        }
    }
    if (digits.isEmpty() || (grouped && run != 3)) return false;
    if (digits.size() > 1 && digits[0] == '0') return false;  // a code or number with its leading zeros
    QByteArray fraction;
    bool point = false;
    if (i < n && p[i] == '.') {
        point = true;
        for (++i; i < n && isDigit(p[i]); ++i) fraction += p[i];
    }
    QByteArray side;  // " Dr", "Cr", …
    if (i < n) {
        const qsizetype from = i;
        if (isBlank(p[i])) ++i;
        if (n - i != 2 || minus) return false;
        const QByteArray s(p + i, 2);
        if (s != "Dr" && s != "Cr") return false;
        side = QByteArray(p + from, n - from);
        i = n;
    }
    qsizetype significant = digits.size() + fraction.size();
    if (digits == "0") significant = fraction.size();
    if (significant > 15) return false;

    const bool negative = minus || side.endsWith("Cr");
    out.kind = CellFigure::Kind::Number;
    out.value = (negative ? QByteArray("-") : QByteArray()) + digits;
    if (!fraction.isEmpty()) out.value += '.' + fraction;
    QByteArray shape = grouped ? "#,##0" : "0";
    if (point && !fraction.isEmpty()) shape += '.' + QByteArray(fraction.size(), '0');
    if (side.isEmpty()) {
        out.format = shape;
    } else {
        const QByteArray blank = isBlank(side[0]) ? " " : "";
        out.format = shape + "\"" + blank + "Dr\";" + shape + "\"" + blank + "Cr\"";
    }
    return true;
}

}  // namespace

CellFigure CellFigure::read(QByteArrayView utf8) {
    CellFigure f;
    const char* p = utf8.data();
    qsizetype n = utf8.size();
    while (n > 0 && isBlank(p[0])) {
        ++p;
        --n;
    }
    while (n > 0 && isBlank(p[n - 1])) --n;
    if (n == 0) return f;
    // Most cells are text: only a digit or a minus can start a figure.
    if (!isDigit(p[0]) && !(p[0] == '-' && n > 1 && isDigit(p[1]))) return f;
    if (readDate(p, n, f) || readNumber(p, n, f)) return f;
    return CellFigure{};
}
