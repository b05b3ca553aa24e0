#include "core/controls/PropertyBag.h"

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const {
    const auto it = values_.constFind(name);
    return it == values_.constEnd() ? defaultValue : it.value();
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue) {
    const bool isDefault = defaultValue.isValid() && value == defaultValue;
    if (isDefault || !value.isValid()) {
        if (values_.remove(name) > 0) order_.removeOne(name);
        return;
    }
    if (!values_.contains(name)) order_.append(name);
    values_.insert(name, value);
}

void PropertyBag::clear() {
    order_.clear();
    values_.clear();
}
