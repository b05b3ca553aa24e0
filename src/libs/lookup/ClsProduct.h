#pragma once

#include "core/hooks/LookupList.h"

#include <QString>
#include <QVariant>

#include <functional>

class Connection;

// The product side of the look-up library: every product's code and name in
// memory (the product list of the shared window frmListProduct), a pick list
// that opens under the edited cell, translation between codes and names without
// a trip to the database, and upkeep of the list as products are added, changed
// and deleted.
//
// Calling order: setConnection, Loaditems; then MoveMe, Show, GetSelectedCode,
// GetSelectedName as often as needed (null means the user left with Esc).
// Look-ups and upkeep match the exact code or name (letter case ignored), never
// the start of one. Failures are shown in an information box titled "Corvena".
//
// Codes come from the counters and locks above, inside the records' transaction; after the records the
// "PCode" counter moves past the new codes that follow its own form (`raiseCounterPast`: "640" after
// "500", "P0120" after "P0009", never a text code such as "00123"); the look-up lists reload once the
// import's records are committed (the product list reading its rows from the server straight into itself,
// `ClsProduct::Fillitems`).
class ClsProduct : public ProductLookup {
public:
    ClsProduct() = default;

    void setConnection(Connection* conn) override { conn_ = conn; }
    Connection* connection() const { return conn_; }
    // A text callers may keep here; nothing in the library reads it.
    QString strsql() const { return strsql_; }
    void setStrsql(const QString& text) { strsql_ = text; }

    // Loads the list from `master` (the product table), columns `code` and
    // `name`, behind the small progress window.
    void Loaditems(const QString& master, const QString& code, const QString& name) override;
    // The load itself; `progress` hears each progress caption.
    void Fillitems(const QString& master, const QString& code, const QString& name,
                   const std::function<void(const QString&)>& progress = {});
    void Show() override;
    bool ShowMatching(const QString& text) override;
    void Hide() override;
    void AddItem(const QString& strCode, const QString& strName, const QString& strShelf,
                 const QString& strGeneric, Quantity dblStock) override;
    void DeleteItem(const QString& strCode) override;
    void UpdateItem(const QString& strCode, const QString& strName, const QString& strShelf,
                    const QString& strGeneric, Quantity dblStock) override;
    QVariant GetSelectedCode() override;
    QVariant GetSelectedName() override;
    QVariant GetCode(const QString& name) override;
    QVariant GetName(const QString& code) override;
    void MoveMe(int l, int t, int w) override;

private:
    bool showFiltered(const QString& text);

    Connection* conn_ = nullptr;
    QString strsql_;
    QVariant lastCode_;
    QVariant lastName_;
};
