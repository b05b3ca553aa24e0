#include "libs/backup/BackupArchive.h"

#include "core/db/DbError.h"
#include "core/files/ParallelDeflate.h"
#include "libs/backup/Backup.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

namespace BackupArchive {

namespace {

DbException failure(const QString& text) { return DbException(DbError{0, text, QString()}); }

QString zipText(zip_error_t* e) { return QString::fromLocal8Bit(zip_error_strerror(e)); }

QString zipText(zip_t* za) { return QString::fromLocal8Bit(zip_strerror(za)); }

// A read of an entry fails on the entry, not on its archive.
QString zipText(zip_file_t* f) { return QString::fromLocal8Bit(zip_file_strerror(f)); }

// `shown` names the archive in a message (the target of one being made under a
// temporary name).
zip_t* openArchive(const QString& path, int flags, const QString& shown = {}) {
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), flags, &code);
    if (!za) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        const QString text = zipText(&e);
        zip_error_fini(&e);
        throw failure(QStringLiteral("Cannot open the archive \"%1\": %2").arg(shown.isEmpty() ? path : shown, text));
    }
    return za;
}

struct ArchiveCloser {
    zip_t* za;
    ~ArchiveCloser() {
        if (za) zip_discard(za);
    }
};

struct EntryCloser {
    zip_file_t* f;
    ~EntryCloser() {
        if (f) zip_fclose(f);
    }
};

zip_file_t* openSingleEntry(zip_t* za, const QString& path, zip_stat_t& st) {
    if (zip_get_num_entries(za, 0) != 1)
        throw failure(QStringLiteral("The archive \"%1\" does not hold exactly one backup file.").arg(path));
    zip_stat_init(&st);
    if (zip_stat_index(za, 0, 0, &st) != 0) throw failure(zipText(za));
    zip_file_t* f = zip_fopen_index(za, 0, 0);
    if (!f) throw failure(QStringLiteral("Cannot read the archive \"%1\": %2").arg(path, zipText(za)));
    return f;
}

// Reads the archive back: one entry, of the dump's size and checksum, whose
// stored bytes are the packed data, byte for byte.
// `path` is where it is now, `archivePath` the name it is made for.
void readBack(const QString& path, const QString& archivePath, QIODevice& packed, const ParallelDeflate& packer) {
    ArchiveCloser za{openArchive(path, ZIP_RDONLY | ZIP_CHECKCONS, archivePath)};
    if (zip_get_num_entries(za.za, 0) != 1)
        throw failure(QStringLiteral("The archive \"%1\" does not hold exactly one backup file.").arg(archivePath));
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za.za, 0, 0, &st) != 0) throw failure(zipText(za.za));
    constexpr zip_uint64_t kNeeded = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC;
    if ((st.valid & kNeeded) != kNeeded || st.size != packer.size() || st.comp_size != packer.packedSize() ||
        st.crc != packer.crc())
        throw failure(QStringLiteral("The archive's backup file is not the dump's size and checksum."));
    EntryCloser entry{zip_fopen_index(za.za, 0, ZIP_FL_COMPRESSED)};
    if (!entry.f) throw failure(QStringLiteral("Cannot read the archive \"%1\": %2").arg(archivePath, zipText(za.za)));
    if (!packed.seek(0)) throw failure(packed.errorString());
    QByteArray stored(1 << 20, Qt::Uninitialized);
    quint64 total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(entry.f, stored.data(), zip_uint64_t(stored.size()));
        if (n < 0)
            throw failure(QStringLiteral("Cannot read back the archive \"%1\": %2").arg(archivePath, zipText(entry.f)));
        if (n == 0) break;
        if (packed.read(qint64(n)) != QByteArray::fromRawData(stored.constData(), qsizetype(n)))
            throw failure(QStringLiteral("The archive's backup file differs from the dump."));
        total += zip_uint64_t(n);
    }
    if (total != packer.packedSize()) throw failure(QStringLiteral("The archive's backup file is shorter than the dump."));
}

