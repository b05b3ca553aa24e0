#pragma once

#include <gtest/gtest.h>

#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// Writes a file of the given bytes into the test's folder and answers its path.
inline QString writeTestFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    return path;
}

// A stand-in for a voucher window: the controls a print reads, by name.
class FakeVoucher {
public:
    explicit FakeVoucher(const char* name, const char* caption = "") {
        w.setObjectName(QString::fromLatin1(name));
        w.setWindowTitle(QString::fromLatin1(caption));
    }
    QWidget w;
    void text(const char* name, const QString& value) {
        auto* e = new QLineEdit(&w);
        e->setObjectName(QString::fromLatin1(name));
        e->setText(value);
    }
    void label(const char* name, const QString& value) {
        auto* l = new QLabel(value, &w);
        l->setObjectName(QString::fromLatin1(name));
    }
    void pick(const char* name, const QString& value) {
        auto* b = new BCombo(&w);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(value);
    }
    void date(const char* name, const QDate& d) {
        auto* p = new DatePicker(&w);
        p->setObjectName(QString::fromLatin1(name));
        p->setValue(d);
    }
    // Row 0 holds the headings; column 0 is the row mark.
    FlexGrid* grid(const char* name, const QList<QStringList>& rows) {
        auto* g = new FlexGrid(&w);
        g->setObjectName(QString::fromLatin1(name));
        g->setCols(int(rows.first().size()));
        g->setRows(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.at(r).size(); ++c) g->setTextMatrix(r, c, rows.at(r).at(c));
        return g;
    }
};

// The text of a page of a PDF file, as pdftotext reads it.
inline QString pdfText(const QString& pdf, int page) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The same with each line of the page as it stands (pdftotext -layout).
inline QString pdfLayoutText(const QString& pdf, int page) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                          QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int pdfPages(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

// The page size pdfinfo gives a PDF file ("595.276 x 841.89 pts (A4)").
inline QString pdfPageSize(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Page size:"))) return line.mid(10).trimmed();
    return QString();
}

// An entry of a tool button's drop-down menu, chosen with the mouse; fails
// the test when the menu shows no such entry.
inline void pickFromMenu(QToolButton* button, const QString& entry) {
    ASSERT_NE(button, nullptr);
    bool found = false;
    QTimer::singleShot(0, [entry, &found] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions())
            if (a->isVisible() && a->text() == entry) {
                found = true;
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                return;
            }
        menu->close();
    });
    button->showMenu();
    EXPECT_TRUE(found) << entry.toStdString();
}
