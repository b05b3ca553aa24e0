#pragma once

#include <QHash>
#include <QString>

// Statement texts made once for each shape a caller meets (the tables and
// columns, how many codes or parts a read asks) and kept: a read or insert
// that runs again and again then builds only its values. A few dozen shapes
// at most (`most`); should more come, the kept ones go. A caller keeps one
// per thread (`thread_local KeptTexts texts;`).
class KeptTexts {
public:
    explicit KeptTexts(qsizetype most = 64) : most_(most) {}

    // The text of `shape`, made by `make()` when it is not kept yet. The
    // reference holds until the next call.
    template <typename Make>
    const QString& of(const QString& shape, Make&& make) {
        auto it = texts_.constFind(shape);
        if (it == texts_.cend()) {
            if (texts_.size() >= most_) texts_.clear();
            it = texts_.insert(shape, make());
        }
        return *it;
    }

private:
    qsizetype most_;
    QHash<QString, QString> texts_;
};
