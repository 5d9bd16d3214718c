#pragma once

#include <QMargins>
#include <QWidget>

class QFrame;
class QVBoxLayout;

namespace mirelo::ui {

// A flat white card with a thin border. Its parts go in body(), one below the other.
class AppCard : public QWidget {
    Q_OBJECT

  public:
    explicit AppCard(QWidget* child = nullptr, QMargins margin = {}, QWidget* parent = nullptr);

    QVBoxLayout* body() const { return body_; }
    QFrame* surface() const { return surface_; }

  private:
    QFrame* surface_;
    QVBoxLayout* body_;
};

}  // namespace mirelo::ui
