#pragma once

#include "reports/BookRows.h"

#include <QList>
#include <QString>

// A due-days or ageing report as its window hands it on: the viewer's frame
// and rows, or, when `message` is not empty, the message the window shows in
// place of a viewer.
struct AgeingReport {
    BookLayout layout;
    QList<BookRow> rows;
    QString message;
};
