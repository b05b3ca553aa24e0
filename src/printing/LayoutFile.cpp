#include "printing/LayoutFile.h"

#include <QFile>
#include <QSaveFile>

#include <cmath>

namespace layout {

namespace {

const char kBandLetters[kBandCount + 1] = "HDFAGP";

bool isTrue(const QString& s) { return s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0; }

QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

// One record's fields, read by position; a missing field or one that is no
// number marks the record bad.
struct Fields {
    QStringList f;
    bool bad = false;
    QString text(int i) {
        if (i >= f.size()) {
            bad = true;
            return {};
        }
        return f.at(i);
    }
    double number(int i) {
        bool ok = false;
        const double v = text(i).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v)) {
            bad = true;
            return 0;
        }
        return v;
    }
};

QString fromFile(const QByteArray& line) { return QString::fromLatin1(line); }

}  // namespace

QChar bandLetter(int band) { return QLatin1Char(kBandLetters[band]); }

QString ReadError::text() const {
    if (record <= 0) return message;
    return QStringLiteral("%1 (record %2)").arg(message).arg(record);
}

QString numberText(double v, int digits) {
    if (v == 0 || !std::isfinite(v)) return QStringLiteral("0");
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1;
    const int decimals = std::clamp(digits - magnitude, 0, 15);
    const double scale = std::pow(10.0, std::max(0, magnitude - digits));
    const double rounded = scale > 1 ? std::round(v / scale) * scale : v;
    QString s = QString::number(rounded, 'f', decimals);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

QString checkSectionLimits(const Layout& l) {
    auto linesOf = [&](int band) { return std::floor(l.heights[band] / 200); };
    if (linesOf(Header) > l.lineLimits[Header]) return QStringLiteral("Header Line Not Sufficient");
    double total = l.lineLimits[Header];
    if (l.hasAdjustBand()) {
        if (linesOf(Adjust) > l.lineLimits[Adjust]) return QStringLiteral("Adjustment Lines Not Sufficient");
        total += l.lineLimits[Adjust];
    }
    if (l.heights[Grand] > 0) {
        if (linesOf(Grand) > l.lineLimits[Grand]) return QStringLiteral("Grand Footer Lines Not Sufficient");
        total += l.lineLimits[Grand];
    }
    if (std::floor(std::floor(l.pageHeight) * 2.414) < total) return QStringLiteral("Height Not Sufficient");
    return QString();
}

ReadResult readLayout(const QByteArray& bytes) {
    ReadResult out;
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) {
        out.error = {QStringLiteral("The layout file is empty."), 1};
        return out;
    }

    Layout l;
    Fields h{fromFile(lines.first()).split(QLatin1Char('^'))};
    if (h.f.size() == 23) {
        for (int b = 0; b < kBandCount; ++b) l.heights[b] = h.number(1 + b);
        l.printMode = h.text(7);
        l.paper = h.text(8);
        l.pageWidth = h.number(9);
        l.pageHeight = h.number(10);
        l.forwardScroll = h.number(11);
        l.backScroll = h.number(12);
        for (int b = 0; b < kBandCount; ++b) l.lineLimits[b] = h.number(13 + b);
        l.endSkip = h.number(19);
        l.kind = h.text(20);
        l.detailMode = h.text(21);
    } else if (h.f.size() == 9) {
        // The older header: always a text-mode layout on a custom page.
        l.shortHeader = true;
        for (int b = 0; b < 5; ++b) l.heights[b] = h.number(1 + b);
        l.pageWidth = h.number(6);
        l.pageHeight = h.number(7);
        l.printMode = kNormalMode;
        l.detailMode = kNormalMode;
        l.paper = QStringLiteral("CUSTOM");
        const bool adjust = l.heights[Adjust] > 15;
        if (!adjust) l.heights[Adjust] = 0;
        l.kind = adjust ? QStringLiteral("Invoice+Ad") : QStringLiteral("Invoice");
        for (int b = 0; b < kBandCount; ++b) l.lineLimits[b] = std::floor(l.heights[b] / 200);
        l.lineLimits[Detail] = 20;
        l.lineLimits[Pay] = 0;
    } else {
        out.error = {QStringLiteral("This is not a layout file: its header record has %1 fields.").arg(h.f.size()), 1};
        return out;
    }
    if (h.bad) {
        out.error = {QStringLiteral("The header record holds a value that is not a number."), 1};
        return out;
    }

    for (int i = 1; i < lines.size(); ++i) {
        const QString line = fromFile(lines.at(i));
        const QString head = line.trimmed().left(2);
        int band = -1;
        for (int b = 0; b < kBandCount; ++b)
            if (head.compare(QStringLiteral("#") + bandLetter(b), Qt::CaseInsensitive) == 0) band = b;
        if (band < 0) continue;
        const QString tag = line.left(4).mid(2);
        Fields r{line.split(QLatin1Char('^'))};
        BandItems& items = l.bands[band];
        if (tag.compare(QLatin1String("Lb"), Qt::CaseInsensitive) == 0) {
            Label lb;
            lb.visible = isTrue(r.text(1));
            lb.caption = r.text(2);
            lb.left = r.number(3);
            lb.top = r.number(4);
            lb.fontSize = r.number(5);
            lb.fontName = r.text(6);
            lb.bold = isTrue(r.text(7));
            lb.rightAligned = isTrue(r.text(8));
            lb.boundField = r.text(9);
            if (!r.bad) {
                if (items.labels.size() >= kMaxBandRecords) {
                    out.error = {QStringLiteral("A band holds more than %1 labels.").arg(kMaxBandRecords), i + 1};
                    return out;
                }
                items.labels.append(lb);
            }
        } else if (tag.compare(QLatin1String("Ln"), Qt::CaseInsensitive) == 0) {
            Line ln;
            ln.visible = isTrue(r.text(1));
            ln.left = r.number(2);
            ln.top = r.number(3);
            ln.length = r.number(4);
            const double orientation = r.number(5);
            ln.orientation = orientation == 2 ? 2 : 1;
            if (!r.bad) {
                if (items.lines.size() >= kMaxBandRecords) {
                    out.error = {QStringLiteral("A band holds more than %1 lines.").arg(kMaxBandRecords), i + 1};
                    return out;
                }
                items.lines.append(ln);
            }
        } else if (band == Header && tag.compare(QLatin1String("Lg"), Qt::CaseInsensitive) == 0) {
            Logo lg;
            lg.visible = isTrue(r.text(1));
            lg.left = r.number(2);
            lg.top = r.number(3);
            lg.picture = r.text(4);
            if (!r.bad) l.logo = lg;  // the last logo record counts
        } else {
            // A record of another kind prints nothing, yet takes the band's next item number.
            ++items.records;
            continue;
        }
        if (r.bad) {
            out.error = {QStringLiteral("The layout file cannot be read: a record lacks a field or holds a value "
                                        "that is not a number."),
                         i + 1};
            return out;
        }
        ++items.records;
    }
    out.layout = std::move(l);
    return out;
}

