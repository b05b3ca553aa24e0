#include "exchange/FieldCatalogue.h"

#include "core/db/Connection.h"

#include <QHash>

namespace FieldCatalogue {

namespace {

struct Column {
    const char* name;     // lower case
    const char* caption;
    const char* target;   // a fixed target name; null: the column's name as the server reports it
};

struct Master {
    const char* key;
    const char* suffix;
    QList<Column> columns;
    const char* groupTarget;  // the last item "Group Name"; null: none
};

const QList<Master>& masters() {
    static const QList<Master> list = {
        {"accountledger", " To Accounts",
         {{"ledname", "Ledger Name", nullptr}, {"headcode", "Group Code", nullptr}, {"address", "Address", nullptr},
          {"city", "City", nullptr}, {"pincode", "PIN Code", nullptr}, {"cperson", "Contact Person", nullptr},
          {"phoneno", "Telephone No", nullptr}, {"faxno", "Fax", nullptr}, {"cellphone", "Mobile", nullptr},
          {"email", "Email", nullptr}, {"kgst", "KGST", nullptr}, {"cst", "CST", nullptr},
          {"dlno", "Drug License No1", nullptr}, {"dlno2", "Drug License No2", nullptr}},
         "headname"},
        {"accounthead", " To Account Groups",
         {{"headname", "Group Name", "headname"}, {"underhead", "Group Under", "underhead"}}, nullptr},
        {"area", " To Areas", {{"areacode", "Area Code", nullptr}, {"areaname", "Area Name", nullptr}}, nullptr},
        {"depot", " To Depots",
         {{"dname", "Depo Name", nullptr}, {"address", "Address", nullptr}, {"city", "City", nullptr},
          {"pin", "Pin", nullptr}, {"phoneno", "Tel", nullptr}, {"cellno", "Mobile", nullptr},
          {"faxno", "Fax", nullptr}, {"cperson", "Contact Person", nullptr}, {"regno", "Reg No", nullptr},
          {"licenseno", "License No", nullptr}, {"description", "Description", nullptr}},
         nullptr},
        {"distributor", " To Distrubutors",
         {{"distcode", "Distributor Code", nullptr}, {"distname", "Distributor Name", nullptr},
          {"address", "Address", nullptr}, {"city", "City", nullptr}, {"state", "State", nullptr},
          {"pincode", "Pin", nullptr}, {"phone", "Tel", nullptr}, {"email", "Email", nullptr},
          {"mobile", "Mobile", nullptr}, {"fax", "Fax", nullptr}, {"distlicense", "License", nullptr}},
         nullptr},
        {"doctors", " To Doctors",
         {{"doctcode", "Doctor Code", nullptr}, {"doctname", "Doctor Name", nullptr}, {"address", "Address", nullptr},
          {"phone", "Tel", nullptr}},
         nullptr},
        {"genericnames", " To Generic Names",
         {{"genericid", "GenericID", nullptr}, {"genericname", "GenericName", nullptr},
          {"chemical", "Chemical", nullptr}},
         nullptr},
        {"manufacturer", " To Manufactures",
         {{"manfcode", "Manufacturer Code", nullptr}, {"manfname", "Manufacturer Name", nullptr},
          {"address", "Address", nullptr}, {"city", "City", nullptr}, {"state", "State", nullptr},
          {"pincode", "Postal Code", nullptr}, {"phone", "Phone", nullptr}, {"email", "Email", nullptr},
          {"mobile", "Mobile", nullptr}, {"fax", "Fax", nullptr}},
         nullptr},
        {"productbatch", " To Batches",
         {{"pcode", "Product Code", nullptr}, {"batchcode", "Batch Name", nullptr},
          {"expirydate", "Expiry Date", nullptr}, {"purrate", "Purchase Rate", nullptr},
          {"salesrate", "Sales Rate1", nullptr}, {"salesrate2", "Sales Rate2", nullptr}, {"mrp", "MRP", nullptr},
          {"ptr", "PTR", nullptr}, {"ops", "Opening Stock", nullptr}},
         nullptr},
        {"shelfdetails", " To Shelfs", {{"shelfcode", "Shelf Code", nullptr}, {"shelfdesc", "Shelf Desc", nullptr}},
         nullptr},
        {"product", " To Products",
         {{"pcode", "Product Code", nullptr}, {"pname", "Product Name", nullptr}, {"gpcode", "Group Code", nullptr},
          {"minlmt", "Min Limit", nullptr}, {"maxlmt", "Max Limit", nullptr}, {"pdesc", "Description", nullptr},
          {"shelfcode", "Shelf Code", nullptr}, {"manfcode", "Manufacturer Code", nullptr},
          {"genericid", "Generic ID", nullptr}, {"purpose", "Purpose", nullptr}},
         "gpname"},
        {"productgroup", " To Product Groups",
         {{"gpcode", "Group Code", nullptr}, {"gpname", "Group Name", nullptr}, {"gpdesc", "Description", nullptr}},
         nullptr},
    };
    return list;
}

const Master* masterOf(const QString& key) {
    for (const Master& m : masters())
        if (key == QLatin1String(m.key)) return &m;
    return nullptr;
}

const QString kOpeningStock = QStringLiteral("openingstock");

Fields openingStock() {
    return {QStringLiteral(" To Opening Stocks"),
            {{QStringLiteral("Product Code"), QStringLiteral("PCode")},
             {QStringLiteral("Product Name"), QStringLiteral("PName")},
             {QStringLiteral("Group Code"), QStringLiteral("GpCode")},
             {QStringLiteral("Group Name"), QStringLiteral("gpname")},
             {QStringLiteral("Batch Name"), QStringLiteral("BatchCode")},
             {QStringLiteral("Expiry Date"), QStringLiteral("ExpiryDate")},
             {QStringLiteral("Purchase Rate"), QStringLiteral("PurRate")},
             {QStringLiteral("Sales Rate"), QStringLiteral("SalesRate")},
             {QStringLiteral("MRP"), QStringLiteral("MRP")},
             {QStringLiteral("PTR"), QStringLiteral("PTR")},
             {QStringLiteral("Opening Stock"), QStringLiteral("ops")}}};
}

}  // namespace

bool knows(const QString& masterKey) {
    return masterKey.toLower() == kOpeningStock || masterOf(masterKey.toLower()) != nullptr;
}

Fields fieldsFor(Connection& conn, const QString& masterKey) {
    const QString key = masterKey.toLower();
    if (key == kOpeningStock) return openingStock();
    const Master* master = masterOf(key);
    // An unknown key never reaches the server.
    if (!master) return {};
    Recordset rs = conn.openRecordset(QStringLiteral("SHOW COLUMNS FROM ") + Connection::quoteIdentifier(key));
    Fields out;
    if (rs.isEmpty()) return out;
    out.suffix = QLatin1String(master->suffix);
    QHash<QString, const Column*> known;
    for (const Column& c : master->columns) known.insert(QLatin1String(c.name), &c);
    for (; !rs.eof(); rs.moveNext()) {
        const QString field = rs.value(QStringLiteral("Field")).toString();
        const Column* c = known.value(field.toLower());
        if (!c) continue;
        out.items << Field{QLatin1String(c->caption), c->target ? QLatin1String(c->target) : field};
    }
    if (master->groupTarget)
        out.items << Field{QStringLiteral("Group Name"), QLatin1String(master->groupTarget)};
    // A product's manufacturer may come by its name, which the import finds the code of.
    if (key == QLatin1String("product")) out.items << Field{QStringLiteral("Manufacturer Name"), QStringLiteral("manfname")};
    return out;
}

}  // namespace FieldCatalogue
