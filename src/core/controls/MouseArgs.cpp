#include "core/controls/MouseArgs.h"

#include "platform/KeyCodes.h"
#include "platform/Twips.h"

#include <QMouseEvent>

MouseArgs MouseArgs::of(const QMouseEvent* e) {
    MouseArgs a;
    a.button = KeyCodes::buttonMask(e->type() == QEvent::MouseMove ? e->buttons() : e->button());
    a.shift = KeyCodes::shiftState(e->modifiers());
    a.x = float(e->position().x() * Twips::kPerPixel);
    a.y = float(e->position().y() * Twips::kPerPixel);
    return a;
}
