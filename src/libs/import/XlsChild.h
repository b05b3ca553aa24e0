#pragma once

#include "libs/import/ImportSheet.h"
#include "libs/import/XlsStream.h"

#include <QElapsedTimer>
#include <QProcess>

// The first worksheet of an .xls workbook, read by the reader program
// (corvena-xls-reader, beside the program's executable) in a process of its
// own: a fault of FreeXL on a damaged or hostile file ends that process, not
// the program. Its rows come as the program reads them, so progress is told
// and the caller may stop the reading (the process is killed then, and
// whenever the reading ends early). A reading that fails in any way (the
// process crashes, passes its memory or time bound, or writes a stream that
// breaks its form) is refused with ImportError naming the file, as a workbook
// FreeXL cannot read is.
//
// `XlsChild` reads it through `QProcess` as it comes (`XlsStream` checks each item's form, a row at a
// time, bounding a row's bytes), telling the progress and killing the reader on a cancel or an early end;
// a reader that crashes, passes a bound, stays silent for two minutes or writes a stream that breaks its
// form is refused with the `ImportError` of an unreadable workbook, so a fault of FreeXL never reaches the
// program, and the scan refuses before anything is written.
class XlsChild {
public:
    // Starts the reading of the workbook (the reader program given, or the
    // one beside the executable); the sheet's statement is awaited.
    XlsChild(const QString& path, SheetProgress progress, const QString& program = defaultProgram());
    ~XlsChild();
    XlsChild(const XlsChild&) = delete;
    XlsChild& operator=(const XlsChild&) = delete;

    const QString& name() const { return stream_.sheetName(); }
    // The rows and columns the workbook states its first worksheet holds.
    unsigned int rows() const { return stream_.rows(); }
    unsigned short columns() const { return stream_.columns(); }

    // The next row that holds anything (the header row, row 0, as it stands):
    // its number from 0, its cells as wide as the sheet's columns and the
    // characters of its texts. False at the sheet's end.
    bool next(int& row, QVariantList& values, qint64& characters);

    // The reader program beside the executable.
    static QString defaultProgram();
    // Why FreeXL could not open a workbook, in words, by its (negative) code.
    static QString openFailureText(int code);
    // The longest the program waits for a word from the reader before it
    // gives the reading up (the reader bounds its processor time itself).
    static constexpr int kSilenceMs = 120000;

private:
    XlsStream::Item pull();
    [[noreturn]] void refuse(const QString& why);
    [[noreturn]] void ended();
    void stop();

    QString path_;
    SheetProgress progress_;
    QProcess process_;
    XlsStream stream_;
    QElapsedTimer silence_;
    qint64 told_ = 0;
    bool finished_ = false; // the process ended, and all it wrote is read
};
