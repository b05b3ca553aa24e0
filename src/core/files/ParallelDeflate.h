#pragma once

#include <QByteArray>
#include <QIODevice>

#include <zip.h>

#include <deque>
#include <functional>
#include <future>

// Deflate on a few threads, for a zip entry: the data comes in stretches, each
// deflated on its own (raw deflate, primed with the 32 KB before it, ending on
// a byte boundary, the last one with the final block), so that the packed
// stretches joined in order make one deflate stream. Stretches of about a
// megabyte (kStretch) keep the threads busy for a few per cent in size.
class ParallelDeflate {
public:
    static constexpr qsizetype kStretch = 1024 * 1024;

    // `sink` gets the packed stretches in order, on the caller's thread; it
    // may throw, and so does a stretch that cannot be packed (std::runtime_error).
    // With `verify` each stretch is also unpacked beside its packing and
    // compared with the data, so that what the sink gets is known to give the
    // data back.
    ParallelDeflate(int level, std::function<void(const QByteArray& packed)> sink, bool verify = false);
    // Waits for the stretches still under way.
    ~ParallelDeflate();
    ParallelDeflate(const ParallelDeflate&) = delete;
    ParallelDeflate& operator=(const ParallelDeflate&) = delete;

    // The next stretch of the data.
    void add(QByteArray&& data);
    // The last stretch (empty for none); waits for every stretch. After it the
    // sizes and the checksum below are the whole data's.
    void finish(QByteArray&& data = QByteArray());

    quint64 size() const { return size_; }
    quint64 packedSize() const { return packedSize_; }
    quint32 crc() const { return crc_; }

private:
    struct Packed;
    void pack(QByteArray&& data, bool last);
    void collect();

    const int level_;
    const std::function<void(const QByteArray&)> sink_;
    const bool verify_;
    const size_t threads_;
    std::deque<std::future<Packed>> underWay_;
    QByteArray before_;
    quint64 size_ = 0;
    quint64 packedSize_ = 0;
    quint32 crc_;
};

// Data already deflated (ParallelDeflate's) as a libzip source for an entry
// left at the default method: libzip copies it into the archive as it stands,
// with the sizes and checksum given here, and the entry's flags name the level
// it was packed at as zip's do (8 and 9 "maximum", 2 "fast", 1 "super fast",
// any other "normal"). `packed` is read from its start; it and this object
// must outlive the archive (libzip may read while it closes).
class DeflatedSource {
public:
    DeflatedSource(QIODevice& packed, quint64 size, quint64 packedSize, quint32 crc, int level);
    ~DeflatedSource();
    DeflatedSource(const DeflatedSource&) = delete;
    DeflatedSource& operator=(const DeflatedSource&) = delete;

    // A new libzip source reading this object (null on failure, see zip_strerror).
    zip_source_t* source(zip_t* za);

private:
    static zip_int64_t callback(void* self, void* data, zip_uint64_t len, zip_source_cmd_t cmd);
    zip_int64_t command(void* data, zip_uint64_t len, zip_source_cmd_t cmd);

    QIODevice& packed_;
    const quint64 size_;
    const quint64 packedSize_;
    const quint32 crc_;
    const int level_;
    time_t mtime_;
    zip_error_t error_;
};
