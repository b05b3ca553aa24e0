#pragma once

#include "core/db/Connection.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include <exception>
#include <initializer_list>

// A report column of a test report: name, stored width (chars; -1 for none),
// default width, display position, and the tax pair.
struct TestColumn {
    const char* name;
    int width;
    int defWidth;
    int dispPos;
    int taxField = 0;
    int taxFlag = 0;
    const char* align = "L";
    const char* toPrint = "Y";
};

// Replaces the settings rows of report `id` with the given ones (fld_Posi 1..n
// in list order) and an rptMaster row with the given page size (null for 0 < size).
inline void putReport(Connection& conn, int id, std::initializer_list<TestColumn> cols, int pageSize = 20,
                      const char* name = "Test Report") {
    conn.execute("delete from rptdetails where rpt_id = ?", {id});
    conn.execute("delete from rptmaster where rpt_id = ?", {id});
    conn.execute("insert into rptmaster (rpt_id, rpt_name, rpt_PageSize) values (?, ?, ?)",
                 {id, QString::fromUtf8(name), pageSize < 0 ? QVariant() : QVariant(pageSize)});
    int posi = 1;
    for (const TestColumn& c : cols) {
        conn.execute("insert into rptdetails values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {id, QString::fromUtf8(c.name), posi++, c.width < 0 ? QVariant() : QVariant(c.width),
                      c.defWidth, QString::fromUtf8(c.toPrint), QString::fromUtf8(c.align), c.taxFlag, c.taxField,
                      c.dispPos});
    }
}

// Keeps the settings rows of a report (its rptMaster and rptDetails rows) and
// puts them back when it goes out of scope: for a case that must write to a
// report of the template, whose id the code under test knows.
class KeepReportRows {
public:
    KeepReportRows(Connection& conn, int id) : conn_(conn), id_(id) {
        for (const char* t : kTables) {
            conn_.execute(QStringLiteral("create table if not exists kept_%1 like %1").arg(QLatin1String(t)));
            conn_.execute(QStringLiteral("delete from kept_%1 where rpt_id = ?").arg(QLatin1String(t)), {id_});
            conn_.execute(QStringLiteral("insert into kept_%1 select * from %1 where rpt_id = ?").arg(QLatin1String(t)),
                          {id_});
        }
    }
    ~KeepReportRows() {
        try {
            for (const char* t : kTables) {
                conn_.execute(QStringLiteral("delete from %1 where rpt_id = ?").arg(QLatin1String(t)), {id_});
                conn_.execute(
                    QStringLiteral("insert into %1 select * from kept_%1 where rpt_id = ?").arg(QLatin1String(t)),
                    {id_});
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << "report " << id_ << " not put back: " << e.what();
        }
    }
    KeepReportRows(const KeepReportRows&) = delete;
    KeepReportRows& operator=(const KeepReportRows&) = delete;

private:
    static constexpr const char* kTables[] = {"rptmaster", "rptdetails"};
    Connection& conn_;
    int id_;
};
