#include "ui/widgets/growing_text_field.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>

namespace mirelo::ui {

GrowingTextField::GrowingTextField(int minLines, int maxLines, QWidget* parent)
    : QPlainTextEdit(parent), minLines_(1), maxLines_(1), shownLines_(1) {
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A word longer than the field breaks onto the next line instead of hiding its end.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(document(), &QTextDocument::contentsChanged, this, &GrowingTextField::followText);
    setLineRange(minLines, maxLines);
}

void GrowingTextField::setLineRange(int minLines, int maxLines) {
    minLines_ = qMax(1, minLines);
    maxLines_ = qMax(minLines_, maxLines);
    shownLines_ = 0;
    followText();
}

int GrowingTextField::lineCountForWidth(int textWidth) const {
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(wordWrapMode());
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        QTextLayout layout(block.text(), font());
        layout.setTextOption(option);
        layout.beginLayout();
        int blockLines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(textWidth);
            ++blockLines;
        }
        layout.endLayout();
        lines += qMax(1, blockLines);
    }
    return lines;
}

int GrowingTextField::textLineCount() const {
    const int margin = qCeil(document()->documentMargin());
    return lineCountForWidth(qMax(1, viewport()->width() - 2 * margin));
}

int GrowingTextField::shownLineCount() const {
    return shownLines_;
}

int GrowingTextField::chromeHeight() const {
    // Border and padding as the style lays the viewport out: the scroll area places it again on
    // every resize and change of style, so the difference is always the current one.
    return height() - viewport()->height();
}

int GrowingTextField::heightForLines(int lines) const {
    // The editor lays each line out on whole pixels, and counts its last line as shown only with
    // a pixel to spare below it.
    const int line = qCeil(QFontMetricsF(font()).lineSpacing());
    constexpr int kSpare = 2;
    return lines * line + qCeil(2 * document()->documentMargin()) + kSpare + chromeHeight();
}

void GrowingTextField::followText() {
    const int lines = qBound(minLines_, textLineCount(), maxLines_);
    if (lines != shownLines_) {
        shownLines_ = lines;
        updateGeometry();
    }
}

QSize GrowingTextField::sizeHint() const {
    return {QPlainTextEdit::sizeHint().width(), heightForLines(shownLines_)};
}

QSize GrowingTextField::minimumSizeHint() const {
    return {QPlainTextEdit::minimumSizeHint().width(), heightForLines(shownLines_)};
}

void GrowingTextField::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    // The first layout may come before the style sheet's border and padding were known.
    if (chromeHeight() != measuredChrome_) {
        measuredChrome_ = chromeHeight();
        updateGeometry();
    }
    followText();
}

void GrowingTextField::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateGeometry();
        followText();
    }
}

}  // namespace mirelo::ui
