#include "libs/lookup/LookupListModel.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

inline uchar lowerAscii(uchar c) { return c >= 'A' && c <= 'Z' ? uchar(c | 0x20) : c; }

// A cell's byte length, as the block holds it (seven bits a byte, low first).
inline int readLength(const char*& p) {
    quint32 v = 0;
    int shift = 0;
    uchar b;
    do {
        b = uchar(*p++);
        v |= quint32(b & 0x7f) << shift;
        shift += 7;
    } while (b & 0x80);
    return int(v);
}

inline void writeLength(std::string& out, quint32 n) {
    while (n >= 0x80) {
        out.push_back(char((n & 0x7f) | 0x80));
        n >>= 7;
    }
    out.push_back(char(n));
}

// The bit of one pair of neighbouring bytes, both folded to lower case.
inline quint32 pairBit(uchar a, uchar b) {
    const quint32 x = (quint32(lowerAscii(a)) * 0x9E3779B1u) ^ (quint32(lowerAscii(b)) * 0x85EBCA77u);
    return 1u << ((x * 0xC2B2AE35u) >> 27);
}

// The pairs of neighbouring bytes an ASCII text holds, letter case aside, as
// bits of one word: a text that holds another holds all of its pairs.
inline quint32 pairBits(const char* p, int n) {
    quint32 m = 0;
    for (int i = 0; i + 1 < n; ++i) m |= pairBit(uchar(p[i]), uchar(p[i + 1]));
    return m;
}

inline bool isAscii(const char* p, int n) {
    for (int i = 0; i < n; ++i)
        if (uchar(p[i]) & 0x80) return false;
    return true;
}

// The order of QString::compare(a, b, Qt::CaseInsensitive), of two UTF-8
// texts: ASCII bytes folded as they come; from the first byte beyond ASCII on
// in either, the rest of both compared as QString compares them (the parts
// before it are equal, a unit a byte).
int foldedCompare(const char* a, int na, const char* b, int nb) {
    const int n = std::min(na, nb);
    for (int i = 0; i < n; ++i) {
        const uchar ca = uchar(a[i]), cb = uchar(b[i]);
        if ((ca | cb) & 0x80)
            return QString::fromUtf8(a + i, na - i).compare(QString::fromUtf8(b + i, nb - i), Qt::CaseInsensitive);
        const uchar la = lowerAscii(ca), lb = lowerAscii(cb);
        if (la != lb) return la < lb ? -1 : 1;
    }
    // One is the other's start: the shorter (fewer bytes, so fewer units) is first.
    return na == nb ? 0 : na < nb ? -1 : 1;
}

// QString::startsWith(prefix, Qt::CaseInsensitive) of two UTF-8 texts.
bool foldedStartsWith(const char* t, int nt, const char* prefix, int np) {
    const int n = std::min(nt, np);
    for (int i = 0; i < n; ++i) {
        const uchar a = uchar(t[i]), b = uchar(prefix[i]);
        if ((a | b) & 0x80)
            return QString::fromUtf8(t + i, nt - i).startsWith(QString::fromUtf8(prefix + i, np - i), Qt::CaseInsensitive);
        if (lowerAscii(a) != lowerAscii(b)) return false;
    }
    // The text ran out first: a prefix of more units never begins it.
    return np <= nt;
}

// An ASCII needle already folded to lower case, and where it has a byte that
// is no letter (one case only: found with memchr), -1 when it has none.
struct Needle {
    const char* p;
    int n;
    int anchor;
};

inline bool foldedAt(const char* t, const Needle& needle) {
    for (int k = 0; k < needle.n; ++k)
        if (lowerAscii(uchar(t[k])) != uchar(needle.p[k])) return false;
    return true;
}

// Whether an ASCII text holds the needle, letter case ignored.
bool asciiContains(const char* t, int nt, const Needle& needle) {
    if (needle.n == 0) return true;
    if (nt < needle.n) return false;
    const int last = nt - needle.n;  // the last place the needle can start
    if (needle.anchor >= 0) {
        const char a = needle.p[needle.anchor];
        const char* from = t + needle.anchor;
        const char* end = t + last + needle.anchor + 1;
        while (from < end) {
            const char* hit = static_cast<const char*>(std::memchr(from, a, std::size_t(end - from)));
            if (!hit) return false;
            if (foldedAt(hit - needle.anchor, needle)) return true;
            from = hit + 1;
        }
        return false;
    }
    const uchar first = uchar(needle.p[0]);
    for (int i = 0; i <= last; ++i)
        if ((uchar(t[i]) | 0x20) == first && foldedAt(t + i, needle)) return true;
    return false;
}

}  // namespace

