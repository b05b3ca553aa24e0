// The .xlsx target's mutations: most of the time one part of the package is
// taken out, mutated as bytes and the package made again (parts stored), so
// the fuzzer works on the XML the reader parses rather than on deflated bytes
// whose checksums a mutation breaks; otherwise the bytes are mutated as they
// are, for the zip layer.
#include <zip.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(std::uint8_t* data, size_t size, size_t maxSize);

namespace {

struct Part {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

constexpr size_t kMostPartBytes = 1 << 20;

bool unpack(const std::uint8_t* data, size_t size, std::vector<Part>& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
    if (!source) return false;
    zip_t* za = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!za) {
        zip_source_free(source);
        return false;
    }
    bool ok = true;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; ok && i < n && i < 64; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE) || st.size > kMostPartBytes) {
            ok = false;
            break;
        }
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        if (!f) {
            ok = false;
            break;
        }
        Part p{st.name, std::vector<std::uint8_t>(size_t(st.size))};
        ok = zip_fread(f, p.bytes.data(), st.size) == zip_int64_t(st.size);
        zip_fclose(f);
        parts.push_back(std::move(p));
    }
    zip_discard(za);
    return ok && !parts.empty();
}

// The package of the parts, every part stored; empty when it would not fit.
std::vector<std::uint8_t> pack(const std::vector<Part>& parts, size_t maxSize) {
    std::vector<std::uint8_t> out;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) return out;
    zip_t* za = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!za) {
        zip_source_free(buffer);
        return out;
    }
    zip_source_keep(buffer);
    bool ok = true;
    for (const Part& p : parts) {
        zip_source_t* s = zip_source_buffer(za, p.bytes.data(), p.bytes.size(), 0);
        const zip_int64_t index = s ? zip_file_add(za, p.name.c_str(), s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (s) zip_source_free(s);
            ok = false;
            break;
        }
        zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    if (!ok || zip_close(za) != 0) {
        zip_discard(za);  // still open: a failed close leaves it so
        zip_source_free(buffer);
        return out;
    }
    zip_stat_t st;
    if (zip_source_stat(buffer, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && st.size <= maxSize &&
        zip_source_open(buffer) == 0) {
        out.resize(size_t(st.size));
        if (zip_source_read(buffer, out.data(), st.size) != zip_int64_t(st.size)) out.clear();
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return out;
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(std::uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    std::minstd_rand random(seed);
    std::vector<Part> parts;
    if (random() % 8 != 0 && unpack(data, size, parts)) {
        Part& p = parts[random() % parts.size()];
        const size_t used = p.bytes.size();
        const size_t room = std::max(used, std::min(kMostPartBytes, used * 2 + 256));
        p.bytes.resize(room);
        p.bytes.resize(LLVMFuzzerMutate(p.bytes.data(), used, room));
        const std::vector<std::uint8_t> packed = pack(parts, maxSize);
        if (!packed.empty()) {
            std::memcpy(data, packed.data(), packed.size());
            return packed.size();
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}
