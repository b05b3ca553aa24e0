#include "core/ui/clsDays.h"

#include "core/db/Connection.h"
#include "core/numbers/Money.h"
#include "core/state/ProgramState.h"
#include "core/stock/StockMovements.h"
#include "core/state/Version.h"
#include "core/hooks/MainWindowParts.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/Forms.h"
#include "platform/ProductName.h"

#include <QAction>
#include <QLocale>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <exception>

namespace {

// Whole numbers with words: up to 99,99,99,99,999 (9999 Crore ...).
constexpr std::int64_t kWordsLimit = 100'000'000'000LL;

const char* const kOnes[20] = {"",        "One",     "Two",       "Three",    "Four",
                               "Five",    "Six",     "Seven",     "Eight",    "Nine",
                               "Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                               "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
const char* const kTens[10] = {"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

// The words of a whole number. A scale word that the number's own grouping
// places (not one inside the count before "Crore") is followed by a break
// marker: an empty entry, where "and" may go.
void wholeWords(std::int64_t n, QStringList& out, bool breaks) {
    auto scale = [&](std::int64_t count, const char* word, std::int64_t rest, bool countBreaks) {
        wholeWords(count, out, countBreaks);
        out << QLatin1String(word);
        if (breaks) out << QString();
        wholeWords(rest, out, breaks);
    };
    if (n <= 0) return;
    if (n < 20) {
        out << QLatin1String(kOnes[n]);
    } else if (n < 100) {
        out << QLatin1String(kTens[n / 10]);
        if (n % 10) out << QLatin1String(kOnes[n % 10]);
    } else if (n < 1'000) {
        scale(n / 100, "Hundred", n % 100, breaks);
    } else if (n < 100'000) {
        scale(n / 1'000, "Thousand", n % 1'000, breaks);
    } else if (n < 10'000'000) {
        scale(n / 100'000, "Lakh", n % 100'000, breaks);
    } else if (n < kWordsLimit) {
        // The count of crores runs to 9999; its own words carry no "and".
        scale(n / 10'000'000, "Crore", n % 10'000'000, false);
    }
}

// Words without break markers.
QStringList plainWords(std::int64_t n) {
    QStringList w;
    wholeWords(n, w, false);
    return w;
}

// Words with "and" after the last scale word that further words follow.
QStringList wordsWithAnd(std::int64_t n) {
    QStringList w;
    wholeWords(n, w, true);
    int lastBreak = -1;
    for (int i = 0; i < w.size(); ++i)
        if (w.at(i).isEmpty() && i + 1 < w.size() && !w.at(i + 1).isEmpty()) lastBreak = i;
    if (lastBreak >= 0) w[lastBreak] = QStringLiteral("and");
    w.removeAll(QString());
    return w;
}

}  // namespace

QString clsDays::Last_Day(qint16 month, qint16 year, QString& firstDay) const {
    if (month < 1 || month > 12) return QString();
    QString last;
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11: last = QStringLiteral("30"); break;
    case 2: {
        const bool leap = year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
        last = leap ? QStringLiteral("29") : QStringLiteral("28");
        break;
    }
    default: last = QStringLiteral("31"); break;
    }
    // The same month names as the "MMM" of the program's date formats.
    const QString tail = QLatin1Char('/') + QLocale::c().monthName(month, QLocale::ShortFormat) + QLatin1Char('/') +
                         QString::number(year);
    firstDay = QStringLiteral("01") + tail;
    return last + tail;
}

QString clsDays::sbConvertoWords(Money amount) const {
    if (amount.isZero()) return QStringLiteral("Zero.");
    try {
        const std::int64_t raw = amount.raw();
        std::int64_t whole = raw / Money::Scale;
        std::int64_t rest = raw % Money::Scale;
        if (rest < 0) {  // the whole part is the largest whole number not above the amount
            --whole;
            rest += Money::Scale;
        }
        if (whole < 0 || whole >= kWordsLimit) return QString();
        std::int64_t fraction = 0;
        switch (gDecimalPlaces) {
        case 1: fraction = rest / 1000; break;
        case 2: fraction = rest / 100; break;
        case 3: fraction = rest / 10; break;
        default: break;
        }

        QStringList words;
        if (!gCurrencyName.isEmpty()) words << gCurrencyName;
        if (fraction >= 1) {
            words << plainWords(whole);
            if (whole >= 1) words << QStringLiteral("and");
            words << plainWords(fraction);
            if (!gFractionName.isEmpty()) words << gFractionName;
        } else {
            words << wordsWithAnd(whole);
        }
        words << QStringLiteral("Only");
        return words.join(QLatin1Char(' '));
    } catch (...) {
        return QString();
    }
}

Quantity clsDays::CheckStock(const QString& productCode, const QString& batchCode, const QDate& date,
                           const QString& voucherNo, const QString& transType, const QString& depotCode) const {
    return computeCheckStock(gConn, productCode, batchCode, date, voucherNo, transType, depotCode);
}

void clsDays::sbClose() const {
    QWidget* const main = MainWindowParts::mainWindow();

    // 1. Every window but the main window, the most recent first; a window that
    // refuses stays open.
    if (main) MainWindowParts::closeAllWindows(main, nullptr, MainWindowParts::Refusal::GoOn);

    // 2. The menus locked at load are locked again, with their toolbar buttons.
    if (gConn.isOpen()) MainWindowParts::relock(main);

    if (!main) return;
    // 3. Logout.
    if (QAction* logout = MainWindowParts::menuItem(main, QStringLiteral("mnuLogout"))) logout->setEnabled(false);
    // 4. The caption of the main window at load.
    main->setWindowTitle(mainCaption());
}

QString clsDays::mainCaption() {
    QString caption = (kProductName + QStringLiteral(" %1.%2")).arg(kVersionMajor).arg(kVersionMinor);
    if (kVersionRevision != 0) caption += QLatin1Char('.') + QString::number(kVersionRevision);
    return caption;
}
