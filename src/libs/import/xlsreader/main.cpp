// corvena-xls-reader WORKBOOK: reads the first worksheet of an Excel 97-2003
// workbook with FreeXL and writes its cells to standard output as XlsWire
// says. The import runs it in a process of its own (libs/import/XlsChild), so
// that a fault of FreeXL on a damaged or hostile file ends this process
// alone; the reading is bounded in memory and processor time (XlsWire).

#include "XlsDates.h"
#include "XlsLongTexts.h"
#include "XlsPrecheck.h"
#include "XlsWire.h"

#include <freexl.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define XLS_READER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define XLS_READER_ASAN 1
#endif
#endif

#ifdef XLS_READER_ASAN
#include <atomic>
#include <cstddef>

// The allocator's interface of the sanitizers' runtime (gcc ships no header of it).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                               void (*free_hook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
std::size_t __sanitizer_get_current_allocated_bytes();
}
#endif

namespace {

// The program's own end: no destructors, no leak check of a sanitizer build
// (FreeXL's handle of a refused file may be left as it stands).
[[noreturn]] void leave(int code) {
    _exit(code);
}

#ifdef XLS_READER_ASAN
// Under AddressSanitizer the address space holds the shadow: the heap in use
// is counted instead, as the allocator counts it.
std::atomic<std::int64_t> heap{0};

void onMalloc(const volatile void*, std::size_t size) {
    if (heap.fetch_add(std::int64_t(size), std::memory_order_relaxed) + std::int64_t(size) > XlsWire::kMemoryBytes)
        leave(XlsWire::kExitMemory);
}
void onFree(const volatile void* p) {
    heap.fetch_sub(std::int64_t(__sanitizer_get_allocated_size(p)), std::memory_order_relaxed);
}
#endif

void onCpuLimit(int) {
    leave(XlsWire::kExitTime);
}

void bound() {
#ifdef XLS_READER_ASAN
    heap = std::int64_t(__sanitizer_get_current_allocated_bytes());
    __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
#else
    const rlimit memory{rlim_t(XlsWire::kMemoryBytes), rlim_t(XlsWire::kMemoryBytes)};
    setrlimit(RLIMIT_AS, &memory);
#endif
    // The soft bound sends SIGXCPU, the hard one a second later kills.
    const rlimit cpu{rlim_t(XlsWire::kCpuSeconds), rlim_t(XlsWire::kCpuSeconds + 1)};
    setrlimit(RLIMIT_CPU, &cpu);
    std::signal(SIGXCPU, onCpuLimit);
    const rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
}

// The stream, written in whole records: what is written ends at a record's end.
class Out {
public:
    void byte(std::uint8_t b) { buffer_.push_back(char(b)); }
    void u16(std::uint16_t v) {
        byte(std::uint8_t(v));
        byte(std::uint8_t(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(std::uint16_t(v));
        u16(std::uint16_t(v >> 16));
    }
    void number(double d) {
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        u32(std::uint32_t(bits));
        u32(std::uint32_t(bits >> 32));
    }
    void text(const char* t) {
        const std::size_t n = t ? std::strlen(t) : 0;
        u32(std::uint32_t(n));
        buffer_.append(t ? t : "", n);
    }
    // A record is done: written out once enough has gathered, or now.
    void done(bool now = false) {
        if (now || buffer_.size() >= 16384) flush();
    }
    void failure(XlsWire::Failure what, std::uint32_t a = 0, std::uint32_t b = 0) {
        byte(XlsWire::kFailure);
        byte(what);
        u32(a);
        u32(b);
        done(true);
    }

private:
    void flush() {
        const char* p = buffer_.data();
        std::size_t left = buffer_.size();
        while (left > 0) {
            const ssize_t n = write(STDOUT_FILENO, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) leave(1); // the program stopped reading
            p += n;
            left -= std::size_t(n);
        }
        buffer_.clear();
    }
    std::string buffer_;
};

// A number of a cell the workbook shows as a date or time (the copy FreeXL
// read holds it as the number), as a day, a day and time or a time of day;
// one that stands for none as the number.
void number(Out& out, double d, XlsDates::Kind kind, bool system1904) {
    std::uint32_t day = 0, seconds = 0;
    if (kind == XlsDates::kNumber || !XlsDates::asDay(d, system1904, kind, day, seconds)) {
        out.byte(XlsWire::kNumber);
        out.number(d);
        return;
    }
    switch (kind) {
    case XlsDates::kDate:
        out.byte(XlsWire::kDay);
        out.u32(day);
        return;
    case XlsDates::kDateTime:
        out.byte(XlsWire::kDayTime);
        out.u32(day);
        out.u32(seconds);
        return;
    default:
        out.byte(XlsWire::kTimeOfDay);
        out.u32(seconds);
        return;
    }
}

void cell(Out& out, const FreeXL_CellValue& v, XlsDates::Kind kind, bool system1904) {
    switch (v.type) {
    case FREEXL_CELL_INT:
        number(out, double(v.value.int_value), kind, system1904);
        return;
    case FREEXL_CELL_DOUBLE:
        number(out, v.value.double_value, kind, system1904);
        return;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        out.byte(XlsWire::kText);
        break;
    case FREEXL_CELL_DATE:
        out.byte(XlsWire::kDate);
        break;
    case FREEXL_CELL_DATETIME:
        out.byte(XlsWire::kDateTime);
        break;
    case FREEXL_CELL_TIME:
        out.byte(XlsWire::kTime);
        break;
    default:
        out.byte(XlsWire::kEmpty);
        return;
    }
    out.text(v.value.text_value);
}

bool holdsAnything(const FreeXL_CellValue& v) {
    switch (v.type) {
    case FREEXL_CELL_INT:
    case FREEXL_CELL_DOUBLE:
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return true;
    default:
        return false;
    }
}

// A temporary file for a copy FreeXL reads (XlsDates, XlsLongTexts), its
// name removed as soon as it is made: it is written and read through its
// descriptor's path (/proc/self/fd), and nothing of it outlives the program
// however it ends (FreeXL's fault on a hostile file among the ways). No path
// when none can be made (the workbook is read as it stands then).
class Scratch {
public:
    Scratch() {
        const char* folder = std::getenv("TMPDIR");
        std::string name = std::string(folder && *folder ? folder : "/tmp") + "/corvena-xls-XXXXXX";
        fd_ = mkstemp(name.data());
        if (fd_ < 0) return;
        unlink(name.c_str());
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~Scratch() { end(); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const char* path() const { return path_.empty() ? nullptr : path_.c_str(); }
    // Done with: its room is given back once FreeXL, too, has let it go.
    void end() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
        path_.clear();
    }

private:
    int fd_ = -1;
    std::string path_;
};

// The copy of a workbook whose texts XlsLongTexts laid out again, opened;
// none when there is no such copy.
const void* openRelaid(const char* path) {
    Scratch copy;
    const void* xls = nullptr;
    if (!copy.path() || !XlsLongTexts::relaidCopy(path, copy.path()) || freexl_open(copy.path(), &xls) != FREEXL_OK)
        xls = nullptr;
    return xls;
}

int read(const char* path) {
    Out out;
    for (const char c : XlsWire::kMagic) out.byte(std::uint8_t(c));
    if (!XlsPrecheck::compoundFileSound(path)) {
        out.failure(XlsWire::kDamaged);
        return 0;
    }
    // FreeXL reads a copy with no number formatted when the workbook shows
    // any as a date: the reader turns them into days itself (XlsDates).
    XlsDates::Workbook dates;
    Scratch plain;
    bool ours = plain.path() && dates.plainCopy(path, plain.path());
    const void* xls = nullptr;
    int rc = ours ? freexl_open(plain.path(), &xls) : FREEXL_OK;
    if (rc == FREEXL_INSUFFICIENT_MEMORY) leave(XlsWire::kExitMemory);
    if (ours && rc != FREEXL_OK) {
        // The workbook as it stands, and what FreeXL says of it.
        if (xls) freexl_close(xls);
        xls = nullptr;
        ours = false;
    }
    const std::string source = ours ? plain.path() : path;
    if (!ours) rc = freexl_open(path, &xls);
    if (rc == FREEXL_INSUFFICIENT_MEMORY) leave(XlsWire::kExitMemory);
    if (rc != FREEXL_OK) {
        out.failure(XlsWire::kNotOpened, std::uint32_t(rc));
        return 0;
    }
    unsigned int sheets = 0;
    if (freexl_get_info(xls, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0) {
        // FreeXL loses the worksheets of a workbook whose text spans more
        // than two records: a copy with its texts laid out again is read instead.
        freexl_close(xls);
        xls = openRelaid(source.c_str());
        if (!xls || freexl_get_info(xls, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0) {
            out.failure(XlsWire::kNoWorksheet);
            return 0;
        }
    }
    // FreeXL holds what it read.
    plain.end();
    const char* name = nullptr;
    if (freexl_get_worksheet_name(xls, 0, &name) != FREEXL_OK) name = nullptr;
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(xls, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(xls, &rows, &columns) != FREEXL_OK) {
        out.failure(XlsWire::kNoSheet);
        return 0;
    }
    out.byte(XlsWire::kSheet);
    out.u32(rows);
    out.u16(columns);
    out.text(name);
    out.done(true);
    // No columns: no cells, however many rows the sheet claims.
    if (columns == 0) rows = 0;
    const XlsDates::CellKinds kinds = ours ? dates.cellKinds(path, rows, columns) : XlsDates::CellKinds();
    const bool system1904 = dates.system1904();
    std::string row;
    for (unsigned int r = 0; r < rows; ++r) {
        bool any = false;
        FreeXL_CellValue v;
        // A first pass tells whether the row holds anything; FreeXL's cells
        // are in memory, so the second costs little.
        for (unsigned short c = 0; c < columns && !any; ++c) {
            if (freexl_get_cell_value(xls, r, c, &v) != FREEXL_OK) {
                out.failure(XlsWire::kNoCell, r, c);
                return 0;
            }
            any = holdsAnything(v);
        }
        // The header row counts as it stands, empty or not.
        if (!any && r > 0) continue;
        out.byte(XlsWire::kRow);
        out.u32(r);
        for (unsigned short c = 0; c < columns; ++c) {
            if (freexl_get_cell_value(xls, r, c, &v) != FREEXL_OK) {
                out.failure(XlsWire::kNoCell, r, c);
                return 0;
            }
            cell(out, v, kinds.at(r, c), system1904);
        }
        out.done();
    }
    freexl_close(xls);
    out.byte(XlsWire::kEnd);
    out.done(true);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: corvena-xls-reader WORKBOOK.xls\n", stderr);
        leave(XlsWire::kExitUsage);
    }
    bound();
    // A closed pipe ends the reading at once (the program no longer wants it).
    std::signal(SIGPIPE, SIG_DFL);
    try {
        leave(read(argv[1]));
    } catch (const std::bad_alloc&) {
        leave(XlsWire::kExitMemory);
    }
}