ReadResult readLayoutFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ReadResult out;
        out.error = {QStringLiteral("The layout file %1 cannot be opened: %2").arg(path, f.errorString()), 0};
        return out;
    }
    // Every band full holds a few hundred kilobytes: a larger file is of
    // another kind, and is not read into memory.
    constexpr qint64 kMaxFileBytes = qint64(1) << 20;
    if (f.size() > kMaxFileBytes) {
        ReadResult out;
        out.error = {QStringLiteral("The file %1 is no layout file: it is larger than the 1 MB a layout file holds.")
                         .arg(path),
                     0};
        return out;
    }
    return readLayout(f.read(kMaxFileBytes));
}

std::optional<QByteArray> writeLayout(const Layout& l, QString* whyNot) {
    QStringList records;
    QStringList h{QStringLiteral("##")};
    for (int b = 0; b < kBandCount; ++b) h << numberText(l.heights[b]);
    h << l.printMode << l.paper << numberText(l.pageWidth, 15) << numberText(l.pageHeight, 15)
      << numberText(l.forwardScroll, 15) << numberText(l.backScroll, 15);
    for (int b = 0; b < kBandCount; ++b) h << numberText(l.lineLimits[b], 15);
    h << numberText(l.endSkip, 15) << l.kind << l.detailMode << QStringLiteral("##");
    records << h.join(QLatin1Char('^'));

    QStringList texts{l.printMode, l.paper, l.kind, l.detailMode};
    if (l.logo && l.logo->visible) {
        records << QStringList{QStringLiteral("#HLg"), boolText(true), numberText(l.logo->left),
                               numberText(l.logo->top), l.logo->picture, QStringLiteral("#")}
                       .join(QLatin1Char('^'));
        texts << l.logo->picture;
    }
    for (int b = 0; b < kBandCount; ++b) {
        const QString letter = bandLetter(b);
        for (const Label& lb : l.bands[b].labels) {
            if (!lb.visible) continue;
            records << QStringList{QStringLiteral("#") + letter + QStringLiteral("Lb"), boolText(true), lb.caption,
                                   numberText(lb.left), numberText(lb.top), numberText(lb.fontSize), lb.fontName,
                                   boolText(lb.bold), boolText(lb.rightAligned), lb.boundField, QStringLiteral("#")}
                           .join(QLatin1Char('^'));
            texts << lb.caption << lb.fontName << lb.boundField;
        }
        for (const Line& ln : l.bands[b].lines) {
            if (!ln.visible) continue;
            records << QStringList{QStringLiteral("#") + letter + QStringLiteral("Ln"), boolText(true),
                                   numberText(ln.left), numberText(ln.top), numberText(ln.length),
                                   QString::number(ln.vertical() ? 2 : 1), QStringLiteral("#")}
                           .join(QLatin1Char('^'));
        }
    }
    for (const QString& t : texts) {
        const bool latin1 = std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() < 256; });
        if (!latin1 || t.contains(QLatin1Char('^')) || t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n'))) {
            if (whyNot)
                *whyNot = QStringLiteral("\"%1\" cannot be stored in a layout file: it holds \"^\", a line break "
                                         "or a character outside the file's character set.")
                              .arg(t);
            return std::nullopt;
        }
    }
    QByteArray bytes;
    for (const QString& r : records) bytes += r.toLatin1() + "\r\n";
    return bytes;
}

Outcome saveLayoutFile(const QString& path, const Layout& l, const QString& title) {
    QString why;
    const std::optional<QByteArray> bytes = writeLayout(l, &why);
    if (!bytes) return Outcome::failure(why, title);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(*bytes) != bytes->size() || !f.commit())
        return Outcome::failure(QStringLiteral("The layout could not be saved to %1: %2").arg(path, f.errorString()),
                                title, MsgBox::Critical);
    return Outcome::done();
}

}  // namespace layout
