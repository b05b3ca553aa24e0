#include "platform/PrintPreview.h"

#include "platform/ProgramTitle.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <iconv.h>

namespace PrintPreview {

void show(const QString& title, const Pages& pages, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    // With no queue installed the printer writes PDF files: offer one in the
    // home folder, named after the print.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        QString name = title;
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9 _.-]")), QStringLiteral("_"));
        printer.setOutputFileName(QDir::home().filePath(name.trimmed() + QStringLiteral(".pdf")));
    }
    QPrintPreviewDialog dialog(&printer, parent ? parent->window() : nullptr);
    dialog.setObjectName(QStringLiteral("dlgPrintPreview"));
    dialog.setWindowTitle(programTitle(title));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&pages](QPrinter* device) { pages(*device); });
    dialog.exec();
}

namespace {

// One character of a text-mode line as the printer sets it.
struct Glyph {
    QChar ch;
    bool bold = false;
    double width = 1;  // in columns of ten to the inch
};
using Line = QList<Glyph>;
using Page = QList<Line>;

// The Windows single-byte letters between 0x80 and 0x9F; 0 where the set has none.
constexpr char16_t kWindows80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The box pieces of code page 437 the text prints draw with, and their arms.
struct BoxPiece {
    unsigned char byte;
    char16_t unicode;
    bool up, down, left, right;
};
constexpr BoxPiece kBoxPieces[] = {
    {196, 0x2500, false, false, true, true}, {179, 0x2502, true, true, false, false},
    {218, 0x250C, false, true, false, true}, {191, 0x2510, false, true, true, false},
    {192, 0x2514, true, false, false, true}, {217, 0x2518, true, false, true, false},
    {194, 0x252C, false, true, true, true},  {193, 0x2534, true, false, true, true},
    {195, 0x251C, true, true, false, true},  {180, 0x2524, true, true, true, false},
    {197, 0x253C, true, true, true, true},
};

const BoxPiece* boxPiece(QChar ch) {
    for (const BoxPiece& b : kBoxPieces)
        if (ch.unicode() == b.unicode) return &b;
    return nullptr;
}

// The letters of the bytes 0x80 to 0xFF: of the named single-byte code page,
// or (no name, or one iconv does not know) the Windows set with the box pieces.
using HighLetters = std::array<QChar, 128>;
HighLetters highLetters(const QString& codePage) {
    HighLetters out;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        QChar ch = byte < 0xA0 ? (kWindows80[byte - 0x80] ? QChar(kWindows80[byte - 0x80]) : QChar(u'?')) : QChar(byte);
        for (const BoxPiece& b : kBoxPieces)
            if (byte == b.byte) ch = QChar(b.unicode);
        out[size_t(byte - 0x80)] = ch;
    }
    if (codePage.isEmpty()) return out;
    iconv_t cd = iconv_open("UTF-16LE", codePage.toLatin1().constData());
    if (cd == iconv_t(-1)) return out;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        char in = char(byte);
        char16_t unit = 0;
        char* inPtr = &in;
        size_t inLeft = 1;
        char* outPtr = reinterpret_cast<char*>(&unit);
        size_t outLeft = sizeof unit;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const bool decoded = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && outLeft == 0;
        out[size_t(byte - 0x80)] = decoded ? QChar(unit) : QChar(u'?');
    }
    iconv_close(cd);
    return out;
}

// The escape sequences of the printer's language and how many bytes follow
// the command letter; what is not listed takes none.
int escapeArguments(unsigned char command, unsigned char next) {
    switch (command) {
        case 'C': return next == 0 ? 2 : 1;  // page length in inches or lines
        case 'j': case 'J': case 'x': case '-': case 'W': case 'l': case 'Q': case '!': case '3': case 'A':
        case 't': case 'R': case 'k': case 'S': case 'w': case 'p': case 'U': case 'a': case '+': case 'N':
        case 'r': case 'I': case '/': case 'q':
            return 1;
        default: return 0;
    }
}

QList<Page> decode(const QByteArray& file, int linesPerPage, const QString& codePage) {
    linesPerPage = std::max(1, linesPerPage);
    const HighLetters high = highLetters(codePage);
    QList<Page> pages{Page{}};
    Line line;
    bool bold = false, condensed = false, enlarged = false;
    double pitch = 1;  // 10, 12 or 15 characters to the inch
    const auto endLine = [&] {
        if (pages.last().size() >= linesPerPage) pages << Page{};
        pages.last() << line;
        line.clear();
        enlarged = false;  // SO holds for one line
    };
    for (qsizetype i = 0; i < file.size(); ++i) {
        const auto byte = static_cast<unsigned char>(file.at(i));
        switch (byte) {
            case 0x1B: {
                if (i + 1 >= file.size()) break;
                const auto command = static_cast<unsigned char>(file.at(++i));
                const auto next = static_cast<unsigned char>(i + 1 < file.size() ? file.at(i + 1) : '\0');
                if (command == 'E') bold = true;
                if (command == 'F') bold = false;
                if (command == 'P') pitch = 1;
                if (command == 'M') pitch = 10.0 / 12;
                if (command == 'g') pitch = 10.0 / 15;
                if (command == '@') {  // the printer's start state
                    bold = condensed = enlarged = false;
                    pitch = 1;
                }
                i += escapeArguments(command, next);
                break;
            }
            case 0x0F: condensed = true; break;
            case 0x12: condensed = false; break;
            case 0x0E: enlarged = true; break;
            case 0x14: enlarged = false; break;
            case 0x0A: endLine(); break;
            case 0x0C:
                if (!line.isEmpty()) endLine();
                pages << Page{};
                break;
            default:
                if (byte < 0x20 || byte == 0x7F) break;  // carriage return and the other controls
                line << Glyph{byte < 0x80 ? QChar(byte) : high[byte - 0x80], bold, pitch * (condensed ? 10.0 / 17.14 : 1) * (enlarged ? 2 : 1)};
        }
    }
    if (!line.isEmpty()) endLine();
    // The paper only feeds past the last printed line: a page with nothing on it
    // at the end is not a page of the print.
    const auto blank = [](const Page& p) {
        for (const Line& l : p)
            for (const Glyph& g : l)
                if (!g.ch.isSpace()) return false;
        return true;
    };
    while (pages.size() > 1 && blank(pages.last())) pages.removeLast();
    return pages;
}