LookupListModel::LookupListModel(QObject* parent) : QAbstractTableModel(parent) {}

int LookupListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return filtered_ ? int(shown_.size()) : int(rows_.size());
}

int LookupListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(captions_.size());
}

QVariant LookupListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= captions_.size() || role != Qt::DisplayRole) return {};
    const int row = listRow(index.row());
    if (row < 0) return {};
    return cell(row, index.column());
}

QVariant LookupListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return captions_.value(section);
    return {};
}

// ---- the block ------------------------------------------------------------------------------

LookupListModel::Text LookupListModel::text(int row, int column) const {
    const char* p = block_.data() + (rows_[std::size_t(row)] & kOffset);
    int n = readLength(p);
    for (int c = 0; c < column; ++c) {
        p += n;
        n = readLength(p);
    }
    return {p, n};
}

QString LookupListModel::cell(int row, int column) const {
    if (column < 0 || column >= kMaxColumns) return {};
    const Text t = text(row, column);
    return QString::fromUtf8(t.p, t.n);
}

QStringList LookupListModel::widestCells(int column, const std::function<int(QByteArrayView)>& width,
                                         int keep) const {
    QStringList out;
    if (column < 0 || column >= kMaxColumns || keep <= 0) return out;
    // The widest so far as (width, row), narrowest on top.
    std::vector<std::pair<int, int>> widest;
    const auto narrower = [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first > b.first; };
    for (int r = 0; r < count(); ++r) {
        const Text t = text(r, column);
        const int w = width(QByteArrayView(t.p, t.n));
        if (int(widest.size()) < keep) {
            widest.emplace_back(w, r);
            std::push_heap(widest.begin(), widest.end(), narrower);
        } else if (w > widest.front().first) {
            std::pop_heap(widest.begin(), widest.end(), narrower);
            widest.back() = {w, r};
            std::push_heap(widest.begin(), widest.end(), narrower);
        }
    }
    std::sort_heap(widest.begin(), widest.end(), narrower);
    for (const auto& [w, r] : widest) out << cell(r, column);
    return out;
}

LookupListModel::Entry LookupListModel::append(const QByteArray* cells) {
    const std::size_t at = block_.size();
    if (at > kOffset) throw std::length_error("a look-up list of more than 2 GB of text");
    bool wide = false;
    for (int c = 0; c < kMaxColumns; ++c) {
        writeLength(block_, quint32(cells[c].size()));
        block_.append(cells[c].constData(), std::size_t(cells[c].size()));
        wide = wide || !isAscii(cells[c].constData(), int(cells[c].size()));
    }
    return entryAt(block_, at, wide);
}

LookupListModel::Entry LookupListModel::append(const QString* cells) {
    const std::size_t at = block_.size();
    if (at > kOffset) throw std::length_error("a look-up list of more than 2 GB of text");
    bool wide = false;
    for (int c = 0; c < kMaxColumns; ++c) {
        const QString& s = cells[c];
        const char16_t* u = reinterpret_cast<const char16_t*>(s.constData());
        const qsizetype n = s.size();
        qsizetype i = 0;
        while (i < n && u[i] < 0x80) ++i;
        if (i == n) {
            // ASCII, a byte a unit: written straight in.
            writeLength(block_, quint32(n));
            const std::size_t from = block_.size();
            block_.resize(from + std::size_t(n));
            for (qsizetype k = 0; k < n; ++k) block_[from + std::size_t(k)] = char(u[k]);
        } else {
            const QByteArray utf8 = s.toUtf8();
            writeLength(block_, quint32(utf8.size()));
            block_.append(utf8.constData(), std::size_t(utf8.size()));
            wide = true;
        }
    }
    return entryAt(block_, at, wide);
}

