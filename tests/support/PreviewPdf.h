#pragma once

#include "support/ModalWindows.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <initializer_list>
#include <memory>

// What the print preview showed: whether it opened, its title, the pages it
// laid out, and those pages kept in a PDF file as its Print does on a desk
// without a printer.
struct PreviewPdf {
    bool shown = false;
    QString title;
    int pages = -1;
    QString pdf;

    // The PDF's text as pdftotext reads it (in its layout, one printed line a line).
    QString text() const {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!p.waitForFinished(30000)) return QStringLiteral("(pdftotext did not finish)");
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Those of the texts that the PDF's text (blanks run together) does not hold.
    QStringList missing(std::initializer_list<const char*> printed) const {
        const QString all = text().simplified();
        QStringList out;
        for (const char* t : printed)
            if (!all.contains(QString::fromUtf8(t))) out << QString::fromUtf8(t);
        return out;
    }
};

// The print preview ("dlgPrintPreview") that opens next: noted, its pages drawn
// into `pdf`, then closed. Set it up before the print that opens it.
inline std::shared_ptr<PreviewPdf> nextPreviewIntoPdf(const QString& pdf) {
    auto seen = std::make_shared<PreviewPdf>();
    seen->pdf = pdf;
    whenShown(QStringLiteral("dlgPrintPreview"), [seen](QWidget* w) {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(w);
        if (!dialog) return;
        seen->shown = true;
        seen->title = dialog->windowTitle();
        if (auto* view = dialog->findChild<QPrintPreviewWidget*>()) seen->pages = view->pageCount();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(seen->pdf);
        emit dialog->paintRequested(&printer);
        dialog->reject();
    });
    return seen;
}
