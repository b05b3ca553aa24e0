#include "libs/lookup/LookupFailure.h"

#include "core/numbers/Conversions.h"
#include "core/db/DbError.h"
#include "platform/ControlError.h"
#include "platform/MsgBox.h"

QString failureDescription(const std::exception& e) {
    if (auto* db = dynamic_cast<const DbException*>(&e)) return db->description();
    if (auto* ce = dynamic_cast<const ControlError*>(&e)) return ce->description();
    if (auto* cv = dynamic_cast<const ConversionError*>(&e)) return cv->description();
    return QString::fromLocal8Bit(e.what());
}

void showLookupFailure(const QString& description) {
    MsgBox::show(description, MsgBox::Information, QStringLiteral("Corvena"));
}

void showLookupFailure(const std::exception& e) { showLookupFailure(failureDescription(e)); }
