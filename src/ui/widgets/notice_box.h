#pragma once

#include <QFrame>

namespace mirelo::ui {

class AppAssets;
class InfoRow;

// An InfoRow on a warm box: warnings and notices.
class NoticeBox : public QFrame {
    Q_OBJECT

  public:
    NoticeBox(const AppAssets& assets, const QString& iconName, const QString& title,
              const QString& body, QWidget* parent = nullptr);

    InfoRow* row() const { return row_; }
    // Adds `widget` under the row's texts, lined up with them, at its own width.
    void addBelow(QWidget* widget);

  private:
    InfoRow* row_;
};

}  // namespace mirelo::ui
