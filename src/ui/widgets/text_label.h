#pragma once

#include <QLabel>
#include <array>
#include <cstddef>
#include <limits>

namespace mirelo::ui {

// The kit's label. It shows plain text (a person's text is never read as markup) and wraps at
// word boundaries like any label; a word wider than the line, such as a pasted link or a held key,
// breaks anywhere instead of widening the page.
class TextLabel : public QLabel {
    Q_OBJECT

  public:
    explicit TextLabel(QWidget* parent = nullptr);
    explicit TextLabel(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    struct Extras {
        int horizontal = 0;
        int vertical = 0;
        int indent = 0;
    };

    // What a measured height depends on besides the width.
    struct Measure {
        QString text;
        QFont font;
        Qt::Alignment alignment;
        QMargins margins;
        int margin = 0;
        int indent = 0;
        int minimumHeight = 0;
        bool wordWrap = false;
        bool breaksAnywhere = false;
        bool operator==(const Measure&) const = default;
    };
    struct MeasuredHeight {
        int width = std::numeric_limits<int>::min();
        int height = 0;
    };

    int measureHeightForWidth(int width) const;
    Measure currentMeasure() const;
    bool breaksAnywhere() const;
    Extras extras() const;
    qreal widestWord() const;
    QSize wrappedSize(int textWidth) const;
    QString layoutText() const;

    mutable QString measuredText_;
    mutable qreal widestWord_ = -1;
    // Layouts ask the same heights again and again (a page of thousands of rows relaid after one
    // change): text is shaped once per width, not once per question. A row's labels are asked
    // in turn at four widths or so while a page settles; a cache smaller than that would miss
    // every time.
    mutable Measure heightsMeasure_;
    mutable std::array<MeasuredHeight, 8> heights_;
    mutable std::size_t nextHeight_ = 0;
};

}  // namespace mirelo::ui
