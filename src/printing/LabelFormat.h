#pragma once

#include "core/db/Outcome.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A bar-code label format (".bdf"): the sheet of labels and the items of one
// label, kept as a flat little-endian file: "LBX", the version (3 bytes), the
// printer (30), across, down and unit (one byte each), six float32 lengths
// (width, height, left margin, top margin, horizontal gap, vertical gap), the
// item count (one byte) and 19 bytes per item: name (10), left and top in twips
// (float32 each), font size (one byte). Texts are Latin-1, cut and padded with
// spaces.
//
// The plain parts: `LabelFormat` (the ".bdf" file, read and written byte for byte), `LabelSheet` (sheet
// geometry, the size and margin boxes, the arrow keys' room, the resize handle's bounds, where each label
// stands), `NearestItem` (the canvas's arrow keys) and `LabelPrint` (grid lines, one set-based query for
// the goods, painting with bar codes drawn by zint as Code 39; a bar code reaching past its label's share
// of the sheet refuses the print in words, `barcodeTooWide`, before anything is printed).
namespace LabelFormat {

constexpr int kHeaderBytes = 64;
constexpr int kItemBytes = 19;
constexpr int kNameChars = 10;
constexpr int kPrinterChars = 30;
constexpr int kMaxItems = 255;

// Names of the items that stand for the bar code.
inline const QString kProductBarcode = QStringLiteral("_#pBcode");
inline const QString kBatchBarcode = QStringLiteral("_#iBcode");
// A name starting with this is a field that the print fills in.
inline const QString kFieldPrefix = QStringLiteral("_#");

struct Item {
    QString name;  // as stored, trailing blanks removed
    float left = 0;  // twips from the label's left edge
    float top = 0;
    int fontSize = 8;
    bool isField() const { return name.startsWith(kFieldPrefix); }
    bool isBarcode() const { return name == kProductBarcode || name == kBatchBarcode; }
    friend bool operator==(const Item&, const Item&) = default;
};

struct Format {
    QString version;  // the three characters as stored
    QString printer;  // trailing blanks removed
    int across = 4;
    int down = 12;
    int unit = 1;  // 1 inches; any other value centimetres
    float width = 3, height = 2;
    float leftMargin = 0.1f, topMargin = 0.1f;
    float horizontalGap = 0.1f, verticalGap = 0.1f;
    QList<Item> items;
    bool inches() const { return unit == 1; }
    friend bool operator==(const Format&, const Format&) = default;
};

// The version field this program writes and accepts: the first three
// characters of its version text, padded with spaces.
QString currentVersion();

// The file's bytes. Fails (with the reason) for more than 255 items, a count or
// font size outside 0..255, or a text Latin-1 cannot hold.
std::optional<QByteArray> encode(const Format& format, QString* failure = nullptr);

enum class ReadError { None, Magic, Version, Truncated };
// The format in the bytes; the version is checked against `expectedVersion`
// (currentVersion() when empty).
std::optional<Format> decode(const QByteArray& bytes, ReadError* error = nullptr,
                             const QString& expectedVersion = QString());

// The messages of a refused file.
inline const QString kInvalidFormat = QStringLiteral("Invalid File format...");
inline const QString kInvalidVersion = QStringLiteral("Invalid Version...");

// Writes the file anew: the bytes go to a temporary file beside it that
// replaces the file only once complete. A failure says why.
Outcome writeFile(const QString& path, const Format& format);
// Reads a file; a refused or unreadable file gives nullopt and the message.
std::optional<Format> readFile(const QString& path, QString* message = nullptr);

}  // namespace LabelFormat
