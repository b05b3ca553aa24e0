#pragma once

#include "libs/backup/DumpFormat.h"

#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <memory>

// The ".tqh" backup archive: a standard zip archive holding one dump file.
//
// A backup is packed into its archive under a temporary name in the target's
// folder (libzip, mode 0600), read back, synced and only then renamed over
// the target, so a failed backup leaves the earlier archive of the name as it
// was. It is deflated on a few threads by core/files/ParallelDeflate, each
// stretch unpacked and compared as it is packed (the workbook writer's packer
// too). Taking it out goes into a private folder under a fixed name, within
// Limits (checked before unpacking when the archive says its sizes, else as
// the counted bytes pass them); each refusal names the archive and the entry.
// The automatic backup folder is private too (0700, makePrivateFolder). An
// import takes out only the member of the expected name (extractEntry).
// Writing the dump inside is Backup's (Backup.h); merging an import into a
// company, ExportMerge's.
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
// is gone then and whatever stood at `archivePath` is left as it was. A `stop`
// that turns true ends the packing so, at its next stretch of the dump.
void write(const QString& dumpPath, const QString& archivePath, int level = 9,
           const std::atomic<bool>* stop = nullptr);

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
