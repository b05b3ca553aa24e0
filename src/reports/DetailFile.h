#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

// One stored detail row, the seven fields of a detail line:
//   cells|…|…§merge§background§text colour§bold§row alignment§a$b$c
// (field 2 is the background and field 3 the text colour of the row).
struct DetailRecord {
    QStringList cells;
    bool merge = false;
    QString backColor;   // field 2, as written
    QString foreColor;   // field 3, as written
    bool bold = false;
    QString rowAlign;    // field 5
    QString colAligns;   // field 6, "$"-separated

    // Reads a line; missing fields are empty.
    static DetailRecord parse(const QString& line);
};

// The detail file of a report window: a temporary text file with one line per
// stored row, each ending in CR LF, fields separated by "§" (UTF-8).
//
// The file keeps the start of every line, so a page is read by seeking straight
// to its first row, whatever the page number. A row is read back exactly as it
// was written, also when a cell held a lone CR or LF.
class DetailFile {
public:
    DetailFile() = default;
    ~DetailFile();
    DetailFile(const DetailFile&) = delete;
    DetailFile& operator=(const DetailFile&) = delete;

    static constexpr QChar kFieldSep = QChar(0x00A7);  // "§"

    // A new empty file in the temporary folder ("ABCD….TMP"), or in the program
    // folder when the temporary folder cannot be used ("Abc<n>.tmp").
    static QString MakeTempFileName();

    // Starts a new file at `path` (replacing any content) and opens it for writing.
    // Returns false when the file cannot be opened.
    bool create(const QString& path);
    QString fileName() const { return path_; }
    bool isWriting() const { return file_ && file_->isOpen(); }

    // Appends one line: every CR LF pair becomes ", " so a row stays one line.
    // Returns false (and stores nothing) when no file is open for writing or
    // the write fails.
    bool append(const QString& line);
    // The same for a line already in UTF-8.
    bool appendUtf8(const QByteArray& line);
    // Ends writing; the stored rows can be read from then on.
    void closeWriting();

    // Number of stored rows.
    qint64 count() const { return qint64(starts_.size()); }
    // The stored rows first..last (counted from 1; clamped to the rows stored).
    // Throws std::runtime_error when the file cannot be read.
    QStringList readLines(qint64 first, qint64 last) const;

    // Closes the file and deletes it from the disk.
    void remove();

private:
    QString path_;
    bool flush();

    std::unique_ptr<QFile> file_;
    QByteArray pending_;      // written lines not yet handed to the file
    QVector<qint64> starts_;  // byte offset of each stored row
    qint64 end_ = 0;          // byte offset after the last row
};
