#pragma once

// A company database with the company connection gConn open on it, for the
// enquiry windows, and a stand-in voucher window.

#include "core/db/Connection.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/stock/StockFixtures.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "support/Restore.h"
#include "support/PreviewPdf.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>

class EnquiryDbTest : public ProgramCompanyDbTest {
public:

protected:
    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        gConn.clearErrors();
        gDecimalPlaces = 2;
        gPrinterPort = QStringLiteral("desk-printer");
        // Every button right held, unless a test says otherwise.
        RightsHook::buttonRight = [](int, QChar) { return true; };
    }

private:
    Restore<qint16, QString, std::function<bool(int, QChar)>> keep_{gDecimalPlaces, gPrinterPort, RightsHook::buttonRight};
};

// A voucher window as the details window reads it: its product grid flxProd,
// its date dtpDate, and the saved voucher's number billno and date vDate.
class StandInVoucher : public QWidget {
public:
    StandInVoucher() {
        setObjectName(QStringLiteral("frmnewsales"));
        flxProd = new FlexGrid(this);
        flxProd->setObjectName(QStringLiteral("flxProd"));
        flxProd->setCols(16);
        flxProd->setRows(2);
        dtpDate = new DatePicker(this);
        dtpDate->setObjectName(QStringLiteral("dtpDate"));
        billno = new QLineEdit(this);
        billno->setObjectName(QStringLiteral("billno"));
        vDate = new DatePicker(this);
        vDate->setObjectName(QStringLiteral("vDate"));
    }
    // Appends a line: cells by column.
    void addLine(const QMap<int, QString>& cells) {
        const int row = flxProd->Rows() - 1;
        for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) flxProd->setTextMatrix(row, it.key(), it.value());
        flxProd->setRows(row + 2);
    }
    FlexGrid* flxProd;
    DatePicker* dtpDate;
    QLineEdit* billno;
    DatePicker* vDate;
};

// The raw print command pointed at a copy: every page printed lands in the
// folder as "page-N" (the temporary file it was handed is kept nowhere else).
class PrintCapture {
public:
    PrintCapture() {
        IniFile::setPathOverride(dir.filePath(QStringLiteral("Corvena.ini")));
        setCommand(QStringLiteral("cp --preserve=mode {file} ") + dir.path() + QStringLiteral("/"));
    }
    ~PrintCapture() { IniFile::setPathOverride(QString()); }
    void setCommand(const QString& command) { IniFile::write(QStringLiteral("PRINTER"), QStringLiteral("RawCommand"), command); }
    // The pages printed so far (the copied files), oldest first.
    QStringList pages() const {
        QStringList out;
        for (const QFileInfo& f : QDir(dir.path()).entryInfoList({QStringLiteral("*.prn")}, QDir::Files, QDir::Time | QDir::Reversed))
            out << f.absoluteFilePath();
        return out;
    }
    QByteArray lastPage() const {
        const QStringList p = pages();
        if (p.isEmpty()) return {};
        QFile f(p.last());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

// Records the message boxes and answers each with the next of `answers` (Ok
// once they run out).
class MsgAnswers {
public:
    explicit MsgAnswers(QList<int> answers = {}) : answers_(std::move(answers)) {
        previous_ = MsgBox::setHandler([this](const MsgBox::Request& r) {
            requests.append(r);
            return answers_.isEmpty() ? int(MsgBox::Ok) : answers_.takeFirst();
        });
    }
    ~MsgAnswers() { MsgBox::setHandler(previous_); }
    QStringList texts() const {
        QStringList t;
        for (const auto& r : requests) t << r.text;
        return t;
    }
    QList<MsgBox::Request> requests;

private:
    QList<int> answers_;
    MsgBox::Handler previous_;
};
