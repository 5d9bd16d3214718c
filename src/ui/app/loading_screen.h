#pragma once

#include <QWidget>

namespace mirelo::ui {

// Shown while the saved state loads: a spinner over the brand name.
class LoadingScreen : public QWidget {
    Q_OBJECT

  public:
    static constexpr const char* kBrandText = "Mirelo by Orvane";

    explicit LoadingScreen(QWidget* parent = nullptr);
};

}  // namespace mirelo::ui
