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

  private:
    InfoRow* row_;
};

}  // namespace mirelo::ui
