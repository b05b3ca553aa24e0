#pragma once

#include "core/db/Connection.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "printing/LabelFormat.h"
#include "printing/LabelPrint.h"
#include "printing/LayoutSlots.h"

#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <optional>

// The one installed label printer "LabelJet", a graphics printer that writes
// each print to the PDF file `pdf`.
inline LabelPrint::Printer pdfLabelPrinter(const QString& pdf) {
    LabelPrint::Printer p;
    p.names = [] { return QStringList{QStringLiteral("LabelJet")}; };
    p.installed = [](const QString& n) { return n == QLatin1String("LabelJet"); };
    p.textOnly = [](const QString&) { return false; };
    p.open = [pdf](const QString&, QString*) { return std::make_unique<QPdfWriter>(pdf); };
    return p;
}

// Labels a voucher window prints through the real label designer, read back
// from a PDF file: the printer "LabelJet" writes the file; a sheet of one label
// across and ten down, each label one line of its serial number, product code
// and batch, is registered for the given label slot (the caller's). Header
// only: for the test programs of the areas that print labels. On leaving, the
// printer, the slot and the designer's registration are put back.
class LabelSheetPdf {
public:
    explicit LabelSheetPdf(int slot) : slot_(slot) {
        registered_ = WindowRegistry::isRegistered(kDesigner);
        stored_ = LayoutSlots::storedFormat(gConn, slot);
        pdf_ = dir_.filePath(QStringLiteral("labels.pdf"));
        previous_ = LabelPrint::setPrinter(pdfLabelPrinter(pdf_));
        LabelFormat::Format f;
        f.printer = QStringLiteral("LabelJet");
        f.across = 1;
        f.down = 10;
        f.width = 4;
        f.height = 0.4f;
        f.leftMargin = f.topMargin = f.horizontalGap = f.verticalGap = 0.1f;
        f.items = {{QStringLiteral("_#Sl.No"), 100, 100, 10},
                   {QStringLiteral("_#P.Code"), 1000, 100, 10},
                   {QStringLiteral("_#Batch"), 2500, 100, 10}};
        const QString path = dir_.filePath(QStringLiteral("labels.bdf"));
        EXPECT_TRUE(LabelFormat::writeFile(path, f).ok());
        EXPECT_TRUE(LayoutSlots::registerFormat(gConn, slot, path).ok());
    }
    ~LabelSheetPdf() {
        LabelPrint::setPrinter(previous_);
        gConn.execute(QStringLiteral("UPDATE layout SET filedest = ? WHERE slno = ?"),
                      {stored_ ? QVariant(*stored_) : QVariant(), slot_});
        if (!registered_) {
            delete WindowRegistry::existingWindow(kDesigner);
            WindowRegistry::unregisterWindow(kDesigner);
        }
    }
    LabelSheetPdf(const LabelSheetPdf&) = delete;
    LabelSheetPdf& operator=(const LabelSheetPdf&) = delete;

    // The labels printed so far, each "serial code batch", in print order;
    // the file is read once and removed, so the next print starts a new list.
    QStringList take() {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf_, QStringLiteral("-")});
        p.waitForFinished(30000);
        QFile::remove(pdf_);
        QStringList labels;
        static const QRegularExpression space(QStringLiteral("\\s+"));
        for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            const QString words = line.trimmed().replace(space, QStringLiteral(" "));
            if (!words.isEmpty()) labels << words;
        }
        return labels;
    }

private:
    inline static const QString kDesigner = QStringLiteral("frmBarcodeDesigner");
    int slot_;
    bool registered_ = false;
    std::optional<QString> stored_;
    QTemporaryDir dir_;
    QString pdf_;
    LabelPrint::Printer previous_;
};
