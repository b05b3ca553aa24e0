#include "printing/NearestItem.h"

#include <cmath>

namespace NearestItem {

float GivePointDistance(float x1, float y1, float x2, float y2) {
    const float dx = std::fabs(x1 - x2), dy = std::fabs(y1 - y2);
    return std::sqrt(dx * dx + dy * dy);
}

float GiveFieldGap(const QRectF& a, const QRectF& b) {
    const QPointF ca[] = {a.topLeft(), QPointF(a.left() + a.width(), a.top()), QPointF(a.left(), a.top() + a.height()),
                          QPointF(a.left() + a.width(), a.top() + a.height())};
    const QPointF cb[] = {b.topLeft(), QPointF(b.left() + b.width(), b.top()), QPointF(b.left(), b.top() + b.height()),
                          QPointF(b.left() + b.width(), b.top() + b.height())};
    float best = -1;
    for (const QPointF& p : ca)
        for (const QPointF& q : cb) {
            const float d = GivePointDistance(float(p.x()), float(p.y()), float(q.x()), float(q.y()));
            if (best < 0 || d < best) best = d;
        }
    return best;
}

int GiveNearestField(const QList<QRectF>& items, int selected, int direction) {
    if (selected < 1 || selected > items.size() || direction < Left || direction > Down) return selected;
    const QRectF& from = items[selected - 1];
    int best = selected;
    for (int i = 1; i <= items.size(); ++i) {
        if (i == selected) continue;
        const QRectF& r = items[i - 1];
        const bool candidate = (direction == Left && r.left() < from.left()) ||
                               (direction == Right && r.left() > from.left()) ||
                               (direction == Up && r.top() < from.top()) ||
                               (direction == Down && r.top() > from.top());
        if (!candidate) continue;
        if (best == selected || GiveFieldGap(from, r) < GiveFieldGap(from, items[best - 1])) best = i;
    }
    return best;
}

}  // namespace NearestItem
