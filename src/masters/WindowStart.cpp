#include "masters/WindowStart.h"

#include "core/ui/WindowSetup.h"

#include <QLineEdit>
#include <QString>

#include <exception>

void startCatalogueWindow(QWidget* window, KeyPreview::Handler onKey) {
    KeyPreview::install(window, std::move(onKey));
    try {
        sbCentreForm(window);
    } catch (const std::exception&) {
    }
}

QLineEdit* namedLineEdit(QWidget* parent, const char* name, int maxLength, const QString& tip) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMaxLength(maxLength);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}
