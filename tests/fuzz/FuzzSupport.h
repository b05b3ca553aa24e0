#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <memory>
#include <cstdint>

// What every fuzz target shares: the program's memory bound on the heap, a
// Qt application object, and the input handed to the reader as a file.
//
// Every reader of a file a user can be handed has a fuzz target in `tests/fuzz` (one per reader, driving
// the entry point the program calls: `ImportSheet::read` for .xlsx and .xls,
// `BackupArchive::extract`/`extractEntry` and the dump's `StatementReader`, `Backup::RestoreDB` in both
// modes, `OlderTextImport::run`, `layout::readLayoutFile`, `LabelFormat::readFile`). They build only in
// the fuzz build (`-DCORVENA_FUZZ=ON`, clang; the core, platform and backup libraries and the reader
// sources of the other areas, instrumented), which the test command configures in
// `$CORVENA_BUILD_DIR-fuzz` and runs as the ctest entries labelled `fuzz` (`tests/fuzz/run-target.sh`).
// `tests/fuzz/FuzzSupport` holds the bound: the heap in use (counted by the sanitizer's allocator hooks,
// without its shadow, red zones and quarantine) may not pass 300 MB, and the resident size only its
// backstop of 2 GB. The targets that read against a company (Restore, Import Data, the older import) copy
// the template into a company of their own and read it through a login that may only select, so each input
// meets the same company and whatever a file would write is refused by the server. A reader's new bound of
// memory is tested in the ordinary build with `tests/support/HeapPeak.h` (the largest block the heap gave
// out meanwhile, in the sanitizer build). The .xls reader is Debian's FreeXL 1.0.6, which the fuzzer still
// finds faults in (a segfault opening a file and reading a record, heap overflows, a claimed sheet
// allocated whole): it runs in the reader program's process (see Excel import), whose
// `XlsPrecheck::compoundFileSound` refuses the compound files whose header or directory FreeXL would take
// past its buffers or allocate by. The xls target (`fuzz_xls.cpp`) takes two kinds of input: a workbook,
// checked by the pre-checks in process and then read as the import reads it, through the reader program
// (built beside the targets); and a reader's stream, read by `XlsStream` whole and in chunks of several
// sizes, which must give the same items. The inputs FreeXL fails on are in `tests/fuzz/found/xls` with the
// rest; `XlsReaderTest` reads each back through the reader program.
class Connection;

namespace fuzz {

// Called once, by the LLVMFuzzerInitialize every target shares (FuzzSupport.cpp,
// built into each target): makes the QCoreApplication and
// starts counting the heap. The heap in use (every block the process asked
// for and has not freed, as the allocator counts it: without the sanitizer's
// shadow, red zones and quarantine) may not pass CORVENA_FUZZ_HEAP_MB
// (default 300, the bound the program keeps); the moment it does, the stack
// is printed and the process aborts, so libFuzzer keeps the input as a crash.
void init(int* argc, char*** argv);

// The input as a file of that name in a private folder, removed with the object.
class InputFile {
public:
    InputFile(const std::uint8_t* data, std::size_t size, const QString& name);
    const QString& path() const { return path_; }
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QString path_;
};

// A company of the fuzzing process's own on the test server
// (CORVENA_TEST_SERVER, as scripts/test.sh and scripts/fuzz.sh set it), copied
// from the template and dropped at exit, opened by a login that may only read
// it: whatever a reader would write is refused by the server, so every input
// meets the same company. Exits naming what is missing when there is no server.
Connection& readOnlyCompany();

inline QByteArray bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

}  // namespace fuzz
