#include "support/XlsWriter.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QtEndian>

#include <cstring>

namespace XlsWriter {

namespace {

void put16(QByteArray& b, quint32 v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}
void put32(QByteArray& b, quint32 v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void putDouble(QByteArray& b, double d) {
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    put32(b, quint32(bits & 0xFFFFFFFFu));
    put32(b, quint32(bits >> 32));
}

void record(QByteArray& out, quint16 type, const QByteArray& body) {
    put16(out, type);
    put16(out, quint32(body.size()));
    out.append(body);
}

// An XLUnicodeString: its length in `lengthBytes` (1 or 2), then the flags
// (0: one byte a character, 1: UTF-16), then the characters.
QByteArray unicodeString(const QString& s, int lengthBytes) {
    QByteArray b;
    if (lengthBytes == 1)
        b.append(char(s.size()));
    else
        put16(b, quint32(s.size()));
    bool narrow = true;
    for (QChar c : s)
        if (c.unicode() > 0xFF) narrow = false;
    b.append(char(narrow ? 0 : 1));
    for (QChar c : s) {
        if (narrow)
            b.append(char(c.unicode()));
        else
            put16(b, c.unicode());
    }
    return b;
}

QByteArray bof(quint16 kind) {
    QByteArray b;
    put16(b, 0x0600);
    put16(b, kind);
    put16(b, 0x0DBB);
    put16(b, 0x07CC);
    put32(b, 0);
    put32(b, 6);
    return b;
}

QByteArray font() {
    QByteArray b;
    put16(b, 200);     // height in twips
    put16(b, 0);       // attributes
    put16(b, 0x7FFF);  // colour
    put16(b, 400);     // weight
    put16(b, 0);       // escapement
    b.append(char(0)); // underline
    b.append(char(0)); // family
    b.append(char(0)); // charset
    b.append(char(0));
    b.append(unicodeString(QStringLiteral("Arial"), 1));
    return b;
}

// An XF record: font 0, the number format, a cell (not style) record under style 0.
QByteArray xf(quint16 format, bool style) {
    QByteArray b;
    put16(b, 0);
    put16(b, format);
    put16(b, style ? 0xFFF5 : 0x0001);
    b.append(char(0x20));
    b.append(char(0));
    b.append(char(0));
    b.append(char(style ? 0 : 0xF8));
    put32(b, 0);
    put32(b, 0);
    put16(b, 0x20C0);
    return b;
}

// The cell XFs after the 15 style records: 15 general, 16 date, 17 date and time.
constexpr quint16 kGeneral = 15, kDate = 16, kDateTime = 17;

double serialOf(const QDateTime& t) {
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return double(zero.msecsTo(QDateTime(t.date(), t.time()))) / 86400000.0;
}

QByteArray sheetStream(const Sheet& s) {
    QByteArray out;
    record(out, 0x0809, bof(0x0010));
    quint32 rows = quint32(s.rows.size());
    quint16 cols = 0;
    for (const QVariantList& r : s.rows)
        cols = std::max<quint16>(cols, quint16(r.size()));
    QByteArray dim;
    put32(dim, 0);
    put32(dim, rows);
    put16(dim, 0);
    put16(dim, cols);
    put16(dim, 0);
    record(out, 0x0200, dim);
    for (quint32 r = 0; r < rows; ++r) {
        const QVariantList& row = s.rows[int(r)];
        for (int c = 0; c < row.size(); ++c) {
            const QVariant& v = row[c];
            if (!v.isValid() || v.isNull()) continue;
            QByteArray b;
            put16(b, r);
            put16(b, quint32(c));
            const int type = v.typeId();
            if (type == QMetaType::QString) {
                put16(b, kGeneral);
                b.append(unicodeString(v.toString(), 2));
                record(out, 0x0204, b);
            } else if (type == QMetaType::QDate) {
                put16(b, kDate);
                putDouble(b, serialOf(QDateTime(v.toDate(), QTime(0, 0))));
                record(out, 0x0203, b);
            } else if (type == QMetaType::QDateTime) {
                put16(b, kDateTime);
                putDouble(b, serialOf(v.toDateTime()));
                record(out, 0x0203, b);
            } else {
                put16(b, kGeneral);
                putDouble(b, v.toDouble());
                record(out, 0x0203, b);
            }
        }
    }
    record(out, 0x000A, {});
    return out;
}

// The OLE2 compound file around one stream named "Workbook".
QByteArray compoundFile(QByteArray stream) {
    constexpr int kSector = 512;
    constexpr quint32 kPer = kSector / 4;
    constexpr quint32 kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFatSect = 0xFFFFFFFD, kDifSect = 0xFFFFFFFC;
    // Streams below 4096 bytes would live in the mini stream: pad the workbook up to it.
    const quint32 streamSize = quint32(std::max<qsizetype>(stream.size(), 4096));
    stream.append(QByteArray(qsizetype(streamSize) - stream.size(), '\0'));
    const quint32 streamSectors = (streamSize + kSector - 1) / kSector;
    stream.append(QByteArray(qsizetype(streamSectors) * kSector - stream.size(), '\0'));

    // Sectors: the stream, one directory sector, the FAT sectors, the DIFAT sectors.
    quint32 fatSectors = 1, difatSectors = 0;
    for (;;) {
        const quint32 total = streamSectors + 1 + fatSectors + difatSectors;
        const quint32 needFat = (total + kPer - 1) / kPer;
        const quint32 needDifat = needFat > 109 ? (needFat - 109 + kPer - 2) / (kPer - 1) : 0;
        if (needFat == fatSectors && needDifat == difatSectors) break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }
    const quint32 dirSector = streamSectors;
    const quint32 firstFat = dirSector + 1;
    const quint32 firstDifat = firstFat + fatSectors;

    QList<quint32> fat(qsizetype(fatSectors) * kPer, kFree);
    for (quint32 i = 0; i < streamSectors; ++i)
        fat[i] = i + 1 < streamSectors ? i + 1 : kEnd;
    fat[dirSector] = kEnd;
    for (quint32 i = 0; i < fatSectors; ++i)
        fat[firstFat + i] = kFatSect;
    for (quint32 i = 0; i < difatSectors; ++i)
        fat[firstDifat + i] = kDifSect;

    QByteArray header;
    header.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(QByteArray(16, '\0'));
    put16(header, 0x003E);
    put16(header, 0x0003);
    put16(header, 0xFFFE);
    put16(header, 9);
    put16(header, 6);
    header.append(QByteArray(6, '\0'));
    put32(header, 0); // directory sectors (none counted in version 3)
    put32(header, fatSectors);
    put32(header, dirSector);
    put32(header, 0);    // transaction signature
    put32(header, 4096); // mini stream cut-off
    put32(header, kEnd); // first mini FAT sector
    put32(header, 0);
    put32(header, difatSectors ? firstDifat : kEnd);
    put32(header, difatSectors);
    for (quint32 i = 0; i < 109; ++i)
        put32(header, i < fatSectors ? firstFat + i : kFree);

    auto dirEntry = [](const QString& name, quint8 type, quint32 child, quint32 start, quint32 size) {
        QByteArray e;
        for (QChar c : name)
            put16(e, c.unicode());
        put16(e, 0);
        e.append(QByteArray(64 - e.size(), '\0'));
        put16(e, quint32(name.isEmpty() ? 0 : (name.size() + 1) * 2));
        e.append(char(type));
        e.append(char(1)); // black
        put32(e, 0xFFFFFFFF);
        put32(e, 0xFFFFFFFF);
        put32(e, child);
        e.append(QByteArray(16 + 4 + 16, '\0')); // class id, state bits, times
        put32(e, start);
        put32(e, size);
        put32(e, 0);
        return e;
    };
    QByteArray dir;
    dir.append(dirEntry(QStringLiteral("Root Entry"), 5, 1, kEnd, 0));
    dir.append(dirEntry(QStringLiteral("Workbook"), 2, 0xFFFFFFFF, 0, streamSize));
    while (dir.size() < kSector)
        dir.append(dirEntry(QString(), 0, 0xFFFFFFFF, 0, 0));

    QByteArray out = header;
    out.append(QByteArray(kSector - out.size(), '\0'));
    out.append(stream);
    out.append(dir);
    for (quint32 v : fat)
        put32(out, v);
    for (quint32 d = 0; d < difatSectors; ++d) {
        QByteArray s;
        for (quint32 i = 0; i < kPer - 1; ++i) {
            const quint32 n = 109 + d * (kPer - 1) + i;
            put32(s, n < fatSectors ? firstFat + n : kFree);
        }
        put32(s, d + 1 < difatSectors ? firstDifat + d + 1 : kEnd);
        out.append(s);
    }
    return out;
}

} // namespace

QByteArray workbook(const QList<Sheet>& sheets) {
    QByteArray globals;
    record(globals, 0x0809, bof(0x0005));
    QByteArray cp;
    put16(cp, 1200);
    record(globals, 0x0042, cp);
    QByteArray dm;
    put16(dm, 0);
    record(globals, 0x0022, dm);
    for (int i = 0; i < 5; ++i)
        record(globals, 0x0031, font());
    for (int i = 0; i < 15; ++i)
        record(globals, 0x00E0, xf(0, true));
    record(globals, 0x00E0, xf(0, false));
    record(globals, 0x00E0, xf(14, false));
    record(globals, 0x00E0, xf(22, false));
    // The sheet positions go into the BOUNDSHEET records once known.
    QList<int> positions;
    for (const Sheet& s : sheets) {
        positions << int(globals.size()) + 4;
        QByteArray b;
        put32(b, 0);
        b.append(char(0));
        b.append(char(0));
        b.append(unicodeString(s.name, 1));
        record(globals, 0x0085, b);
    }
    record(globals, 0x000A, {});
    QByteArray stream = globals;
    for (int i = 0; i < sheets.size(); ++i) {
        const quint32 at = quint32(stream.size());
        qToLittleEndian<quint32>(at, stream.data() + positions[i]);
        stream.append(sheetStream(sheets[i]));
    }
    return compoundFile(stream);
}

bool write(const QString& path, const QList<Sheet>& sheets) {
    for (const Sheet& s : sheets) {
        if (s.rows.size() > kMaxRows) return false;
        for (const QVariantList& r : s.rows) {
            if (r.size() > kMaxColumns) return false;
            for (const QVariant& v : r)
                if (v.typeId() == QMetaType::QString && v.toString().size() > 255) return false;
        }
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = workbook(sheets);
    return f.write(bytes) == bytes.size() && f.flush();
}

} // namespace XlsWriter
