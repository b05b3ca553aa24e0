#include "printing/LabelSheet.h"

#include "core/numbers/Conversions.h"
#include "platform/Twips.h"

#include <algorithm>
#include <cmath>

namespace LabelSheet {

namespace {

double roundAway(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = v * scale;
    // The tiny nudge keeps 2.675 (2.67499999... in binary) on its written side.
    return std::copysign(std::floor(std::fabs(scaled) + 0.5 + 1e-9), scaled) / scale;
}

int digitsBeforePoint(Box box) { return box == Box::Size ? 2 : 1; }

}  // namespace

int maxMargin(bool inches) { return inches ? 3 : 9; }

QString formatLength(double value, Box box, int decimals) {
    const double r = roundAway(value, decimals);
    QString s = QString::number(std::fabs(r), 'f', decimals);
    const int point = decimals > 0 ? int(s.indexOf(QLatin1Char('.'))) : int(s.size());
    const int width = digitsBeforePoint(box);
    if (point < width) s.prepend(QString(width - point, QLatin1Char('0')));
    if (r < 0) s.prepend(QLatin1Char('-'));
    return s;
}

QString leaveLength(const QString& text, Box box, bool inches, int decimals) {
    double v = Val(text);
    if (box == Box::Margin) {
        if (v > maxMargin(inches)) v = maxMargin(inches);
        else if (v < 0) v = 0;
    } else {
        if (v > kMaxSize) v = kMaxSize;
        else if (v < 0.5) v = 1;
    }
    return formatLength(v, box, decimals);
}

Typed typedLength(const QString& text, Box box, bool inches, int decimals) {
    if (text.isEmpty() || text == QLatin1String(".")) return Typed::Intermediate;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point != text.lastIndexOf(QLatin1Char('.'))) return Typed::Invalid;
    for (const QChar c : text)
        if (c != QLatin1Char('.') && !c.isDigit()) return Typed::Invalid;
    const qsizetype before = point < 0 ? text.size() : point;
    const qsizetype after = point < 0 ? 0 : text.size() - point - 1;
    if (before > digitsBeforePoint(box) || after > decimals) return Typed::Invalid;
    const double bound = box == Box::Size ? kMaxSize : maxMargin(inches);
    return Val(text) > bound ? Typed::Invalid : Typed::Acceptable;
}

Typed typedCount(const QString& text) {
    if (text.isEmpty()) return Typed::Intermediate;
    for (const QChar c : text)
        if (!c.isDigit()) return Typed::Invalid;
    if (text.size() > 3) return Typed::Invalid;
    return text.toInt() == 0 ? Typed::Intermediate : Typed::Acceptable;
}

QString fitNote(const LabelFormat::Format& f, int decimals) {
    // An A4 page in twips: 210 x 297 mm.
    constexpr double a4Width = 210 / 25.4 * 1440, a4Height = 297 / 25.4 * 1440;
    const QSize page = pageTwips(f);
    if (page.width() <= a4Width + 0.5 && page.height() <= a4Height + 0.5) return QString();
    const bool inches = f.inches();
    const double s = LabelUnits::twipsPer(inches);
    const QString unit = inches ? QStringLiteral("in") : QStringLiteral("cm");
    const auto n = [&](double twips) { return QString::number(twips / s, 'f', decimals); };
    return QStringLiteral("The sheet is %1 x %2 %3: it does not fit an A4 page (%4 x %5 %3).")
        .arg(n(page.width()), n(page.height()), unit, n(a4Width), n(a4Height));
}

std::optional<QString> stepLength(const QString& text, bool up, Box box, int decimals) {
    const double v = roundAway(Val(text) + (up ? 0.01 : -0.01), std::max(decimals, 2));
    if (v < 0) return std::nullopt;
    const QString s = formatLength(v, box, decimals);
    if (s.indexOf(QLatin1Char('.')) > digitsBeforePoint(box) ||
        (decimals == 0 && s.size() > digitsBeforePoint(box)))
        return std::nullopt;
    return s;
}

int stepCount(int value, bool up, int max) {
    if (up) return value >= max ? value : value + 1;
    return value > 1 ? value - 1 : value;
}

QString convertLength(const QString& text, bool toCentimetres, Box box, int decimals) {
    const double v = Val(text);
    return formatLength(toCentimetres ? LabelUnits::toCentimetres(v) : LabelUnits::toInches(v), box, decimals);
}

std::optional<Refusal> newRefusal(double across, double down, double width, double height) {
    if (across < 1 || across > 10)
        return Refusal{0, QStringLiteral("The maximum number of labels permitted across a page is only 10")};
    if (down < 1 || down > 25)
        return Refusal{1, QStringLiteral("The maximum number of labels permitted down by page is only 25")};
    if (!(width > 0) || width > kMaxSize)
        return Refusal{2, QStringLiteral("You must Specify Width for the Label Lessthan 15")};
    if (!(height > 0) || height > kMaxSize)
        return Refusal{3, QStringLiteral("You must Specify Height for the Label Lessthan 15")};
    return std::nullopt;
}

Placement place(double left, double top, double hGap, double vGap, double width, double height, bool inches) {
    const double s = LabelUnits::twipsPer(inches);
    Placement p;
    p.label = QRectF(left * s + kPageLeft, top * s + kPageTop, width * s, height * s);
    p.gapEndX = p.label.left() + p.label.width() + hGap * s;
    p.gapEndY = p.label.top() + p.label.height() + vGap * s;
    p.area = QSizeF(p.gapEndX + 100, p.gapEndY + 100);
    p.resizeHandle = QPointF(p.label.left() + p.label.width() - 10, p.label.top() + p.label.height() - 10);
    return p;
}

double lengthOfTwips(double twips, bool inches) {
    return inches ? twips / 1440.0 : twips / 1440.0 * LabelUnits::kCentimetresPerInch;
}

bool roomUsedUp(const Placement& p, bool horizontal) {
    return horizontal ? p.gapEndX + 30 >= 5190 : p.gapEndY + 30 >= 3988;
}

QSizeF resizedLabel(const QRectF& label, const QPointF& corner, bool inches) {
    const double most = kMaxSize * LabelUnits::twipsPer(inches);
    return QSizeF(std::clamp(std::max(corner.x(), 1010.0) - label.left(), 0.0, most),
                  std::clamp(std::max(corner.y(), 810.0) - label.top(), 0.0, most));
}

QSize pageTwips(const LabelFormat::Format& f) {
    const double s = LabelUnits::twipsPer(f.inches());
    return QSize(int(std::lround((double(f.width + f.horizontalGap) * f.across + f.leftMargin) * s)),
                 int(std::lround((double(f.height + f.verticalGap) * f.down + f.topMargin) * s)));
}

int labelsPerSheet(const LabelFormat::Format& f) { return std::max(1, f.across) * std::max(1, f.down); }

Spot spot(const LabelFormat::Format& f, int index) {
    const double s = LabelUnits::twipsPer(f.inches());
    const int across = std::max(1, f.across);
    const int onSheet = index % labelsPerSheet(f);
    const int c = onSheet % across, r = onSheet / across;
    return Spot{index / labelsPerSheet(f),
                QPointF((double(f.width + f.horizontalGap) * c + f.leftMargin) * s,
                        (double(f.height + f.verticalGap) * r + f.topMargin) * s)};
}

}  // namespace LabelSheet
