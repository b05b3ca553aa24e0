#pragma once

class QWidget;

// A small window shown over another one (the change calculator over the sales
// window, the product enquiry over an entry window) hands the activation back
// to the window that was active when it was shown, once it is hidden or
// closed: the window system may leave no window active, and the clerk's next
// keys would then reach no control. The window given it keeps what had its focus.
namespace ReturnsActivation {

void install(QWidget* window);

}  // namespace ReturnsActivation
