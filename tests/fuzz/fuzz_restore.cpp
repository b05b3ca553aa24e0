// A dump handed to Restore and to Import Data (merged into the company): every
// line read and checked against the company's schema before anything runs.
// Every question is answered No, and the login may only read, so a file that
// passes its checks is refused by the server at its first write.
#include "FuzzSupport.h"

#include "libs/backup/Backup.h"

#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "platform/MsgBox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool answersNo = [] {
        MsgBox::setHandler([](const MsgBox::Request&) { return MsgBox::No; });
        return true;
    }();
    (void)answersNo;
    const fuzz::InputFile file(data, size, QStringLiteral("input.BAK"));
    Connection& conn = fuzz::readOnlyCompany();
    for (const bool import : {false, true}) {
        Backup backup;
        backup.setDBConnection(&conn);
        backup.setBackupFileName(file.path());
        backup.setMergeIntoCompany(import);
        try {
            backup.RestoreDB(import);
        } catch (const DbException&) {
        }
        if (conn.inTransaction()) std::abort();  // a failure leaves no transaction open
    }
    return 0;
}