LookupListModel::Entry LookupListModel::entryAt(const std::string& block, std::size_t at, bool wide) {
    // A row beyond ASCII is folded as QString folds it: it is never passed over.
    quint32 pairs = ~0u;
    if (!wide) {
        const char* p = block.data() + at;
        const int n0 = readLength(p);
        pairs = pairBits(p, n0);
        p += n0;
        const int n1 = readLength(p);
        pairs |= pairBits(p, n1);
    }
    return (Entry(pairs) << 32) | quint32(at) | (wide ? kWide : 0);
}

int LookupListModel::rowBytes(int row) const {
    const char* start = block_.data() + (rows_[std::size_t(row)] & kOffset);
    const Text last = text(row, kMaxColumns - 1);
    return int(last.p + last.n - start);
}

void LookupListModel::dropRowBytes(int row) { unused_ += std::size_t(rowBytes(row)); }

// A block more than half of which no row points at is written again, its rows in list order.
void LookupListModel::compactIfSparse() {
    if (unused_ < 4096 || unused_ * 2 < block_.size()) return;
    std::string fresh;
    fresh.reserve(block_.size() - unused_);
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const int n = rowBytes(int(r));
        const std::size_t at = fresh.size();
        fresh.append(block_.data() + (rows_[r] & kOffset), std::size_t(n));
        rows_[r] = (rows_[r] & ~Entry(kOffset)) | quint32(at);
    }
    block_.swap(fresh);
    unused_ = 0;
}

// ---- rows -----------------------------------------------------------------------------------

void LookupListModel::resetColumns(const QStringList& captions) {
    beginResetModel();
    captions_ = captions.mid(0, kMaxColumns);
    // The rows' room goes too (clear() keeps it): a list loaded again after
    // its reset never holds the old rows and the new at once.
    std::string().swap(block_);
    std::vector<Entry>().swap(rows_);
    std::vector<int>().swap(shown_);
    filtered_ = false;
    unused_ = 0;
    sorted_ = true;
    endResetModel();
}

