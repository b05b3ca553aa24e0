#include "reports/LikePattern.h"

#include <QVector>

namespace {

// One compiled pattern element.
struct Elem {
    enum Kind { Literal, AnyChar, AnyRun, Digit, List } kind = Literal;
    QChar ch;
    bool negate = false;
    QVector<QPair<QChar, QChar>> ranges;

    bool matches(QChar c) const {
        switch (kind) {
        case Literal: return c == ch;
        case AnyChar: return true;
        case Digit: return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        case List: {
            bool in = false;
            for (const auto& r : ranges)
                if (c >= r.first && c <= r.second) in = true;
            return in != negate;
        }
        case AnyRun: break;
        }
        return false;
    }
};

bool compile(const QString& p, QVector<Elem>& out) {
    for (int i = 0; i < p.size(); ++i) {
        Elem e;
        const QChar c = p.at(i);
        if (c == QLatin1Char('?')) e.kind = Elem::AnyChar;
        else if (c == QLatin1Char('*')) e.kind = Elem::AnyRun;
        else if (c == QLatin1Char('#')) e.kind = Elem::Digit;
        else if (c == QLatin1Char('[')) {
            const int close = p.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0) return false;
            e.kind = Elem::List;
            int j = i + 1;
            if (j < close && p.at(j) == QLatin1Char('!')) {
                e.negate = true;
                ++j;
            }
            for (; j < close; ++j) {
                QChar lo = p.at(j), hi = lo;
                if (j + 2 < close && p.at(j + 1) == QLatin1Char('-')) {
                    hi = p.at(j + 2);
                    j += 2;
                }
                if (hi < lo) return false;
                e.ranges.append({lo, hi});
            }
            i = close;
        } else {
            e.ch = c;
        }
        out.append(e);
    }
    return true;
}

}  // namespace

bool likeMatch(const QString& text0, const QString& pattern0, Qt::CaseSensitivity cs) {
    const QString text = cs == Qt::CaseSensitive ? text0 : text0.toLower();
    const QString pattern = cs == Qt::CaseSensitive ? pattern0 : pattern0.toLower();
    QVector<Elem> p;
    if (!compile(pattern, p)) return false;
    // Greedy match with back-tracking to the last "*".
    int t = 0, e = 0, starE = -1, starT = 0;
    const int n = int(text.size()), m = int(p.size());
    while (t < n) {
        if (e < m && p[e].kind != Elem::AnyRun && p[e].matches(text.at(t))) {
            ++t;
            ++e;
        } else if (e < m && p[e].kind == Elem::AnyRun) {
            starE = e++;
            starT = t;
        } else if (starE >= 0) {
            e = starE + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (e < m && p[e].kind == Elem::AnyRun) ++e;
    return e == m;
}
