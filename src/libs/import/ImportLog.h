#pragma once

#include <QFile>
#include <QString>
#include <QTextStream>

// The log of one import run: a text file made anew at each run, lines ended
// by CR LF, each of three fields starting at columns 1, 16 and 31. A field
// whose column the line has passed already starts that column of a new line,
// so a name of 16 or more characters puts its status and reason on the next
// line, and a name of exactly 15 runs straight into its status.
class ImportLog {
public:
    // The reason of a success line.
    static inline const QString kSuccessReason = QStringLiteral("--------------");

    // Creates the file, replacing an older one; false when it cannot be made.
    bool open(const QString& path);
    bool isOpen() const { return file_.isOpen(); }
    QString path() const { return file_.fileName(); }
    void close();

    // The header lines: the title field, "ImportStaus", "Reason", then the underline.
    void writeHeader(const QString& title);
    void line(const QString& name, const QString& status, const QString& reason);
    void success(const QString& name) { line(name, QStringLiteral("success"), kSuccessReason); }
    void failed(const QString& name, const QString& reason) { line(name, QStringLiteral("failed"), reason); }

    // The three fields laid out on their columns, with the line ends.
    static QString layout(const QString& name, const QString& status, const QString& reason);
    // Lines laid out already (layout), in order.
    void write(const QStringList& laid);

private:
    QFile file_;
    QTextStream out_;
};
