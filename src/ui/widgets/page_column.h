#pragma once

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace mirelo::ui {

struct PageColumn {
    QWidget* widget;
    QVBoxLayout* layout;
};

// Lays `host` out as one column, centred and at most `maxWidth` wide, with `padding` around it
// (the sides grow when the host is wider).
PageColumn makeCentredColumn(QWidget& host, int maxWidth, int padding);

// Turns a scroll area into a page: the page background, vertical scrolling only, and a centred
// column with `padding` around it.
PageColumn makeScrollingColumn(QScrollArea& area, int maxWidth, int padding);

}  // namespace mirelo::ui
