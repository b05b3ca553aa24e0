#pragma once

#include "libs/backup/DumpFormat.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// The ".tqh" backup archive: a standard zip archive holding one dump file.
//
// `BackupArchive` packs one dump into a ".tqh" zip (libzip, mode 0600, made under a temporary name in the
// target's folder, read back, synced and only then renamed over the target, so a failed backup leaves the
// earlier archive of the name as it was; deflated on a few threads by `core/files/ParallelDeflate`, each
// stretch unpacked and compared as it is packed, the workbook writer's packer too) and takes it out into a
// private folder under a fixed name, refusing an entry over `kMaxDumpBytes` (8 GB) or unpacking to more
// than `kMaxPackRatio` (100) times its packed size (1 MB at least) before unpacking when the archive says
// its sizes, else as the counted bytes pass them, and a line over the line limit as it unpacks; each
// refusal names the archive and the entry. The automatic backup folder is private (0700,
// `makePrivateFolder`). The full dump runs on connections of its own to the company (opened with the
// program's settings for the dump alone), so nothing on the program's connection meets its snapshot or its
// unread rows: the dump's own and a few readers beside it (`TableReaders`, each on a thread and a
// connection of its own), which take the tables read at once one after another in the file's order while
// the dump's thread writes each table's part in its turn (parts of a few hundred megabytes at most wait
// for it; a table no reader took when its turn comes is read on the dump's connection). They all read one
// moment of the company: while one more connection holds every table against writes (`LOCK TABLES ...
// READ`, waiting a second at most for the saves writing them to end), each starts its snapshot, and the
// hold ends before anything is written; a save on a desk waits for the hold at most that long. Where the
// tables cannot be held, or no reader opens, the dump's connection reads every table alone in its own
// snapshot, giving the same file. The import takes out only the member of that name
// (`BackupArchive::extractEntry` with the expected entry; any other name, or one under a folder, refuses
// the archive) and replays it with `RestoreDB(true)`, narrowed to the export list's tables
// (`Backup::setImportTables`) and merged into the company (`Backup::setMergeIntoCompany`,
// `libs/backup/ExportMerge`): its rows run into temporary staging tables (`xin_<table>`), then in the one
// transaction the export is refused whole, naming what collides, when it was merged before (each merged
// export is recorded in ParamList, type 20, by its database and time stamp), when it is the company's own,
// or when one of its masters meets another of the company's (one code of two names, one name of two
// codes); else the masters the company lacks go in (balance and stock from 0), the company's own stay, the
// documents take codes past the company's (the company's largest added, so an empty company keeps them)
// and, where a voucher of their type and number stands, the numbers after both companies' largest; an
// incoming batch whose bar code a company batch carries takes the next free one after both companies' own
// codes, which the merge's report (`Backup::mergeReport`, shown under "Data Import Completed.") tells;
// every reference following (postings and the bills they settle, payment parts and their receipts, cheques
// and the vouchers that posted them, the documents made from them: the table in `ExportMerge.cpp`);
// postings and payment parts of documents the export does not hold stay out; stock movements add to the
// company's rows, and balances, batch and product stock and OPS move by what came. The company's settings
// and counters are not touched (counters pass over numbers standing above them). Then the look-up lists
// are loaded again.
namespace BackupArchive {

// The archive's own name with ".tqh" appended when it does not end so (in any case).
QString withExtension(const QString& destination);

// The entry name an archive gets: its file name followed by ".BAK".
QString entryName(const QString& archivePath);

// Packs `dumpPath` into a new archive at `archivePath` at the given deflate
// level (1 fastest to 9 smallest; backups take the highest), on a few threads
// (ParallelDeflate, each stretch checked to give the dump back), makes it
// private (0600) and reads it back: one entry, of the dump's size and checksum,
// holding the packed data. The archive is made under a temporary name in the
// target's folder and renamed over the target once it is whole and on the
// disk. Throws DbException with the reason on any failure; the temporary file
// is gone then and whatever stood at `archivePath` is left as it was.
void write(const QString& dumpPath, const QString& archivePath, int level = 9);

// The largest dump an archive may unpack to: eight times the dump of the
// largest company the program is measured with (1 GB of rows, bench/backup).
inline constexpr qint64 kMaxDumpBytes = qint64(8) << 30;

// The most an entry may unpack to for each byte it is packed in. The dumps
// of the program pack five to twenty times; deflate at most about a thousand
// times, which only a file made to fill the disk reaches.
inline constexpr qint64 kMaxPackRatio = 100;

// What an archive may unpack to.
struct Limits {
    qint64 dumpBytes = kMaxDumpBytes;
    qint64 lineBytes = DumpFormat::kMaxLineBytes;
    qint64 packRatio = kMaxPackRatio; // of the unpacked bytes to the packed ones
};

// A dump taken out of an archive into a private temporary folder under a fixed
// name, whatever name the archive stores; the folder goes with the object.
class ExtractedDump {
public:
    const QString& path() const { return path_; }
    // How a message names the dump: its entry in the archive the user chose
    // ("x.BAK" in the archive "/p/x.tqh"), not the private file.
    const QString& shownName() const { return shownName_; }

private:
    friend std::unique_ptr<ExtractedDump> extractEntry(const QString& archivePath, const QString& expectedEntry,
                                                       const Limits& limits);
    ExtractedDump() = default;
    QTemporaryDir dir_;
    QString path_;
    QString shownName_;
};

// Takes the archive's single entry out, a block at a time; throws DbException
// when the archive cannot be read or does not hold exactly one entry, and when
// the entry is larger than the limit or unpacks to more than the pack ratio
// allows for its packed size (each refused before anything is unpacked when
// the archive says its sizes, else as soon as the unpacked bytes pass it:
// the bytes are counted, the archive's word is not trusted), or holds a line
// longer than the line limit (refused once that many bytes came without a
// line end). A refusal names the archive and its entry; nothing is left
// behind after it.
std::unique_ptr<ExtractedDump> extract(const QString& archivePath, const Limits& limits = {});
// The same for an archive whose one entry must be named `expectedEntry` (letter
// case aside), with no folder before it: any other name is refused before
// anything is unpacked.
std::unique_ptr<ExtractedDump> extractEntry(const QString& archivePath, const QString& expectedEntry,
                                            const Limits& limits = {});

}  // namespace BackupArchive
