#pragma once

#include <QPlainTextEdit>

namespace mirelo::ui {

// A multi-line plain text field that stands `minLines` lines high while its text is short, grows
// with the text (wrapped lines count) up to `maxLines`, and scrolls beyond. Tab moves the focus
// on, as in any form; Enter starts a new line.
class GrowingTextField : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit GrowingTextField(int minLines = 2, int maxLines = 4, QWidget* parent = nullptr);

    void setLineRange(int minLines, int maxLines);
    int minLines() const { return minLines_; }
    int maxLines() const { return maxLines_; }
    // How many lines the text takes at the field's current width.
    int textLineCount() const;
    // How many lines the field's height shows.
    int shownLineCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    int lineCountForWidth(int textWidth) const;
    int chromeHeight() const;
    int heightForLines(int lines) const;
    void followText();

    int minLines_;
    int maxLines_;
    int shownLines_;
    int measuredChrome_ = -1;
};

}  // namespace mirelo::ui
