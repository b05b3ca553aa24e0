#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <memory>
#include <cstdint>

// What every fuzz target shares: the program's memory bound on the heap, a
// Qt application object, and the input handed to the reader as a file.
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