void LookupListModel::setCaption(int column, const QString& caption) {
    if (column < 0 || column >= captions_.size()) return;
    captions_[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void LookupListModel::setKeyColumn(int column) {
    keyColumn_ = column;
    sorted_ = rows_.size() < 2;
}

void LookupListModel::beginRows(int expected) {
    beginResetModel();
    std::string().swap(block_);
    std::vector<Entry>().swap(rows_);
    std::vector<int>().swap(shown_);
    filtered_ = false;
    unused_ = 0;
    if (expected > 0) rows_.reserve(std::size_t(expected));
}

void LookupListModel::appendRow(const QString& first, const QString& second, const QString& third) {
    const QString cells[kMaxColumns] = {first, second, third};
    rows_.push_back(append(cells));
}

void LookupListModel::appendRowUtf8(QByteArrayView first, QByteArrayView second) {
    const std::size_t at = block_.size();
    if (at > kOffset) throw std::length_error("a look-up list of more than 2 GB of text");
    bool wide = false;
    for (const QByteArrayView cell : {first, second, QByteArrayView()}) {
        writeLength(block_, quint32(cell.size()));
        block_.append(cell.data(), std::size_t(cell.size()));
        wide = wide || !isAscii(cell.data(), int(cell.size()));
    }
    rows_.push_back(entryAt(block_, at, wide));
}

void LookupListModel::endRows() {
    block_.shrink_to_fit();
    rows_.shrink_to_fit();
    sortRows();
    endResetModel();
}

void LookupListModel::setRows(QVector<Row> rows) {
    beginRows(int(rows.size()));
    for (Row& r : rows) {
        rows_.push_back(append(r.cells));
        r = Row();  // each handed row let go of once it is in the block
    }
    QVector<Row>().swap(rows);
    endRows();
}

void LookupListModel::setCell(int row, int column, const QString& text) {
    if (column < 0 || column >= kMaxColumns) return;
    // A cell that already holds the text is left as it is: the lists' rows
    // brought up to date after a save mostly give them the names they hold.
    const QByteArray utf8 = text.toUtf8();
    const Text now = this->text(row, column);
    if (QByteArrayView(now.p, now.n) == QByteArrayView(utf8)) return;
    QByteArray cells[kMaxColumns];
    for (int c = 0; c < kMaxColumns; ++c) {
        const Text t = this->text(row, c);
        cells[c] = c == column ? utf8 : QByteArray(t.p, t.n);
    }
    dropRowBytes(row);
    rows_[std::size_t(row)] = append(cells);
    if (column == keyColumn_) sorted_ = false;
    shownTotal_ = -1;  // the row may have come into the filter or gone out of it
    compactIfSparse();
    const int shownAt = viewRow(row);
    if (shownAt >= 0) emit dataChanged(index(shownAt, column), index(shownAt, column));
}

bool LookupListModel::keyLess(Entry a, Entry b) const {
    const char* pa = block_.data() + (a & kOffset);
    const char* pb = block_.data() + (b & kOffset);
    int na = readLength(pa), nb = readLength(pb);
    for (int c = 0; c < keyColumn_; ++c) {
        pa += na;
        na = readLength(pa);
        pb += nb;
        nb = readLength(pb);
    }
    return foldedCompare(pa, na, pb, nb) < 0;
}

void LookupListModel::sortRows() {
    const auto less = [this](Entry a, Entry b) { return keyLess(a, b); };
    // Rows usually arrive in order already; sort only when they do not.
    if (!std::is_sorted(rows_.begin(), rows_.end(), less)) std::stable_sort(rows_.begin(), rows_.end(), less);
    sorted_ = true;
}

int LookupListModel::lowerBound(const QByteArray& key) const {
    int lo = 0, hi = int(rows_.size());
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const Text t = text(mid, keyColumn_);
        if (foldedCompare(t.p, t.n, key.constData(), int(key.size())) < 0) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

void LookupListModel::clearFilterForChange() {
    if (filtered_) setFilter(QString());
}

int LookupListModel::insertSorted(Row row) {
    clearFilterForChange();
    if (!sorted_) {
        // The new row goes in at the top, then the whole list is put in order;
        // the sort is stable, so the new row leads the rows with its key.
        const QByteArray key = row.cells[keyColumn_].toUtf8();
        insertAtTop(std::move(row));
        sort();
        return lowerBound(key);
    }
    const int at = lowerBound(row.cells[keyColumn_].toUtf8());
    beginInsertRows(QModelIndex(), at, at);
    rows_.insert(rows_.begin() + at, append(row.cells));
    endInsertRows();
    return at;
}

void LookupListModel::insertAtTop(Row row) {
    clearFilterForChange();
    beginInsertRows(QModelIndex(), 0, 0);
    rows_.insert(rows_.begin(), append(row.cells));
    endInsertRows();
    sorted_ = rows_.size() < 2;
}

void LookupListModel::removeAt(int row) {
    clearFilterForChange();
    beginRemoveRows(QModelIndex(), row, row);
    dropRowBytes(row);
    rows_.erase(rows_.begin() + row);
    compactIfSparse();
    endRemoveRows();
}

void LookupListModel::sort() {
    if (sorted_) return;
    clearFilterForChange();
    emit layoutAboutToBeChanged();
    sortRows();
    emit layoutChanged();
}

void LookupListModel::swapColumns(int a, int b) {
    if (a == b || a < 0 || b < 0 || a >= captions_.size() || b >= captions_.size()) return;
    beginResetModel();
    filtered_ = false;
    std::vector<int>().swap(shown_);
    captions_.swapItemsAt(a, b);
    // The block is written again with the two cells of every row swapped.
    std::string fresh;
    fresh.reserve(block_.size() - unused_);
    for (Entry& r : rows_) {
        Text t[kMaxColumns];
        for (int c = 0; c < kMaxColumns; ++c) t[c] = text(int(&r - rows_.data()), c);
        std::swap(t[a], t[b]);
        const std::size_t at = fresh.size();
        for (const Text& x : t) {
            writeLength(fresh, quint32(x.n));
            fresh.append(x.p, std::size_t(x.n));
        }
        r = entryAt(fresh, at, r & kWide);
    }
    block_.swap(fresh);
    unused_ = 0;
    sortRows();
    endResetModel();
}

int LookupListModel::findPrefix(const QString& text) const {
    const QByteArray key = text.toUtf8();
    const auto begins = [&](int i) {
        const Text t = this->text(i, keyColumn_);
        return foldedStartsWith(t.p, t.n, key.constData(), int(key.size()));
    };
    if (sorted_) {
        const int at = lowerBound(key);
        return at < count() && begins(at) ? at : -1;
    }
    for (int i = 0; i < count(); ++i)
        if (begins(i)) return i;
    return -1;
}

int LookupListModel::findExact(int column, const QString& text, Qt::CaseSensitivity cs) const {
    if (column < 0 || column >= kMaxColumns) return -1;
    const QByteArray key = text.toUtf8();
    const auto equal = [&](int i) {
        const Text t = this->text(i, column);
        if (cs == Qt::CaseSensitive) return t.n == key.size() && std::memcmp(t.p, key.constData(), std::size_t(t.n)) == 0;
        return foldedCompare(t.p, t.n, key.constData(), int(key.size())) == 0;
    };
    if (column == keyColumn_ && sorted_) {
        for (int at = lowerBound(key); at < count(); ++at) {
            const Text k = this->text(at, keyColumn_);
            if (foldedCompare(k.p, k.n, key.constData(), int(key.size())) != 0) break;
            if (equal(at)) return at;
        }
        return -1;
    }
    for (int i = 0; i < count(); ++i)
        if (equal(i)) return i;
    return -1;
}

// ---- the filter -----------------------------------------------------------------------------

namespace {
// The matching rows a look of the filter brings at once: some screens of them.
constexpr std::size_t kFilterPage = 512;
}  // namespace

int LookupListModel::setFilter(const QString& text) {
    if (text.isEmpty()) {
        if (filtered_) {
            beginResetModel();
            filtered_ = false;
            filterText_.clear();
            filterFolded_.clear();
            looked_ = 0;
            std::vector<int>().swap(shown_);
            endResetModel();
        }
        return rows_.empty() ? -1 : 0;
    }
    beginResetModel();
    filtered_ = true;
    filterText_ = text;
    filterFolded_ = text.toUtf8();
    filterAscii_ = isAscii(filterFolded_.constData(), int(filterFolded_.size()));
    filterAnchor_ = -1;
    filterPairs_ = filterAscii_ ? pairBits(filterFolded_.constData(), int(filterFolded_.size())) : 0;
    if (filterAscii_)
        for (int k = 0; k < filterFolded_.size(); ++k) {
            filterFolded_[k] = char(lowerAscii(uchar(filterFolded_[k])));
            if (filterAnchor_ < 0 && !(filterFolded_[k] >= 'a' && filterFolded_[k] <= 'z')) filterAnchor_ = k;
        }
    looked_ = 0;
    std::vector<int>().swap(shown_);
    shownTotal_ = -1;
    lookOn(kFilterPage, -1, true);
    endResetModel();
    return shown_.empty() ? -1 : shown_.front();
}

bool LookupListModel::matches(std::size_t r) const {
    // A row without every pair of the text's bytes cannot hold it.
    return (quint32(rows_[r] >> 32) & filterPairs_) == filterPairs_ && holdsFilter(r);
}

bool LookupListModel::holdsFilter(std::size_t r) const {
    const bool wide = rows_[r] & kWide;
    const char* p = block_.data() + (rows_[r] & kOffset);
    const int n0 = readLength(p);
    const Text first{p, n0};
    p += n0;
    const int n1 = readLength(p);
    const Text second{p, n1};
    const Needle needle{filterFolded_.constData(), int(filterFolded_.size()), filterAnchor_};
    const auto holds = [&](const Text& t) {
        if (filterAscii_ && !wide) return asciiContains(t.p, t.n, needle);
        return QString::fromUtf8(t.p, t.n).contains(filterText_, Qt::CaseInsensitive);
    };
    return holds(first) || holds(second);
}

void LookupListModel::lookOn(std::size_t wanted, int through, bool inReset) {
    std::vector<int> found;
    std::size_t r = looked_;
    // The rows are looked at a stretch at a time: first the rows whose pairs
    // of bytes allow the text, from their entries alone, then those rows'
    // texts, each asked for a few rows ahead so that the reads overlap. The
    // look ends where a row-by-row look would: once a page is found and
    // `through` is passed.
    constexpr std::size_t kStretch = 4096, kAhead = 16;
    const Entry* entries = rows_.data();
    const std::size_t n = rows_.size();
    const quint32 pairs = filterPairs_;
    std::vector<quint32> maybe;
    std::size_t examined = r;  // the rows before this one are looked at
    const auto stopAt = [&]() -> std::size_t {
        // Where the look stops with the page found: at once, or past `through`.
        return through < 0 ? examined : std::max(examined, std::size_t(through) + 1);
    };
    while (r < n) {
        if (found.size() >= wanted && stopAt() <= r) break;
        const std::size_t end = std::min(n, r + kStretch);
        maybe.clear();
        for (std::size_t i = r; i < end; ++i)
            if ((quint32(entries[i] >> 32) & pairs) == pairs) maybe.push_back(quint32(i));
        bool stopped = false;
        for (std::size_t k = 0; k < maybe.size(); ++k) {
            const std::size_t c = maybe[k];
            if (found.size() >= wanted && c >= stopAt()) {
                r = stopAt();
                stopped = true;
                break;
            }
            if (k + kAhead < maybe.size()) __builtin_prefetch(block_.data() + (entries[maybe[k + kAhead]] & kOffset));
            if (holdsFilter(c)) found.push_back(int(c));
            examined = c + 1;
        }
        if (stopped) break;
        if (found.size() >= wanted && stopAt() <= end) {
            r = stopAt();
            break;
        }
        r = end;
        examined = end;
    }
    looked_ = r;
    if (found.empty()) return;
    const int at = int(shown_.size());
    if (!inReset) beginInsertRows(QModelIndex(), at, at + int(found.size()) - 1);
    shown_.insert(shown_.end(), found.begin(), found.end());
    if (!inReset) endInsertRows();
}

bool LookupListModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && filtered_ && looked_ < rows_.size();
}

void LookupListModel::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent)) lookOn(kFilterPage, -1, false);
}

