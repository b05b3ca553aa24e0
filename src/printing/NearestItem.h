#pragma once

#include <QList>
#include <QRectF>

// The arrow keys of the label canvas move the selection to the nearest item in
// the arrow's direction. Items are rectangles; indexes here count from 1 as the
// designer numbers its items.
namespace NearestItem {

enum Direction { Left = 1, Right = 2, Up = 3, Down = 4 };

// The straight-line distance between two points.
float GivePointDistance(float x1, float y1, float x2, float y2);
// The smallest of the 16 distances between a corner of one rectangle and a
// corner of the other.
float GiveFieldGap(const QRectF& a, const QRectF& b);
// The nearest item whose left (Left, Right) or top (Up, Down) edge lies beyond
// the selected item's in the direction; ties go to the lower index. The selected
// index itself when none does or the direction is none of 1..4.
int GiveNearestField(const QList<QRectF>& items, int selected, int direction);

}  // namespace NearestItem
