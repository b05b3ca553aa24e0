#pragma once

#include "libs/import/DependProcessers.h"

#include "core/db/Connection.h"
#include "platform/MsgBox.h"
#include "support/TestDatabase.h"
#include "support/XlsWriter.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <mutex>
#include <thread>
#include <memory>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

// Ends the test program, naming what did not end, when it has not ended
// within its bound: an import that would run for ever fails its case in
// place of hanging the suite.
class Watchdog {
public:
    Watchdog(std::chrono::seconds bound, std::string what)
        : what_(std::move(what)), thread_([this, bound] {
              std::unique_lock lock(m_);
              if (!cv_.wait_for(lock, bound, [this] { return done_; })) {
                  std::fprintf(stderr, "%s did not end within %lld seconds\n", what_.c_str(),
                               static_cast<long long>(bound.count()));
                  std::abort();
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(m_);
            done_ = true;
        }
        cv_.notify_one();
        thread_.join();
    }

private:
    std::string what_;
    std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread thread_;
};

// A company database per suite and an import run as the data-exchange window
// runs it: the sheet written as an .xls workbook, the column map built from
// (sheet header, target) pairs, the method called, the boxes it shows noted.
class ImportFixture : public CompanyDbTest {
protected:
    using Method = void (DependProcessers::*)();

