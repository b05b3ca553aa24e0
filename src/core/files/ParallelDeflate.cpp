#include "core/files/ParallelDeflate.h"

#include <QThread>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <utility>

namespace {

constexpr qsizetype kWindow = 32 * 1024;  // what deflate looks back on

std::runtime_error packingFailure() { return std::runtime_error("the data cannot be packed."); }

// Unpacks one packed stretch, primed with the same text, and compares it with
// the stretch's data.
void checkStretch(const QByteArray& packed, const QByteArray& data, const QByteArray& before, bool last) {
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw packingFailure();
    struct End {
        z_stream* z;
        ~End() { inflateEnd(z); }
    } end{&z};
    if (!before.isEmpty() &&
        inflateSetDictionary(&z, reinterpret_cast<const Bytef*>(before.constData()), uInt(before.size())) != Z_OK)
        throw packingFailure();
    // One byte more than the data: a stretch that gives more shows it.
    QByteArray out(data.size() + 1, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    z.avail_in = uInt(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int rc = inflate(&z, Z_SYNC_FLUSH);
    const bool ended = last ? rc == Z_STREAM_END : (rc == Z_OK || rc == Z_BUF_ERROR) && z.avail_in == 0;
    if (!ended || qsizetype(z.total_out) != data.size() ||
        std::memcmp(out.constData(), data.constData(), size_t(data.size())) != 0)
        throw std::runtime_error("the packed data does not give the data back.");
}

}  // namespace

struct ParallelDeflate::Packed {
    QByteArray data;
    uLong crc = 0;
    qsizetype size = 0;

    static Packed of(const QByteArray& text, const QByteArray& before, int level, bool last, bool verify) {
        z_stream z{};
        if (deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw packingFailure();
        struct End {
            z_stream* z;
            ~End() { deflateEnd(z); }
        } end{&z};
        if (!before.isEmpty() &&
            deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(before.constData()), uInt(before.size())) != Z_OK)
            throw packingFailure();
        Packed p;
        p.size = text.size();
        p.crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(text.constData()), uInt(text.size()));
        p.data.resize(qsizetype(deflateBound(&z, uLong(text.size()))) + 64);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
        z.avail_in = uInt(text.size());
        for (;;) {
            z.next_out = reinterpret_cast<Bytef*>(p.data.data()) + z.total_out;
            z.avail_out = uInt(p.data.size() - qsizetype(z.total_out));
            const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
            if (rc == Z_STREAM_ERROR) throw packingFailure();
            if (last ? rc == Z_STREAM_END : z.avail_in == 0 && z.avail_out > 0) break;
            p.data.resize(p.data.size() * 2);
        }
        p.data.resize(qsizetype(z.total_out));
        if (verify) checkStretch(p.data, text, before, last);
        return p;
    }
};

ParallelDeflate::ParallelDeflate(int level, std::function<void(const QByteArray& packed)> sink, bool verify)
    : level_(std::clamp(level, 1, 9)),
      sink_(std::move(sink)),
      verify_(verify),
      threads_(size_t(std::clamp(QThread::idealThreadCount() - 1, 1, 4))),
      crc_(quint32(crc32(0L, Z_NULL, 0))) {}

// The futures wait for their stretches as they are dropped.
ParallelDeflate::~ParallelDeflate() = default;

void ParallelDeflate::add(QByteArray&& data) { pack(std::move(data), false); }

void ParallelDeflate::finish(QByteArray&& data) {
    pack(std::move(data), true);
    while (!underWay_.empty()) collect();
}

void ParallelDeflate::pack(QByteArray&& data, bool last) {
    if (underWay_.size() >= threads_) collect();
    QByteArray window = data.right(kWindow);
    underWay_.push_back(
        std::async(std::launch::async, &Packed::of, std::move(data), std::move(before_), level_, last, verify_));
    before_ = std::move(window);
}

void ParallelDeflate::collect() {
    Packed p = underWay_.front().get();
    underWay_.pop_front();
    sink_(p.data);
    crc_ = quint32(crc32_combine(crc_, p.crc, z_off_t(p.size)));
    size_ += quint64(p.size);
    packedSize_ += quint64(p.data.size());
}

DeflatedSource::DeflatedSource(QIODevice& packed, quint64 size, quint64 packedSize, quint32 crc, int level)
    : packed_(packed), size_(size), packedSize_(packedSize), crc_(crc), level_(level), mtime_(std::time(nullptr)) {
    zip_error_init(&error_);
}

DeflatedSource::~DeflatedSource() { zip_error_fini(&error_); }

zip_source_t* DeflatedSource::source(zip_t* za) { return zip_source_function(za, &DeflatedSource::callback, this); }

zip_int64_t DeflatedSource::callback(void* self, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    return static_cast<DeflatedSource*>(self)->command(data, len, cmd);
}

zip_int64_t DeflatedSource::command(void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        if (!packed_.seek(0)) {
            zip_error_set(&error_, ZIP_ER_SEEK, 0);
            return -1;
        }
        return 0;
    case ZIP_SOURCE_READ: {
        const qint64 n = packed_.read(static_cast<char*>(data), qint64(len));
        if (n < 0) {
            zip_error_set(&error_, ZIP_ER_READ, 0);
            return -1;
        }
        return zip_int64_t(n);
    }
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &error_);
        if (!st) return -1;
        zip_stat_init(st);
        st->size = size_;
        st->comp_size = packedSize_;
        st->comp_method = ZIP_CM_DEFLATE;
        st->crc = crc_;
        st->mtime = mtime_;
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
        auto* attributes = ZIP_SOURCE_GET_ARGS(zip_file_attributes_t, data, len, &error_);
        if (!attributes) return -1;
        // Bits 1 and 2 of the general purpose flags: the deflating's level.
        attributes->valid |= ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
        attributes->general_purpose_bit_mask = 0x0006;
        attributes->general_purpose_bit_flags = level_ >= 8 ? 0x0002 : level_ == 2 ? 0x0004 : level_ == 1 ? 0x0006 : 0;
        return 0;
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&error_, data, len);
    case ZIP_SOURCE_FREE: return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
    default: zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0); return -1;
    }
}
