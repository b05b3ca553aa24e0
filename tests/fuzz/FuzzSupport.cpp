#include "FuzzSupport.h"

#include "core/db/Connection.h"
#include "core/db/ConnectionString.h"
#include "core/db/TemplateDatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <sanitizer/allocator_interface.h>
#include <sanitizer/common_interface_defs.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace fuzz {

namespace {

std::atomic<long long> live{0};
long long limit = 0;
std::atomic<bool> reported{false};

void overBound() {
    if (reported.exchange(true)) return;
    char text[160];
    const int n = std::snprintf(text, sizeof text,
                                "==fuzz== the heap in use passed %lld MB (the program's bound): %lld bytes\n",
                                limit >> 20, live.load());
    if (n > 0) (void)!write(2, text, size_t(n));
    __sanitizer_print_stack_trace();
    std::abort();
}

void onMalloc(const volatile void*, size_t size) {
    if (live.fetch_add((long long)size, std::memory_order_relaxed) + (long long)size > limit) overBound();
}

void onFree(const volatile void* p) {
    live.fetch_sub((long long)__sanitizer_get_allocated_size(const_cast<const void*>(p)), std::memory_order_relaxed);
}

}  // namespace

void init(int* argc, char*** argv) {
    static QCoreApplication* app = nullptr;
    if (!app) app = new QCoreApplication(*argc, *argv);
    const char* mb = std::getenv("CORVENA_FUZZ_HEAP_MB");
    limit = (mb && std::atoll(mb) > 0 ? std::atoll(mb) : 300) << 20;
    live = (long long)__sanitizer_get_current_allocated_bytes();
    __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
}

InputFile::InputFile(const std::uint8_t* data, std::size_t size, const QString& name)
    : path_(dir_.filePath(name)) {
    QFile f(path_);
    if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
        std::fprintf(stderr, "cannot write the input to %s\n", qPrintable(path_));
        std::abort();
    }
}

namespace {

QString connectionString(const QString& user, const QString& password, const QString& database) {
    return QStringLiteral("DRIVER=MySQL ODBC 3.51 Driver;UID=%1;password=%2;SERVER=%3;DATABASE=%4")
        .arg(ConnectionSettings::quoteValue(user), ConnectionSettings::quoteValue(password),
             QString::fromLocal8Bit(qgetenv("CORVENA_TEST_SERVER")), database);
}

Connection* owner = nullptr;
QString company;
QString reader;

void dropCompany() {
    try {
        owner->execute(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(reader));
        TemplateDatabase::dropDatabase(*owner, company);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dropping %s: %s\n", qPrintable(company), e.what());
    }
}

// The companies and logins of fuzzing processes of this machine that ended
// without dropping them (a crash, a kill): their process is gone.
void dropLeftOvers() {
    QStringList dead;
    for (Recordset rs = owner->openRecordset(QStringLiteral(
             "SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE 'fz\\_%'"));
         !rs.eof(); rs.moveNext()) {
        const QString name = rs.value(0).toString();
        bool ok = false;
        const qint64 pid = name.section(QLatin1Char('_'), -1).toLongLong(&ok);
        if (ok && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH) dead << name;
    }
    for (const QString& name : std::as_const(dead)) {
        TemplateDatabase::dropDatabase(*owner, name);
        owner->execute(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'")
                           .arg(QStringLiteral("fz_reader_") + name.section(QLatin1Char('_'), -1)));
    }
}

}  // namespace

Connection& readOnlyCompany() {
    static Connection* readOnly = nullptr;
    if (readOnly) return *readOnly;
    if (qEnvironmentVariableIsEmpty("CORVENA_TEST_SERVER")) {
        std::fprintf(stderr, "CORVENA_TEST_SERVER is not set: this target reads against a company on a test server "
                             "(scripts/test.sh and scripts/fuzz.sh start one)\n");
        std::exit(2);
    }
    try {
        owner = new Connection;
        owner->open(connectionString(QString::fromLocal8Bit(qgetenv("CORVENA_TEST_USER")),
                                     QString::fromLocal8Bit(qgetenv("CORVENA_TEST_PASSWORD")), QString()));
        TemplateDatabase::ensureInstalled(*owner);
        dropLeftOvers();
        const QString pid = QString::number(QCoreApplication::applicationPid());
        company = QStringLiteral("fz_") + QCoreApplication::applicationName().toLower().left(30) + QLatin1Char('_') + pid;
        reader = QStringLiteral("fz_reader_") + pid;
        TemplateDatabase::dropDatabase(*owner, company);
        TemplateDatabase::copyDatabase(*owner, TemplateDatabase::name(), company);
        const QString password = QStringLiteral("fz-%1-%2").arg(pid).arg(QDateTime::currentMSecsSinceEpoch());
        owner->execute(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(reader));
        owner->execute(QStringLiteral("CREATE USER '%1'@'localhost' IDENTIFIED BY '%2'").arg(reader, password));
        owner->execute(QStringLiteral("GRANT SELECT ON %1.* TO '%2'@'localhost'")
                           .arg(Connection::quoteDatabaseName(company), reader));
        std::atexit(dropCompany);
        readOnly = new Connection;
        readOnly->open(connectionString(reader, password, company));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot make the fuzzing company: %s\n", e.what());
        std::exit(2);
    }
    return *readOnly;
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::init(argc, argv);
    return 0;
}