    void SetUp() override {
        previous_ = MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.text;
            return int(MsgBox::Ok);
        });
        boxes.clear();
    }
    void TearDown() override { MsgBox::setHandler(previous_); }

    static ColumnMap mapOf(const QList<QPair<QString, QString>>& entries) {
        ColumnMap map{QStringList{}};
        for (const auto& [header, target] : entries)
            map << QStringList{QString(), header, target};
        return map;
    }
    // Every header of the sheet mapped to the target of its own name.
    static ColumnMap sameNames(const QVariantList& header) {
        QList<QPair<QString, QString>> entries;
        for (const QVariant& h : header)
            entries << qMakePair(h.toString(), h.toString());
        return mapOf(entries);
    }

    QString workbook(const QList<QVariantList>& rows) {
        const QString path = dir_.filePath(QStringLiteral("sheet%1.xls").arg(++files_));
        EXPECT_TRUE(XlsWriter::write(path, {{QStringLiteral("Sheet1"), rows}}));
        return path;
    }

    // The next run reads the rows from an .xlsx workbook that python's
    // openpyxl writes, each value of its own kind (a text stays text:
    // "036000291452" keeps its zero).
    void nextSheetByOpenpyxl(const QList<QVariantList>& rows) {
        QJsonArray table;
        for (const QVariantList& r : rows) table << QJsonArray::fromVariantList(r);
        const QString path = dir_.filePath(QStringLiteral("sheet%1.xlsx").arg(++files_));
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sys, json, openpyxl\n"
                                "book = openpyxl.Workbook()\n"
                                "for row in json.loads(sys.argv[2]): book.active.append(row)\n"
                                "book.save(sys.argv[1])\n"),
                 path, QString::fromUtf8(QJsonDocument(table).toJson(QJsonDocument::Compact))});
        ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
        nextBook_ = path;
    }

    // The next run reads the workbook a python script writes: the script is
    // given the path to write it at.
    void nextSheetByScript(const char* script) {
        const QString path = dir_.filePath(QStringLiteral("sheet%1.xlsx").arg(++files_));
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
        ASSERT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
        nextBook_ = path;
    }

    // The next run reads the rows from an .xls workbook that gnumeric's
    // ssconvert writes from them (a long text in the records a spreadsheet
    // writes it in).
    void nextSheetBySsconvert(const QList<QVariantList>& rows) {
        QByteArray csv;
        for (const QVariantList& r : rows) {
            QStringList cells;
            for (const QVariant& v : r)
                cells << QLatin1Char('"') + v.toString().replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                             QLatin1Char('"');
            csv += cells.join(QLatin1Char(',')).toUtf8() + '\n';
        }
        const QString base = dir_.filePath(QStringLiteral("sheet%1").arg(++files_));
        QFile f(base + QStringLiteral(".csv"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(csv);
        f.close();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir_.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("ssconvert"), {QStringLiteral("--export-type=Gnumeric_Excel:excel_biff8"),
                                              base + QStringLiteral(".csv"), base + QStringLiteral(".xls")});
        ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
        nextBook_ = base + QStringLiteral(".xls");
    }

    // Runs the method on the sheet (its first row the header) with the map
    // (every header to itself when none is given).
    DependProcessers& run(Method method, const QList<QVariantList>& rows, ColumnMap map = {}) {
        importer_ = std::make_unique<DependProcessers>();
        importer_->setConnection(&conn());
        importer_->setLogFolder(dir_.path());
        importer_->setSourceType(srcEXCEL);
        importer_->setTargetDataBase(dbName());
        importer_->setMapInfo(map.isEmpty() ? sameNames(rows.value(0)) : map);
        importer_->setServer(QStringLiteral("localhost"));
        importer_->setSourceFile(nextBook_.isEmpty() ? workbook(rows) : std::exchange(nextBook_, QString()));
        if (importDay.isValid()) importer_->setToday(importDay);
        importer_->setUpdateExisting(updateExisting);
        importer_->setCaptions(captions);
        if (cancelAfter >= 0) importer_->setProgress([n = cancelAfter](int done, int) { return done < n; });
        (importer_.get()->*method)();
        return *importer_;
    }

    // The lines of the last run's log, without their line ends.
    QStringList logLines() const {
        QFile f(importer_->lastLogPath());
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        return lines;
    }
    // The log's row lines (after its two header lines), each as its three
    // fields; a name that pushed its status onto the next line is read with it.
    QList<QStringList> logRows() const {
        QList<QStringList> rows;
        const QStringList lines = logLines();
        const QString indent(15, QLatin1Char(' '));
        for (int i = 2; i < lines.size(); ++i) {
            QString name = lines[i].left(15), rest = lines[i].mid(15);
            if (i + 1 < lines.size() && lines[i + 1].startsWith(indent)) {
                name = lines[i];
                rest = lines[++i].mid(15);
            }
            rows << QStringList{name.trimmed(), rest.left(15).trimmed(), rest.mid(15).trimmed()};
        }
        return rows;
    }

    // Log rows as a table of (name, status, reason).
    static QList<QStringList>
    expectedRows(std::initializer_list<std::tuple<const char*, const char*, const char*>> rows) {
        QList<QStringList> out;
        for (const auto& [name, status, reason] : rows)
            out << QStringList{QString::fromUtf8(name), QString::fromUtf8(status), QString::fromUtf8(reason)};
        return out;
    }

    QVariant scalar(const QString& sql, const QVariantList& params = {}) {
        return conn().scalar(sql, params);
    }
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }
    // The rows of a query, each as its values joined by "|" (null as empty).
    QStringList rowsOf(const QString& sql, const QVariantList& params = {}) {
        QStringList out;
        for (Recordset rs = conn().openRecordset(sql, params); !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i) cells << rs.value(i).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    QStringList boxes;
    // The day the opening-stock import books on (today when not set).
    QDate importDay;
    // Whether the runs update the products they name that are stored already.
    bool updateExisting = false;
    // The records done at which the runs are cancelled (none below 0).
    int cancelAfter = -1;
    // The captions of the fields the runs' messages name (by lower-cased target).
    QHash<QString, QString> captions;

    // The refused rows of the last run, each "row: name: reason".
    QStringList refusedRows() const {
        QStringList out;
        for (const RefusedRow& r : importer_->refused())
            out << QStringLiteral("%1: %2: %3").arg(r.sheetRow).arg(r.name, r.reason);
        return out;
    }

private:
    MsgBox::Handler previous_;
    QTemporaryDir dir_;
    int files_ = 0;
    QString nextBook_;
    std::unique_ptr<DependProcessers> importer_;
};
