#pragma once

#include <QWidget>

class QFrame;
class QLabel;

// The look-up library's own windows live in its namespace, apart from the
// program's windows of the same names.
namespace ProductList {

// The small borderless box shown while a look-up list loads.
class frmProgress : public QWidget {
    Q_OBJECT
public:
    frmProgress();

    QFrame* const Frame1;
    QLabel* const lblProgress;

    // Shows the caption at once (the load does not return to the event loop).
    void setCaption(const QString& caption);
};

}  // namespace ProductList
