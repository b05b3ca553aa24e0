#include "exchange/ExcelBindings.h"

#include "exchange/MasterWorkbook.h"
#include "libs/import/ImportSheet.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <utility>

namespace ExcelBindings {

namespace {

// The names of `names` that some pair binds (its target, lower-cased, equal).
QSet<QString> boundNames(const QList<QStringList>& map, int pairs, const QStringList& names) {
    QSet<QString> bound;
    for (int k = 1; k <= pairs && k < map.size(); ++k) {
        const QString target = map[k].value(2).toLower();
        if (names.contains(target)) bound.insert(target);
    }
    return bound;
}

std::optional<QString> groupRule(const QSet<QString>& b, const QString& name, const QString& notBoth,
                                 const QString& must) {
    if (b.contains(QStringLiteral("gpcode")) && b.contains(QStringLiteral("gpname"))) return notBoth;
    if (!b.contains(name) || (!b.contains(QStringLiteral("gpcode")) && !b.contains(QStringLiteral("gpname"))))
        return must;
    return std::nullopt;
}

std::optional<QString> productRule(const QList<QStringList>& map, int pairs) {
    const QSet<QString> b = boundNames(map, pairs, {QStringLiteral("pname"), QStringLiteral("gpcode"), QStringLiteral("gpname")});
    return groupRule(b, QStringLiteral("pname"), QStringLiteral("Binding of both GroupCode and GroupName is not possible"),
                     QStringLiteral("Binding of PName and (GroupCode or GroupName) is a must."));
}

std::optional<QString> batchFields(const QList<QStringList>& map, int pairs, bool withOpeningStock) {
    const QStringList five = {QStringLiteral("pcode"), QStringLiteral("batchcode"), QStringLiteral("expirydate"),
                              QStringLiteral("purrate"), QStringLiteral("salesrate")};
    if (boundNames(map, pairs, five).size() == five.size()) return std::nullopt;
    return withOpeningStock
               ? QStringLiteral("Binding of PCode,BatchCode,ExpiryDate,PurchaseRate and SalesRate is a must with "
                                "Opening stock.")
               : QStringLiteral("Binding of PCode,BatchCode,ExpiryDate,PurchaseRate and SalesRate is a must.");
}

// Both names bound, else the message.
std::optional<QString> both(const QList<QStringList>& map, int pairs, const char* a, const char* b, const char* message) {
    if (boundNames(map, pairs, {QLatin1String(a), QLatin1String(b)}).size() == 2) return std::nullopt;
    return QString::fromLatin1(message);
}

}  // namespace

std::optional<QString> refusal(const QString& masterKey, const QList<QStringList>& map, int pairs) {
    const QString key = masterKey.toLower();
    if (key == QLatin1String("accountledger")) {
        const QSet<QString> b =
            boundNames(map, pairs, {QStringLiteral("ledname"), QStringLiteral("headcode"), QStringLiteral("headname")});
        if (b.contains(QStringLiteral("headcode")) && b.contains(QStringLiteral("headname")))
            return QStringLiteral("Binding of both HeadCode and HeadName is not possible");
        if (!b.contains(QStringLiteral("ledname")) ||
            (!b.contains(QStringLiteral("headcode")) && !b.contains(QStringLiteral("headname"))))
            return QStringLiteral("Binding of both LedName and (HeadName or HeadCode) is a must");
        const QSet<QString> o = boundNames(map, pairs, {QStringLiteral("openingbalance"), QStringLiteral("openingbalancedb"),
                                                        QStringLiteral("openingbalancecr")});
        const bool db = o.contains(QStringLiteral("openingbalancedb")), cr = o.contains(QStringLiteral("openingbalancecr"));
        if (o.contains(QStringLiteral("openingbalance")) && (db || cr))
            return QStringLiteral("Binding of openingbalance and (openingbalancedb or openingbalancecr)as combined is "
                                  "not possible");
        if (db != cr) return QStringLiteral("Binding of openingbalancedb and openingbalancecr should made as combined");
        return std::nullopt;
    }
    if (key == QLatin1String("accounthead"))
        return both(map, pairs, "headname", "underhead", "Binding of both HeadCode and UnderHead is a must.");
    if (key == QLatin1String("area"))
        return both(map, pairs, "areacode", "areaname", "Binding of both AreaCode and AreaName is a must.");
    if (key == QLatin1String("depot")) {
        if (boundNames(map, pairs, {QStringLiteral("dname")}).isEmpty())
            return QStringLiteral("Binding of LedCode and DepoName is a must.");
        return std::nullopt;
    }
    if (key == QLatin1String("distributor"))
        return both(map, pairs, "distcode", "distname", "Binding of DistributorCode and DistributorName is a must.");
    if (key == QLatin1String("doctors"))
        return both(map, pairs, "doctcode", "doctname", "Binding of DoctorCode and DoctorName is a must.");
    if (key == QLatin1String("genericnames"))
        return both(map, pairs, "genericid", "genericname", "Binding of GenericID and GenricName is a must.");
    if (key == QLatin1String("manufacturer"))
        return both(map, pairs, "manfcode", "manfname", "Binding of ManufacturerCode and ManufacturerName is a must.");
    if (key == QLatin1String("productbatch"))
        return batchFields(map, pairs, !boundNames(map, pairs, {QStringLiteral("ops")}).isEmpty());
    if (key == QLatin1String("shelfdetails"))
        return both(map, pairs, "shelfcode", "shelfdesc", "Binding of ShelfCode and ShelfDesc is a must.");
    if (key == QLatin1String("product")) return productRule(map, pairs);
    if (key == QLatin1String("productgroup")) {
        if (boundNames(map, pairs, {QStringLiteral("gpcode"), QStringLiteral("gpname")}).isEmpty())
            return QStringLiteral("Binding of GroupCode or GroupName is a must.");
        return std::nullopt;
    }
    if (key == QLatin1String("openingstock")) {
        if (auto r = productRule(map, pairs)) return r;
        return batchFields(map, pairs, false);
    }
    return QString();
}

QString neededColumns(const QString& masterKey) {
    static const QHash<QString, QString> needed{
        {QStringLiteral("accountledger"), QStringLiteral("Ledger Name, and Group Code or Group Name")},
        {QStringLiteral("accounthead"), QStringLiteral("Group Name and Group Under")},
        {QStringLiteral("area"), QStringLiteral("Area Code and Area Name")},
        {QStringLiteral("depot"), QStringLiteral("Depo Name")},
        {QStringLiteral("distributor"), QStringLiteral("Distributor Code and Distributor Name")},
        {QStringLiteral("doctors"), QStringLiteral("Doctor Code and Doctor Name")},
        {QStringLiteral("genericnames"), QStringLiteral("GenericID and GenericName")},
        {QStringLiteral("manufacturer"), QStringLiteral("Manufacturer Code and Manufacturer Name")},
        {QStringLiteral("productbatch"),
         QStringLiteral("Product Code, Batch Name, Expiry Date, Purchase Rate and Sales Rate1")},
        {QStringLiteral("shelfdetails"), QStringLiteral("Shelf Code and Shelf Desc")},
        {QStringLiteral("product"), QStringLiteral("Product Name, and Group Code or Group Name")},
        {QStringLiteral("productgroup"), QStringLiteral("Group Code or Group Name")},
        {QStringLiteral("openingstock"),
         QStringLiteral("Product Name, Group Code or Group Name, Product Code, Batch Name, Expiry Date, Purchase "
                        "Rate and Sales Rate")},
    };
    return needed.value(masterKey.toLower());
}

QStringList proposedCaptions(const QString& masterKey, const QList<FieldCatalogue::Field>& fields,
                             const QStringList& columns) {
    const QString key = masterKey.toLower();
    // Fields of which the import takes one only. A group goes by its name
    // where the sheet offers both (the import finds or makes a group by its
    // name in any company; its code is the company's own); a maker by the
    // column met first.
    QList<QStringList> oneOf;
    if (key == QLatin1String("product") || key == QLatin1String("openingstock"))
        oneOf = {{QStringLiteral("gpname"), QStringLiteral("gpcode")},
                 {QStringLiteral("manfcode"), QStringLiteral("manfname")}};
    else if (key == QLatin1String("accountledger"))
        oneOf = {{QStringLiteral("headname"), QStringLiteral("headcode")}};
    const auto words = [](const QString& name) {
        return QString(name).replace(QLatin1Char('_'), QLatin1Char(' ')).simplified();
    };
    const auto fieldWhere =
        [&](const std::function<bool(const FieldCatalogue::Field&)>& match) -> const FieldCatalogue::Field* {
        for (const FieldCatalogue::Field& f : fields)
            if (match(f)) return &f;
        return nullptr;
    };
    // Each column's field by its name alone.
    QList<const FieldCatalogue::Field*> named;
    for (const QString& column : columns) {
        const QString exported = MasterWorkbook::importField(key, column);
        const FieldCatalogue::Field* f = nullptr;
        if (!exported.isEmpty())
            f = fieldWhere(
                [&](const FieldCatalogue::Field& x) { return x.target.compare(exported, Qt::CaseInsensitive) == 0; });
        if (!f)
            f = fieldWhere([&](const FieldCatalogue::Field& x) {
                return words(x.caption).compare(words(column), Qt::CaseInsensitive) == 0 ||
                       x.target.compare(column.trimmed(), Qt::CaseInsensitive) == 0;
            });
        named << f;
    }
    const auto preferred = [](const QString& target) {
        return target == QLatin1String("gpname") || target == QLatin1String("headname");
    };
    QSet<QString> taken;  // lower-cased targets
    QStringList out(columns.size(), QString());
    // The preferred fields first, then the others, each column in its order.
    for (const bool pass : {true, false})
        for (int i = 0; i < columns.size(); ++i) {
            if (!named[i] || !out[i].isEmpty()) continue;
            const QString target = named[i]->target.toLower();
            if (preferred(target) != pass) continue;
            bool free = !taken.contains(target);
            for (const QStringList& list : oneOf)
                if (list.contains(target))
                    for (const QString& other : list) free = free && !taken.contains(other);
            if (!free) continue;
            taken.insert(target);
            out[i] = named[i]->caption;
        }
    return out;
}

bool IsMandatoryField(const QString& target) {
    static const QSet<QString> names = {
        QStringLiteral("underhead"), QStringLiteral("headname"), QStringLiteral("ledname"),
        QStringLiteral("headcode"),  QStringLiteral("gpname"),   QStringLiteral("gpunder"),
        QStringLiteral("pname"),     QStringLiteral("gpcode"),   QStringLiteral("pcode"),
        QStringLiteral("batchname"), QStringLiteral("openingstock")};
    return names.contains(target.toLower());
}

QStringList blankMandatoryColumns(const SheetShape& sheet, const QList<QStringList>& map, int pairs) {
    // The sheet columns the map binds to a mandatory target (the first pair
    // naming a column), with the first record that leaves each blank.
    QList<std::pair<int, int>> blanks; // first blank record, column
    for (int c = 0; c < sheet.fields.size(); ++c) {
        bool mandatory = false;
        for (int k = 1; k <= pairs && k < map.size(); ++k)
            if (map[k].value(1) == sheet.fields[c]) {
                mandatory = IsMandatoryField(map[k].value(2));
                break;
            }
        const int first = sheet.firstBlank.value(c, -1);
        if (mandatory && first >= 0) blanks << std::make_pair(first, c);
    }
    std::sort(blanks.begin(), blanks.end());
    QStringList blank;
    QSet<QString> seen;
    for (const auto& [record, c] : blanks) {
        if (seen.contains(sheet.fields[c].toLower())) continue;
        seen.insert(sheet.fields[c].toLower());
        blank << sheet.fields[c];
    }
    return blank;
}

QString blankCellsMessage(const QStringList& columns) {
    return QStringLiteral("Cannot Import from Excel.\r\nMandatory field(s) : ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(" carry Blank cells..!");
}

}  // namespace ExcelBindings
