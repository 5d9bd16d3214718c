#pragma once

#include <QLabel>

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

    bool breaksAnywhere() const;
    Extras extras() const;
    qreal widestWord() const;
    QSize wrappedSize(int textWidth) const;
    QString layoutText() const;

    mutable QString measuredText_;
    mutable qreal widestWord_ = -1;
};

}  // namespace mirelo::ui
