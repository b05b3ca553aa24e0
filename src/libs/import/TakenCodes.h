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
// table of a few words an entry (open addressing, at most half full, each
// slot with the upper bits of its code's hash, so a probe seldom reads
// another code): a sheet of a million products holds some 50 MB. Codes
// compare as they stand, which the stored codes allow.
class TakenCodes {
public:
    // The record of that sheet row took the product (made it, or named a stored
    // one); a code taken before keeps its first row.
    void take(const QString& code, int sheetRow, bool made) {
        const QByteArray key = code.toUtf8();
        take(std::string_view(key.constData(), size_t(key.size())), sheetRow, made);
    }
    // The same for a code given as its UTF-8 bytes (utf8Of).
    void take(std::string_view key, int sheetRow, bool made) {
        const size_t hash = hashOf(key);
        if (find(key, hash) >= 0) return;
        if (qint64(block_.size()) + qint64(key.size()) > std::numeric_limits<quint32>::max())
            throw ImportError(QStringLiteral("The import took more codes than it can hold."));
        entries_.push_back(Entry{quint32(block_.size()), quint32(key.size()), sheetRow, made});
        block_.append(key.data(), key.size());
        if (entries_.size() * 2 > slots_.size()) rebuild();
        else place(qint32(entries_.size() - 1), hash);
    }
    // The sheet row of the record that took the product; 0 when none did.
    int rowOf(const QString& code) const {
        const QByteArray key = code.toUtf8();
        return rowOf(std::string_view(key.constData(), size_t(key.size())));
    }
    int rowOf(std::string_view key) const {
        const qint32 at = find(key, hashOf(key));
        return at < 0 ? 0 : entries_[size_t(at)].sheetRow;
    }
    // Whether the code was taken.
    bool holds(std::string_view key) const { return find(key, hashOf(key)) >= 0; }
    // Appends the text's UTF-8 bytes to `to` (a key made of several texts).
    static void utf8Of(const QString& text, std::string& to) {
        const char16_t* c = reinterpret_cast<const char16_t*>(text.constData());
        const qsizetype n = text.size();
        qsizetype i = 0;
        while (i < n && c[i] < 0x80) ++i;
        if (i == n) {
            const size_t at = to.size();
            to.resize(at + size_t(n));
            for (qsizetype k = 0; k < n; ++k) to[at + size_t(k)] = char(c[k]);
            return;
        }
        const QByteArray bytes = text.toUtf8();
        to.append(bytes.constData(), size_t(bytes.size()));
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
    // A slot: the entry it holds (-1: none) and the upper bits of the
    // entry's hash, compared before the entry's code is read.
    struct Slot {
        qint32 at = -1;
        quint32 tag = 0;
    };
    static quint32 tagOf(size_t hash) { return quint32(hash >> (sizeof(size_t) * 8 - 32)); }
    qint32 find(std::string_view k, size_t hash) const {
        if (slots_.empty()) return -1;
        const size_t mask = slots_.size() - 1;
        const quint32 tag = tagOf(hash);
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.at < 0) return -1;
            if (slot.tag == tag && keyOf(entries_[size_t(slot.at)]) == k) return slot.at;
        }
    }
    void place(qint32 at, size_t hash) {
        const size_t mask = slots_.size() - 1;
        size_t i = hash & mask;
        while (slots_[i].at >= 0) i = (i + 1) & mask;
        slots_[i] = Slot{at, tagOf(hash)};
    }
    void rebuild() {
        size_t n = 1024;
        while (n < entries_.size() * 2 + 2) n *= 2;
        slots_.assign(n, Slot{});
        for (size_t at = 0; at < entries_.size(); ++at) place(qint32(at), hashOf(keyOf(entries_[at])));
    }
    std::string block_;
    std::vector<Entry> entries_;
    std::vector<Slot> slots_; // open addressing over entries_, at most half full
};

