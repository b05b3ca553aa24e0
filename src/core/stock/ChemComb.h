#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// A product's chemical combination (product.chemcomb): the GenericID codes of its
// chemicals in their listed order, each followed by one separator character:
// character 128 of the single-byte code page the program has always written,
// the euro sign. Every writer and reader of the column goes through these.
inline constexpr QChar kChemCombSeparator = QChar(0x20AC);

// The stored text for the codes: each code followed by the separator; empty for none.
inline QString joinChemComb(const QStringList& genericIds) {
    QString text;
    for (const QString& id : genericIds) text += id + kChemCombSeparator;
    return text;
}

// The codes of a stored text, in order; empty pieces are dropped.
inline QStringList splitChemComb(const QString& text) {
    return text.split(kChemCombSeparator, Qt::SkipEmptyParts);
}
