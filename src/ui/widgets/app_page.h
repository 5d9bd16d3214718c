#pragma once

#include <QScrollArea>

class QVBoxLayout;

namespace mirelo::core {
class LanguageTexts;
}  // namespace mirelo::core

namespace mirelo::ui {

class BrandFooter;

// A vertically scrolling page: its parts one below the other, then some space and the
// BrandFooter. Every tab screen is one.
class AppPage : public QScrollArea {
    Q_OBJECT

  public:
    explicit AppPage(const core::LanguageTexts& texts, QWidget* parent = nullptr);

    void addPart(QWidget* part);
    QVBoxLayout* parts() const { return parts_; }
    BrandFooter* footer() const { return footer_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QVBoxLayout* parts_ = nullptr;
    BrandFooter* footer_ = nullptr;
};

}  // namespace mirelo::ui
