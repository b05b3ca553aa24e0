#pragma once

#include "libs/import/ImportSheet.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// The products a product import's records took, held in the program: each
// product's code as stored (the code the import inserted, or the one the
// server found), with the sheet row of the record that first made or named
// it, and whether it made it. The codes lie in one block of UTF-8, beside a
// table of a few words an entry (open addressing, at most half full): a
// sheet of a million products holds some 40 MB. Codes compare as they
// stand, which the stored codes allow.
class TakenCodes {
public:
    // The record of that sheet row took the product (made it, or named a stored
    // one); a code taken before keeps its first row.
    void take(const QString& code, int sheetRow, bool made) {
        const QByteArray key = code.toUtf8();
        if (find(key) >= 0) return;
        if (qint64(block_.size()) + key.size() > std::numeric_limits<quint32>::max())
            throw ImportError(QStringLiteral("The import took more codes than it can hold."));
        entries_.push_back(Entry{quint32(block_.size()), quint32(key.size()), sheetRow, made});
        block_.append(key.constData(), size_t(key.size()));
        if (entries_.size() * 2 > slots_.size()) rebuild();
        else place(qint32(entries_.size() - 1));
    }
    // The sheet row of the record that took the product; 0 when none did.
    int rowOf(const QString& code) const {
        const qint32 at = find(code.toUtf8());
        return at < 0 ? 0 : entries_[size_t(at)].sheetRow;
    }
    // The codes taken so far, and back to that many (a group that does not stand).
    size_t size() const { return entries_.size(); }
    void backTo(size_t taken) {
        if (taken >= entries_.size()) return;
        block_.resize(entries_[taken].offset);
        entries_.resize(taken);
        rebuild();
    }
    // Hands the codes of the products the run made to `take`, some thousands at a time.
    void madeCodes(const std::function<void(const QStringList&)>& take) const {
        constexpr int kPage = 10000;
        QStringList page;
        for (const Entry& e : entries_) {
            if (!e.made) continue;
            page << QString::fromUtf8(block_.data() + e.offset, qsizetype(e.length));
            if (page.size() == kPage) {
                take(page);
                page.clear();
            }
        }
        if (!page.isEmpty()) take(page);
    }

private:
    struct Entry {
        quint32 offset, length; // the code's UTF-8 in the block
        qint32 sheetRow;
        bool made;
    };
    std::string_view keyOf(const Entry& e) const { return std::string_view(block_.data() + e.offset, e.length); }
    static size_t hashOf(std::string_view key) { return size_t(qHash(QByteArrayView(key.data(), qsizetype(key.size())))); }
    qint32 find(const QByteArray& key) const {
        if (slots_.empty()) return -1;
        const std::string_view k(key.constData(), size_t(key.size()));
        const size_t mask = slots_.size() - 1;
        for (size_t i = hashOf(k) & mask;; i = (i + 1) & mask) {
            const qint32 at = slots_[i];
            if (at < 0) return -1;
            if (keyOf(entries_[size_t(at)]) == k) return at;
        }
    }
    void place(qint32 at) {
        const size_t mask = slots_.size() - 1;
        size_t i = hashOf(keyOf(entries_[size_t(at)])) & mask;
        while (slots_[i] >= 0) i = (i + 1) & mask;
        slots_[i] = at;
    }
    void rebuild() {
        size_t n = 1024;
        while (n < entries_.size() * 2 + 2) n *= 2;
        slots_.assign(n, -1);
        for (size_t at = 0; at < entries_.size(); ++at) place(qint32(at));
    }
    std::string block_;
    std::vector<Entry> entries_;
    std::vector<qint32> slots_; // open addressing over entries_, at most half full
};

