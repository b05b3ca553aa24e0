#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class Connection;

// The account-group tree read in one query: each head's name as stored (a
// report that shows it trimmed trims it) and the heads filed under it, in
// code order.
class AccountTree {
public:
    // Errors reach the caller.
    static AccountTree read(Connection& conn);

    bool contains(qint16 head) const { return names_.contains(head); }
    // The head's name; empty text when no head has the code.
    QString name(qint16 head) const { return names_.value(head); }
    // The heads filed directly under the head, in code order.
    QList<qint16> children(qint16 head) const { return children_.value(head); }
    // The head and every head below it, depth first (a head's own place before
    // its sub-heads). The trees of the heads in `skip` are left out wherever
    // they hang. A head met a second time (a loop in the chart) is not walked again.
    QList<qint16> walk(qint16 root, const QSet<qint16>& skip = {}) const;

private:
    QHash<qint16, QString> names_;
    QHash<qint16, QList<qint16>> children_;
};
