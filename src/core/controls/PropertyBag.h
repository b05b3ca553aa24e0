#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

// The design settings of a placed control, as its window stores them: values by
// name. A control writes its settings in a fixed order, leaving out a value equal
// to its default; reading a name that is missing gives the default.
class PropertyBag {
public:
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue = QVariant()) const;
    // Stores the value, or removes the name when the value equals the default.
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue = QVariant());

    bool contains(const QString& name) const { return values_.contains(name); }
    // Names in the order they were written.
    const QStringList& names() const { return order_; }
    bool isEmpty() const { return order_.isEmpty(); }
    void clear();

private:
    QStringList order_;
    QHash<QString, QVariant> values_;
};
