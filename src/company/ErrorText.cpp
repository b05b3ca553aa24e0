#include "company/ErrorText.h"

#include "core/state/CompanySettings.h"
#include "core/numbers/Conversions.h"
#include "core/db/DbError.h"

QString errorText(const std::exception& e) {
    if (const auto* db = dynamic_cast<const DbException*>(&e)) return db->description();
    if (const auto* s = dynamic_cast<const SettingsReadError*>(&e)) return s->description();
    if (const auto* c = dynamic_cast<const ConversionError*>(&e)) return c->description();
    return QString::fromStdString(e.what());
}

int errorNumber(const std::exception& e) {
    if (const auto* db = dynamic_cast<const DbException*>(&e)) return db->number();
    return 0;
}
