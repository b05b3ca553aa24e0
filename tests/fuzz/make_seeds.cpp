// Writes the seeds that the program's own writers make into the corpus folders
// (make-seeds.sh runs it): a product sheet by the workbook writer, an invoice
// layout, a label format and a backup archive of a small dump.
#include "core/files/XlsxBook.h"
#include "libs/backup/BackupArchive.h"
#include "printing/LabelFormat.h"
#include "printing/LayoutFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_seeds CORPUS_DIR DUMP_FILE\n");
        return 2;
    }
    const QDir corpus(QString::fromLocal8Bit(argv[1]));

    // A product sheet: a header row, texts, amounts, a date and a blank cell.
    Xlsx::Book book;
    book.save(corpus.filePath(QStringLiteral("xlsx/xlsxbook-products.xlsx")), [](Xlsx::Row& row) {
        switch (row.number()) {
        case 0:
            row.boldText(0, "PName");
            row.text(1, "GroupName");
            row.text(2, "MRP");
            row.text(3, "Expiry");
            return true;
        case 1:
            row.text(0, "Paracetamol 500 \"Strip\"");
            row.text(1, "Tablets & Caps");
            row.numeric(2, "99.00", "#,##0.00");
            row.numeric(3, "45657", "dd/mmm/yyyy");
            return true;
        case 2:
            row.text(0, "Cough syrup _x000D_ 100ml");
            row.numeric(2, "12.3456", "0.0000");
            return true;
        default:
            return false;
        }
    });

    // An invoice layout with a label and a line in bands, and a logo.
    layout::Layout l;
    l.heights = {1440, 300, 1200, 0, 600, 0};
    l.lineLimits = {7, 20, 6, 0, 3, 0};
    l.bands[layout::Header].labels << layout::Label{true, QStringLiteral("TAX INVOICE"), 4000, 120, 14,
                                                    QStringLiteral("DejaVu Sans"), true, false, QString()};
    l.bands[layout::Detail].labels << layout::Label{true, QString(), 100, 0, 9, QStringLiteral("DejaVu Sans"),
                                                    false, true, QStringLiteral("Amount")};
    l.bands[layout::Footer].lines << layout::Line{true, 100, 50, 9000, 1};
    l.logo = layout::Logo{true, 100, 100, QStringLiteral("logo.bmp")};
    put(corpus.filePath(QStringLiteral("layout/invoice.lay")), *layout::writeLayout(l));
    layout::Layout text;
    text.printMode = layout::kCondensedMode;
    text.detailMode = layout::kCondensedMode;
    text.kind = QStringLiteral("Invoice+Ad+Pay");
    put(corpus.filePath(QStringLiteral("layout/text-mode.lay")), *layout::writeLayout(text));

    // A label format of three items, a bar code among them.
    LabelFormat::Format f;
    f.printer = QStringLiteral("Zebra");
    f.items << LabelFormat::Item{LabelFormat::kProductBarcode, 100, 200, 8}
            << LabelFormat::Item{QStringLiteral("_#pName"), 100, 900, 9}
            << LabelFormat::Item{QStringLiteral("MRP Rs."), 1200, 900, 7};
    put(corpus.filePath(QStringLiteral("label_format/three-items.bdf")), *LabelFormat::encode(f));

    // The dump packed as the backup packs it.
    BackupArchive::write(QString::fromLocal8Bit(argv[2]), corpus.filePath(QStringLiteral("backup_archive/backup.tqh")));
    return 0;
}