QString plain(const Line& line) {
    QString s;
    for (const Glyph& g : line) s += g.ch;
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

// A box piece as lines through the middle of its cell, so that pieces join.
void drawBoxPiece(QPainter& p, const BoxPiece& b, const QRectF& cell) {
    const QPointF mid = cell.center();
    if (b.left) p.drawLine(QPointF(cell.left(), mid.y()), mid);
    if (b.right) p.drawLine(mid, QPointF(cell.right(), mid.y()));
    if (b.up) p.drawLine(QPointF(mid.x(), cell.top()), mid);
    if (b.down) p.drawLine(mid, QPointF(mid.x(), cell.bottom()));
}

}  // namespace

QList<QStringList> textPageLines(const QByteArray& printFile, int linesPerPage, const QString& codePage) {
    QList<QStringList> out;
    for (const Page& page : decode(printFile, linesPerPage, codePage)) {
        QStringList lines;
        for (const Line& l : page) lines << plain(l);
        out << lines;
    }
    return out;
}

Pages textPages(const QByteArray& printFile, const TextPaper& paper) {
    const QList<Page> pages = decode(printFile, paper.linesPerPage, paper.codePage);
    return [pages, paper](QPagedPaintDevice& device) {
        device.setPageSize(QPageSize(QSizeF(paper.widthCm * 10, paper.heightCm * 10), QPageSize::Millimeter));
        device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        QPainter p;
        if (!p.begin(&device)) return false;
        const double column = double(device.width()) / std::max(1, paper.columns);
        const double lineHeight = double(device.height()) / std::max(1, paper.linesPerPage);
        QFont font(QStringLiteral("Courier New"));
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
        // A letter a column wide, no taller than a line; a font too narrow for
        // its column at that height is stretched across (a fixed pitch drawn
        // letter by letter, not spaced apart, so that its words stay words).
        font.setPixelSize(100);
        const double advance100 = std::max(1.0, QFontMetricsF(font, &device).horizontalAdvance(QLatin1Char('M')));
        const int pixels = std::max(1, int(std::min(column * 100 / advance100, lineHeight)));
        font.setPixelSize(pixels);
        const double stretch = column / (advance100 * pixels / 100);
        QPen pen = p.pen();
        pen.setWidthF(std::max(1.0, lineHeight / 20));
        p.setPen(pen);
        for (int n = 0; n < pages.size(); ++n) {
            if (n > 0) device.newPage();
            for (int r = 0; r < pages.at(n).size(); ++r) {
                const Line& line = pages.at(n).at(r);
                const double top = r * lineHeight;
                double x = 0;
                for (qsizetype i = 0; i < line.size();) {
                    const Glyph& g = line.at(i);
                    if (const BoxPiece* b = boxPiece(g.ch)) {
                        drawBoxPiece(p, *b, QRectF(x, top, column * g.width, lineHeight));
                        x += column * g.width;
                        ++i;
                        continue;
                    }
                    // A run of letters of one style, drawn at its own pitch.
                    QString run;
                    qsizetype j = i;
                    for (; j < line.size() && !boxPiece(line.at(j).ch) && line.at(j).bold == g.bold &&
                           line.at(j).width == g.width;
                         ++j)
                        run += line.at(j).ch;
                    if (!run.trimmed().isEmpty()) {
                        QFont f = font;
                        f.setBold(g.bold);
                        p.setFont(f);
                        p.save();
                        p.translate(x, top + QFontMetricsF(f, &device).ascent());
                        p.scale(g.width * stretch, 1);
                        p.drawText(QPointF(0, 0), run);
                        p.restore();
                    }
                    x += column * g.width * double(j - i);
                    i = j;
                }
            }
        }
        return p.end();
    };
}

RawPrint::Outcome printText(const QByteArray& printFile, const QString& queue, const QString& title,
                            const TextPaper& paper, QWidget* parent) {
    if (!queue.trimmed().isEmpty()) return RawPrint::send(printFile, queue);
    show(title, textPages(printFile, paper), parent);
    return {true, QString()};
}

}  // namespace PrintPreview
