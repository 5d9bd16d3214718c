#pragma once

#include <QFrame>
#include <QRgb>

class QLabel;

namespace mirelo::ui {

class AppAssets;

// One counter of the day: an icon, a value, a label and the colour they share.
struct StatItem {
    QString iconName;
    QString value;
    QString label;
    QRgb color;
};

// A counter's tile: the icon in a tinted circle beside the value in large bold type over the
// label.
class StatTile : public QFrame {
    Q_OBJECT

  public:
    StatTile(const AppAssets& assets, const StatItem& item, QWidget* parent = nullptr);

    void setTexts(const StatItem& item);
    QLabel* valueLabel() const { return value_; }
    QLabel* captionLabel() const { return label_; }

  private:
    QLabel* value_;
    QLabel* label_;
};

}  // namespace mirelo::ui