// Puts the file's bytes on the disk (fsync); a folder's too, which makes a
// rename in it last.
bool syncToDisk(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

QString systemText() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

QString withExtension(const QString& destination) {
    const QString d = destination.trimmed();
    if (d.right(4).toUpper() == QLatin1String(".TQH")) return d;
    return d + QStringLiteral(".tqh");
}

QString entryName(const QString& archivePath) { return QFileInfo(archivePath).fileName() + QStringLiteral(".BAK"); }

void write(const QString& dumpPath, const QString& archivePath, int level, const std::atomic<bool>* stop) {
    const QFileInfo folder(QFileInfo(archivePath).absolutePath());
    if (!folder.isDir())
        throw failure(QStringLiteral("The folder \"%1\" does not exist.").arg(folder.absoluteFilePath()));
    if (!QFileInfo(dumpPath).isFile()) throw failure(QStringLiteral("The dump \"%1\" is missing.").arg(dumpPath));
    // The dump is deflated on a few threads into a file beside it, each
    // stretch unpacked again and compared as it is packed; the archive
    // takes the packed data as it stands.
    QFile dump(dumpPath);
    if (!dump.open(QIODevice::ReadOnly)) throw failure(dump.errorString());
    QTemporaryFile packed(QFileInfo(dumpPath).absolutePath() + QStringLiteral("/packed-XXXXXX"));
    if (!packed.open())
        throw failure(QStringLiteral("Cannot write beside the dump \"%1\": %2").arg(dumpPath, packed.errorString()));
    ParallelDeflate packer(
        level,
        [&](const QByteArray& part) {
            if (packed.write(part) != part.size())
                throw failure(QStringLiteral("Cannot write beside the dump \"%1\": %2")
                                  .arg(dumpPath, packed.errorString()));
        },
        true);
    try {
        const auto next = [&] {
            if (stop && stop->load(std::memory_order_relaxed))
                throw failure(Backup::stoppedText());
            QByteArray part = dump.read(ParallelDeflate::kStretch);
            if (part.isEmpty() && dump.error() != QFileDevice::NoError) throw failure(dump.errorString());
            return part;
        };
        for (QByteArray part = next();;) {
            QByteArray after = next();
            if (after.isEmpty()) {
                packer.finish(std::move(part));
                break;
            }
            packer.add(std::move(part));
            part = std::move(after);
        }
    } catch (const DbException&) {
        throw;
    } catch (const std::runtime_error& e) {
        throw failure(QStringLiteral("Cannot pack the dump \"%1\": %2").arg(dumpPath, QString::fromUtf8(e.what())));
    }
    if (packer.size() != quint64(dump.size()))
        throw failure(QStringLiteral("The dump \"%1\" changed while it was packed.").arg(dumpPath));
    if (!packed.flush()) throw failure(packed.errorString());

    // The archive is made under a name of its own beside the target and
    // takes the target's name only once it is whole, read back and on the
    // disk: a failure on the way leaves what stood at the target as it was.
    QTemporaryFile part(folder.absoluteFilePath() + QLatin1Char('/') + QFileInfo(archivePath).fileName() +
                        QStringLiteral(".part-XXXXXX"));
    if (!part.open())
        throw failure(QStringLiteral("Cannot write the archive \"%1\": %2").arg(archivePath, part.errorString()));
    part.close();
    const QString partPath = part.fileName();
    DeflatedSource source(packed, packer.size(), packer.packedSize(), packer.crc(), level);
    zip_t* za = openArchive(partPath, ZIP_CREATE | ZIP_TRUNCATE, archivePath);
    ArchiveCloser guard{za};
    zip_source_t* src = source.source(za);
    if (!src) throw failure(zipText(za));
    // Left at the default method: libzip takes the deflated data as it is.
    const zip_int64_t idx =
        zip_file_add(za, entryName(archivePath).toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (idx < 0) {
        zip_source_free(src);
        throw failure(zipText(za));
    }
    // The entry is marked the owner's alone too, so that a standard unzip
    // gives back a dump no other user of the machine may read.
    if (zip_file_set_external_attributes(za, zip_uint64_t(idx), 0, ZIP_OPSYS_UNIX, zip_uint32_t(0100600) << 16) != 0)
        throw failure(zipText(za));
    if (zip_close(za) != 0)
        throw failure(QStringLiteral("Cannot write the archive \"%1\": %2").arg(archivePath, zipText(za)));
    guard.za = nullptr;
    QFile::setPermissions(partPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    readBack(partPath, archivePath, packed, packer);
    if (!syncToDisk(partPath))
        throw failure(QStringLiteral("Cannot write the archive \"%1\": %2").arg(archivePath, systemText()));
    // rename replaces the earlier archive in one step.
    if (::rename(QFile::encodeName(partPath).constData(), QFile::encodeName(archivePath).constData()) != 0)
        throw failure(QStringLiteral("Cannot write the archive \"%1\": %2").arg(archivePath, systemText()));
    part.setAutoRemove(false);
    syncToDisk(folder.absoluteFilePath());
}

std::unique_ptr<ExtractedDump> extract(const QString& archivePath, const Limits& limits) {
    return extractEntry(archivePath, QString(), limits);
}

std::unique_ptr<ExtractedDump> extractEntry(const QString& archivePath, const QString& expectedEntry,
                                            const Limits& limits) {
    std::unique_ptr<ExtractedDump> out(new ExtractedDump);
    if (!out->dir_.isValid()) throw failure(QStringLiteral("Cannot make a temporary folder."));
    // The stored name is never used as a path: the dump always lands here.
    out->path_ = out->dir_.filePath(QStringLiteral("restore.sql"));
    ArchiveCloser za{openArchive(archivePath, ZIP_RDONLY | ZIP_CHECKCONS)};
    zip_stat_t st;
    EntryCloser entry{openSingleEntry(za.za, archivePath, st)};
    if (!expectedEntry.isEmpty()) {
        // Only the entry of the expected name, at the top of the archive, is taken.
        const QString stored = (st.valid & ZIP_STAT_NAME) != 0 ? QString::fromUtf8(st.name) : QString();
        if (stored.compare(expectedEntry, Qt::CaseInsensitive) != 0)
            throw failure(QStringLiteral("The archive \"%1\" does not hold the file %2 at its top; it holds \"%3\". "
                                         "Nothing was taken out of it.")
                              .arg(archivePath, expectedEntry, stored));
    }
    const QString entryName = (st.valid & ZIP_STAT_NAME) != 0 ? QString::fromUtf8(st.name) : QString();
    out->shownName_ = QStringLiteral("\"%1\" in the archive \"%2\"").arg(entryName, archivePath);
    // A refusal may come once part of the entry is unpacked into the private
    // folder, which goes with it: nothing of the entry is kept either way.
    const auto tooLarge = [&] {
        return failure(QStringLiteral("The file \"%1\" in the archive \"%2\" is larger than the %3 a backup may hold; "
                                      "nothing of it was kept.")
                           .arg(entryName, archivePath, DumpFormat::sizeText(limits.dumpBytes)));
    };
    // What the entry may unpack to for its packed size (a small one a block at least).
    const qint64 packed = (st.valid & ZIP_STAT_COMP_SIZE) != 0 ? qint64(st.comp_size) : -1;
    const qint64 mostByRatio =
        packed < 0 ? limits.dumpBytes : std::max<qint64>(qint64(1) << 20, packed * std::max<qint64>(1, limits.packRatio));
    const auto tooPacked = [&] {
        return failure(QStringLiteral("The file \"%1\" in the archive \"%2\" unpacks to more than %3 times its packed "
                                      "size, which no backup or export does; nothing of it was kept.")
                           .arg(entryName, archivePath)
                           .arg(limits.packRatio));
    };
    if ((st.valid & ZIP_STAT_SIZE) != 0 && st.size > zip_uint64_t(limits.dumpBytes)) throw tooLarge();
    if ((st.valid & ZIP_STAT_SIZE) != 0 && st.size > zip_uint64_t(mostByRatio)) throw tooPacked();
    QFile file(out->path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw failure(file.errorString());
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray buf(1 << 20, Qt::Uninitialized);
    qint64 total = 0;
    qint64 line = 0;  // bytes since the last line end (CR or LF)
    for (;;) {
        const zip_int64_t n = zip_fread(entry.f, buf.data(), zip_uint64_t(buf.size()));
        // The entry's own error says what failed (a checksum, the packed data).
        if (n < 0)
            throw failure(QStringLiteral("Cannot unpack the file \"%1\" in the archive \"%2\": %3; nothing of it was kept.")
                              .arg(entryName, archivePath, zipText(entry.f)));
        if (n == 0) break;
        // The archive's own word on its size is not trusted: the bytes are counted.
        total += n;
        if (total > limits.dumpBytes) throw tooLarge();
        if (total > mostByRatio) throw tooPacked();
        const char* p = buf.constData();
        const char* const end = p + n;
        while (p < end) {
            const char* stop = p;
            while (stop < end && *stop != '\r' && *stop != '\n') ++stop;
            line += stop - p;
            if (line > limits.lineBytes)
                throw failure(QStringLiteral("The file \"%1\" in the archive \"%2\" holds a line longer than the %3 a "
                                             "line of a backup may hold; nothing of it was kept.")
                                  .arg(entryName, archivePath, DumpFormat::sizeText(limits.lineBytes)));
            if (stop < end) line = 0;
            p = stop < end ? stop + 1 : end;
        }
        if (file.write(buf.constData(), n) != n) throw failure(file.errorString());
    }
    if (!file.flush()) throw failure(file.errorString());
    return out;
}

}  // namespace BackupArchive
