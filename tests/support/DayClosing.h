#pragma once

#include <QTime>

// A day closing at midnight locks every later minute of the day, but none in the
// first minute after midnight. A test that sets the closing to 00:00 and expects
// the lock asks this before its clicks: true from 00:01 until half a minute before
// midnight, so that the clicks that follow cannot meet the day turning.
inline bool midnightClosingLocksNow() {
    const QTime now = QTime::currentTime();
    return now >= QTime(0, 1) && now < QTime(23, 59, 30);
}