bool LookupListModel::rowShown(int row) const {
    if (row < 0 || row >= count()) return false;
    if (!filtered_) return true;
    if (std::size_t(row) >= looked_) return matches(std::size_t(row));
    return std::binary_search(shown_.begin(), shown_.end(), row);
}

int LookupListModel::viewRow(int row) const {
    if (row < 0 || row >= count()) return -1;
    if (!filtered_) return row;
    const auto it = std::lower_bound(shown_.begin(), shown_.end(), row);
    return it != shown_.end() && *it == row ? int(it - shown_.begin()) : -1;
}

int LookupListModel::listRow(int viewRow) const {
    if (viewRow < 0) return -1;
    if (!filtered_) return viewRow < count() ? viewRow : -1;
    return viewRow < int(shown_.size()) ? shown_[std::size_t(viewRow)] : -1;
}

int LookupListModel::firstShownFrom(int row) const {
    if (row < 0 || row >= count()) return -1;
    if (!filtered_) return row;
    if (std::size_t(row) < looked_) {
        const auto it = std::lower_bound(shown_.begin(), shown_.end(), row);
        if (it != shown_.end()) return *it;
        row = int(looked_);
    }
    for (std::size_t r = std::size_t(row); r < rows_.size(); ++r)
        if (matches(r)) return int(r);
    return -1;
}

int LookupListModel::revealRow(int row) {
    if (row < 0 || row >= count()) return -1;
    if (filtered_ && std::size_t(row) >= looked_) lookOn(0, row, false);
    return viewRow(row);
}

int LookupListModel::stepShown(int row, int step) {
    const int from = row < 0 ? (step > 0 ? -1 : -2) : viewRow(row);
    if (from == -2) return -1;
    const int to = from + step;
    if (to < 0) return -1;
    while (to >= rowCount() && canFetchMore(QModelIndex())) fetchMore(QModelIndex());
    return listRow(to);
}

int LookupListModel::shownCount() const {
    if (!filtered_) return count();
    if (shownTotal_ < 0) {
        std::size_t n = shown_.size();
        for (std::size_t r = looked_; r < rows_.size(); ++r) n += matches(r);
        shownTotal_ = int(n);
    }
    return shownTotal_;
}

void LookupListModel::revealViewRows(int viewRows) {
    if (!filtered_ || viewRows <= int(shown_.size()) || looked_ >= rows_.size()) return;
    lookOn(std::size_t(viewRows) - shown_.size(), -1, false);
}
