#include "masters/WindowStart.h"

#include "core/ui/WindowSetup.h"

#include <exception>

void startCatalogueWindow(QWidget* window, KeyPreview::Handler onKey) {
    KeyPreview::install(window, std::move(onKey));
    try {
        sbCentreForm(window);
    } catch (const std::exception&) {
    }
}
