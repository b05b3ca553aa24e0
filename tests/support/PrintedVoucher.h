#pragma once

#include "core/state/ProgramState.h"
#include "printing/FieldCatalogue.h"
#include "printing/LayoutFile.h"
#include "printing/VoucherFields.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <exception>

// Every field the voucher print of `slot` offers, as the print reads it from
// the window `form` (and the hidden details window `form2`, or none), one
// "band field=value" (detail fields "detail field row=value") per field, in the
// catalogue's order; a field the print cannot read gives "! message". The
// print's clock stands still, so its time and date read the same each time.
inline QStringList printedVoucher(Connection& conn, QWidget* form, QWidget* form2, int slot) {
    const CatalogueSettings settings = CatalogueSettings::fromProgramState();
    FieldCatalogue catalogue;
    catalogue.sbFillFieldCatalogue(slot, settings);
    WindowValues values(conn, form, form2, catalogue,
                        WindowValues::Context{slot, settings, gUserId, gCompName, gCompAddress,
                                              QDateTime(QDate(2026, 1, 1), QTime(12, 0))});
    QStringList out;
    const auto read = [&](const QString& name, const auto& value) {
        QString text;
        try {
            text = value().trimmed();
        } catch (const std::exception& e) {
            text = QStringLiteral("! ") + QString::fromUtf8(e.what());
        }
        out << name + QLatin1Char('=') + text;
    };
    const auto labelOf = [](const QString& field) {
        layout::Label l;
        l.boundField = field;
        return l;
    };
    const auto band = [&](const char* name, const QStringList& fields, const auto& value) {
        for (const QString& f : fields)
            if (!f.isEmpty()) read(QString::fromLatin1(name) + QLatin1Char(' ') + f, [&] { return value(labelOf(f)); });
    };
    const auto rows = [&](const char* name, const QStringList& fields, int count, const auto& value) {
        for (int r = 1; r <= count; ++r)
            for (const QString& f : fields)
                if (!f.isEmpty())
                    read(QStringLiteral("%1 %2 %3").arg(QLatin1String(name), f).arg(r),
                         [&] { return value(labelOf(f), r); });
    };
    const auto count = [&](const auto& rowsOf) {
        try {
            return rowsOf();
        } catch (const std::exception& e) {
            out << QStringLiteral("! ") + QString::fromUtf8(e.what());
            return 0;
        }
    };
    band("header", catalogue.strHFields, [&](const layout::Label& l) { return values.header(l); });
    rows("detail", catalogue.strDFields, count([&] { return values.detailRows(); }),
         [&](const layout::Label& l, int r) { return values.detail(l, r); });
    band("footer", catalogue.strFFields, [&](const layout::Label& l) { return values.footer(l); });
    band("grand", catalogue.strGFields, [&](const layout::Label& l) { return values.grand(l); });
    if (!catalogue.strAFields.join(QString()).isEmpty())
        rows("adjust", catalogue.strAFields, count([&] { return values.adjustRows(); }),
             [&](const layout::Label& l, int r) { return values.adjust(l, r); });
    if (!catalogue.strPFields.join(QString()).isEmpty())
        rows("pay", catalogue.strPFields, count([&] { return values.payRows(); }),
             [&](const layout::Label& l, int r) { return values.pay(l, r); });
    return out;
}
