#pragma once

#include "company/CompanyTemplate.h"
#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/db/TemplateDatabase.h"
#include "core/hooks/RightsHook.h"
#include "platform/MsgBox.h"
#include "support/BooksCheck.h"
#include "support/HeldButtons.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QList>
#include <QProcess>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <ostream>

// The lines only one side has ("- " only in `actual`, "+ " only in `expected`);
// empty when both hold the same lines.
inline QString lineDiff(const QStringList& actual, const QStringList& expected) {
    QStringList out;
    for (const QString& l : actual)
        if (!expected.contains(l)) out << QStringLiteral("- ") + l;
    for (const QString& l : expected)
        if (!actual.contains(l)) out << QStringLiteral("+ ") + l;
    if (out.isEmpty() && actual != expected) out << QStringLiteral("(same lines, other order or count)");
    return out.join(QLatin1Char('\n'));
}

// Every message box the code under test shows, answered with `answer`.
class MessageLog {
public:
    MessageLog() {
        previous_ = MsgBox::setHandler([this](const MsgBox::Request& r) {
            seen.append(r);
            return answer;
        });
    }
    ~MessageLog() { MsgBox::setHandler(previous_); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    QStringList texts() const {
        QStringList t;
        for (const auto& r : seen) t << r.text;
        return t;
    }
    bool contains(const QString& text) const { return texts().contains(text); }
    void clear() { seen.clear(); }

    QList<MsgBox::Request> seen;
    int answer = MsgBox::Ok;

private:
    MsgBox::Handler previous_;
};

// A database made for one test (a copy of `from`, or made by the case under
// that name), dropped when it goes. A company database still there then is
// held to the books check first (support/BooksCheck.h), as every suite's
// company is: the case fails naming the rows its work left wrong. A case that
// leaves this company broken on purpose names the rules it breaks and why
// (leaveUnchecked), for this database alone.
class ScratchDb {
public:
    ScratchDb(Connection& admin, const QString& name, const QString& from = TemplateDatabase::name())
        : admin_(admin), name_(name) {
        TemplateDatabase::dropDatabase(admin_, name_);
        if (!from.isEmpty()) TemplateDatabase::copyDatabase(admin_, from, name_);
        conn_ = std::make_unique<Connection>();
        if (!from.isEmpty()) conn_->open(TestServer::connectionString(name_));
    }
    ~ScratchDb() {
        conn_.reset();
        checkBooks();
        try {
            TemplateDatabase::dropDatabase(admin_, name_);
        } catch (...) {
        }
    }
    ScratchDb(const ScratchDb&) = delete;
    ScratchDb& operator=(const ScratchDb&) = delete;

    const QString& name() const { return name_; }
    Connection& conn() { return *conn_; }
    // The rules of the books check this database is not held to, and why: a
    // state the case breaks on purpose (another program's rows, a run killed
    // half-way).
    void leaveUnchecked(const char* why, unsigned rules = BooksCheck::AllRules) {
        if (!why || !*why) ADD_FAILURE() << "rules of the books check left unchecked without saying why";
        unchecked_ |= rules;
    }
    void setVersion(const QString& v) {
        conn_->execute(QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamName = 'version'"), {v});
    }
    QString version() {
        return conn_->scalar(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = 'version'")).toString();
    }

private:
    // A company database (one holding the ledger lines) that is still there.
    void checkBooks() {
        if ((unchecked_ & BooksCheck::AllRules) == BooksCheck::AllRules) return;
        try {
            if (!TemplateDatabase::databaseExists(admin_, name_) ||
                admin_.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE LOWER(TABLE_SCHEMA) = "
                                             "LOWER(?) AND LOWER(TABLE_NAME) = 'generalledger'"),
                              {name_})
                        .toInt() == 0)
                return;
            Connection books;
            books.open(TestServer::connectionString(name_));
            const QStringList broken = BooksCheck::violations(books, unchecked_);
            if (!broken.isEmpty())
                ADD_FAILURE() << "The books of " << name_.toStdString() << " disagree with themselves before it is "
                              << "dropped:\n" << broken.join(QLatin1Char('\n')).toStdString();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "checking the books of " << name_.toStdString() << ": " << e.what();
        }
    }

    Connection& admin_;
    QString name_;
    std::unique_ptr<Connection> conn_;
    unsigned unchecked_ = 0;
};

// A name for a scratch database that no other test program uses.
inline QString scratchName(const char* stem) {
    return QStringLiteral("t_h_%1_%2").arg(QLatin1String(stem)).arg(QCoreApplication::applicationPid());
}

// A company database per suite, with the program's server set to the test
// server. The suite's database stands in for the template, so that no test
// changes the template that other test programs copy.
class CompanyTest : public CompanyDbTest {
protected:
    void SetUp() override {
        gServerName = TestServer::server();
        gConn.close();
        gCompanyDb.clear();
        setCompanyTemplateName(dbName());
    }
    void TearDown() override {
        gConn.close();
        gCompanyDb.clear();
        setCompanyTemplateName(QString());
    }
};

// Another desk: its own connection to the test server, holding the server lock
// `lockName` (held() says whether it got it) until it closes.
class OtherDesk {
public:
    explicit OtherDesk(const QString& lockName) : lockName_(lockName) {
        conn.open(TestServer::connectionString());
        // A killed program's lock is freed once the server notices its connection
        // is gone, which can take a moment: wait for it rather than fail at once.
        held_ = conn.scalar(QStringLiteral("SELECT GET_LOCK(?, 10)"), {lockName}).toInt() == 1;
    }
    // The desk lets go of its lock before it leaves: a closed connection's locks
    // are freed only once the server has noticed, which a test must not race.
    ~OtherDesk() {
        if (held_) {
            try {
                conn.scalar(QStringLiteral("SELECT RELEASE_LOCK(?)"), {lockName_});
            } catch (...) {
            }
        }
    }
    OtherDesk(const OtherDesk&) = delete;
    OtherDesk& operator=(const OtherDesk&) = delete;
    bool held() const { return held_; }
    Connection conn;

private:
    QString lockName_;
    bool held_ = false;
};

// One run of the crash-test program (tests/company/crash_child) on the test
// server, killed at `crashAt` ("<step>:<n>", see CrashPoint; empty: not killed).
struct ChildRun {
    bool killed = false;  // died by a signal (a crash point kills with SIGKILL)
    int exitCode = -1;
    QString output;
};
inline ChildRun runCrashChild(const QString& crashAt, const QStringList& args) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("CORVENA_CRASH_AT"));
    if (!crashAt.isEmpty()) env.insert(QStringLiteral("CORVENA_CRASH_AT"), crashAt);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral(CORVENA_CRASH_CHILD), QStringList{TestServer::server()} + args);
    ChildRun run;
    if (!child.waitForFinished(300000)) {
        child.kill();
        child.waitForFinished();
        run.output = QStringLiteral("the crash-test program did not end");
        return run;
    }
    run.killed = child.exitStatus() == QProcess::CrashExit;
    run.exitCode = child.exitCode();
    run.output = QString::fromLocal8Bit(child.readAll());
    return run;
}
