#include "core/db/SqlScript.h"

QStringList splitSqlStatements(const QString& script) {
    QStringList out;
    QString cur;
    const int n = int(script.size());
    auto flush = [&] {
        const QString s = cur.trimmed();
        if (!s.isEmpty()) out << s;
        cur.clear();
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            cur += c;
            for (++i; i < n; ++i) {
                const QChar d = script.at(i);
                cur += d;
                if (d == QLatin1Char('\\') && c != QLatin1Char('`') && i + 1 < n) {
                    cur += script.at(++i);
                } else if (d == c) {
                    if (i + 1 < n && script.at(i + 1) == c) {
                        cur += script.at(++i);  // doubled quote inside the text
                    } else {
                        break;
                    }
                }
            }
            continue;
        }
        const bool dashComment = c == QLatin1Char('-') && next == QLatin1Char('-') &&
                                 (i + 2 >= n || script.at(i + 2).isSpace());
        if (dashComment || c == QLatin1Char('#')) {
            while (i < n && script.at(i) != QLatin1Char('\n')) ++i;
            cur += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            i += 2;
            while (i + 1 < n && !(script.at(i) == QLatin1Char('*') && script.at(i + 1) == QLatin1Char('/'))) ++i;
            ++i;
            cur += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char(';')) {
            flush();
            continue;
        }
        cur += c;
    }
    flush();
    return out;
}
