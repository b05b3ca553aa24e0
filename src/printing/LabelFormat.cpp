#include "printing/LabelFormat.h"

#include "core/state/ProgramState.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QtEndian>

#include <cstring>

namespace LabelFormat {

namespace {

constexpr char kMagic[] = "LBX";

// A Latin-1 text cut to `width` characters and padded with spaces; false when
// a character has no Latin-1 form.
bool putText(QByteArray& out, const QString& text, int width) {
    const QString cut = text.left(width);
    for (QChar c : cut)
        if (c.unicode() > 0xFF) return false;
    QByteArray bytes = cut.toLatin1();
    bytes.append(QByteArray(width - bytes.size(), ' '));
    out.append(bytes);
    return true;
}

void putFloat(QByteArray& out, float value) {
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char raw[4];
    qToLittleEndian(bits, raw);
    out.append(raw, 4);
}

bool putByte(QByteArray& out, int value) {
    if (value < 0 || value > 255) return false;
    out.append(char(quint8(value)));
    return true;
}

class Reader {
public:
    explicit Reader(const QByteArray& b) : b_(b) {}
    bool has(int n) const { return pos_ + n <= b_.size(); }
    QString text(int n) {
        const QString s = QString::fromLatin1(b_.constData() + pos_, n);
        pos_ += n;
        return s;
    }
    int byte() { return quint8(b_[pos_++]); }
    float single() {
        const quint32 bits = qFromLittleEndian<quint32>(b_.constData() + pos_);
        pos_ += 4;
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }

private:
    const QByteArray& b_;
    int pos_ = 0;
};

QString trimEnd(QString s) {
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

}  // namespace

QString currentVersion() {
    const QString v = (gAppVersion.isEmpty() ? fnAppVersion() : gAppVersion).left(3);
    return v + QString(3 - v.size(), QLatin1Char(' '));
}

std::optional<QByteArray> encode(const Format& f, QString* failure) {
    auto fail = [&](const QString& why) -> std::optional<QByteArray> {
        if (failure) *failure = why;
        return std::nullopt;
    };
    if (f.items.size() > kMaxItems) return fail(QStringLiteral("A label holds at most %1 items.").arg(kMaxItems));
    QByteArray out;
    out.reserve(kHeaderBytes + kItemBytes * f.items.size());
    out.append(kMagic, 3);
    putText(out, f.version.isEmpty() ? currentVersion() : f.version, 3);
    if (!putText(out, f.printer.trimmed(), kPrinterChars))
        return fail(QStringLiteral("The printer's name cannot be stored in a label format."));
    if (!putByte(out, f.across) || !putByte(out, f.down) || !putByte(out, f.unit))
        return fail(QStringLiteral("The labels across or down are out of range."));
    for (float v : {f.width, f.height, f.leftMargin, f.topMargin, f.horizontalGap, f.verticalGap}) putFloat(out, v);
    putByte(out, int(f.items.size()));
    for (const Item& item : f.items) {
        if (!putText(out, item.name, kNameChars))
            return fail(QStringLiteral("The text \"%1\" cannot be stored in a label format.").arg(item.name));
        putFloat(out, item.left);
        putFloat(out, item.top);
        if (!putByte(out, item.fontSize))
            return fail(QStringLiteral("The font size of \"%1\" is out of range (0 to 255).").arg(item.name));
    }
    return out;
}

std::optional<Format> decode(const QByteArray& bytes, ReadError* error, const QString& expectedVersion) {
    auto fail = [&](ReadError e) -> std::optional<Format> {
        if (error) *error = e;
        return std::nullopt;
    };
    if (error) *error = ReadError::None;
    Reader r(bytes);
    if (!r.has(3) || r.text(3) != QLatin1String(kMagic)) return fail(ReadError::Magic);
    if (!r.has(kHeaderBytes - 3)) return fail(ReadError::Truncated);
    Format f;
    f.version = r.text(3);
    const QString expected = expectedVersion.isEmpty() ? currentVersion() : expectedVersion;
    if (f.version != expected) return fail(ReadError::Version);
    f.printer = trimEnd(r.text(kPrinterChars));
    f.across = r.byte();
    f.down = r.byte();
    f.unit = r.byte();
    f.width = r.single();
    f.height = r.single();
    f.leftMargin = r.single();
    f.topMargin = r.single();
    f.horizontalGap = r.single();
    f.verticalGap = r.single();
    const int count = r.byte();
    for (int i = 0; i < count; ++i) {
        if (!r.has(kItemBytes)) return fail(ReadError::Truncated);
        Item item;
        item.name = trimEnd(r.text(kNameChars));
        item.left = r.single();
        item.top = r.single();
        item.fontSize = r.byte();
        f.items << item;
    }
    return f;
}

Outcome writeFile(const QString& path, const Format& format) {
    QString why;
    const std::optional<QByteArray> bytes = encode(format, &why);
    if (!bytes) return Outcome::failure(why);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit())
        return Outcome::failure(QStringLiteral("The label format could not be written to %1: %2")
                                    .arg(path, file.errorString()));
    return Outcome::done();
}

std::optional<Format> readFile(const QString& path, QString* message) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (message) *message = file.errorString();
        return std::nullopt;
    }
    ReadError e;
    // No format is longer than its header and the most items: what follows is
    // not read (a file of another kind may be of any size).
    std::optional<Format> f = decode(file.read(kHeaderBytes + kMaxItems * kItemBytes), &e);
    if (!f && message) *message = e == ReadError::Version ? kInvalidVersion : kInvalidFormat;
    return f;
}

}  // namespace LabelFormat
