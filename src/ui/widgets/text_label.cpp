/*
 * Measures and paints wrapped plain text so that a word too wide for its line is broken instead of
 * forcing the label wider. breaksAnywhere() decides whether a label qualifies, and widestWord()
 * whether the width at hand calls for it; in other cases QLabel does the work. Measuring and
 * painting must apply the same test and the same wrap options, or the height given to layouts
 * would not match the lines drawn. Word widths and heights are cached, since shaping text is
 * costly.
 */
#include "ui/widgets/text_label.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QtMath>

namespace mirelo::ui {
namespace {

// Below this a label may break a word when its row has no more room; ordinary words stay whole.
constexpr int kNarrowestColumnInEms = 4;
// A wrapped label's preferred width, as QLabel takes it.
constexpr int kPreferredLineInChars = 80;

// Shared by wrappedSize() and paintEvent(), so both break lines at the same places. The alignment
// is resolved for the direction first: a leading alignment becomes right in a right-to-left label.
QTextOption wrapAnywhereOption(Qt::Alignment alignment, Qt::LayoutDirection direction) {
    QTextOption option(QStyle::visualAlignment(direction, alignment) & Qt::AlignHorizontal_Mask);
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

}  // namespace

TextLabel::TextLabel(QWidget* parent) : TextLabel(QString(), parent) {}

TextLabel::TextLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    // The format is set before the text, so the text is never examined for markup.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setText(text);
}

QString TextLabel::layoutText() const {
    QString shown = text();
    // QTextLayout does not start a new line at '\n', but it does at a line separator.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return shown;
}

void TextLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        // -1 means not measured. Only the font needs this reset: widestWord() notices a new text
        // by comparing it with measuredText_.
        widestWord_ = -1;
    }
    QLabel::changeEvent(event);
}

qreal TextLabel::widestWord() const {
    if (widestWord_ >= 0 && measuredText_ == text()) {
        return widestWord_;
    }
    measuredText_ = text();
    // Laid out at no width, every line holds one unbreakable run.
    QTextLayout layout(layoutText(), font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(0);
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    widestWord_ = widest;
    return widest;
}

// Collects the space around the text, following QLabel's rule that a negative indent on a framed
// label means half an 'x' less the margin. The indent takes up room only along an edge the text is
// aligned to: with no contents margins, a margin of 2 and an indent of 6, left-aligned text loses
// 2 + 2 + 6 = 10 pixels of width, centred text only 4.
TextLabel::Extras TextLabel::extras() const {
    const QMargins margins = contentsMargins();
    Extras result{.horizontal = margins.left() + margins.right() + 2 * margin(),
                  .vertical = margins.top() + margins.bottom() + 2 * margin()};
    int indentation = indent();
    if (indentation < 0 && frameWidth() > 0) {
        indentation = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    }
    if (indentation > 0) {
        result.indent = indentation;
        if ((alignment() & (Qt::AlignLeft | Qt::AlignRight)) != 0) {
            result.horizontal += indentation;
        }
        if ((alignment() & (Qt::AlignTop | Qt::AlignBottom)) != 0) {
            result.vertical += indentation;
        }
    }
    return result;
}

bool TextLabel::breaksAnywhere() const {
    // Markup, pictures and mnemonics keep QLabel's own drawing.
    return wordWrap() && textFormat() == Qt::PlainText &&
           (buddy() == nullptr || !text().contains(QLatin1Char('&'))) && !text().isEmpty();
}

QSize TextLabel::wrappedSize(int textWidth) const {
    QTextLayout layout(layoutText(), font());
    layout.setTextOption(wrapAnywhereOption(alignment(), layoutDirection()));
    qreal height = 0;
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A label narrower than its margins gives a width of zero or less; one pixel still lets
        // the layout go on to the end of the text.
        line.setLineWidth(qMax(1, textWidth));
        height += line.height();
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    // Rounded up, so a fraction of a pixel is not cut off.
    return {qCeil(widest), qCeil(height)};
}

QSize TextLabel::sizeHint() const {
    const QSize hint = QLabel::sizeHint();
    if (!breaksAnywhere()) {
        return hint;
    }
    const Extras extra = extras();
    const int preferred = fontMetrics().averageCharWidth() * kPreferredLineInChars;
    // QLabel's hint exceeds the preferred width when one word does. With an average character of 7
    // pixels the limit is 560: a hint of 500 stands, while one of 900 is measured again with its
    // long word broken at 560.
    if (hint.width() - extra.horizontal <= preferred) {
        return hint;
    }
    const QSize text = wrappedSize(preferred);
    return QSize(text.width() + extra.horizontal, text.height() + extra.vertical)
        .expandedTo(minimumSize());
}

QSize TextLabel::minimumSizeHint() const {
    QSize hint = QLabel::minimumSizeHint();
    if (breaksAnywhere()) {
        const int narrowest =
            extras().horizontal +
            fontMetrics().horizontalAdvance(QLatin1Char('M')) * kNarrowestColumnInEms;
        // This can only lower QLabel's minimum. With an 'M' of 12 pixels and no extras, a
        // 300-pixel word asks for 48, while a short word that needs 30 keeps 30. An explicit
        // minimum width above 48 replaces the 48.
        hint.setWidth(qMin(hint.width(), qMax(narrowest, minimumWidth())));
    }
    return hint;
}

TextLabel::Measure TextLabel::currentMeasure() const {
    return Measure{.text = text(),
                   .font = font(),
                   .alignment = alignment(),
                   .margins = contentsMargins(),
                   .margin = margin(),
                   .indent = indent(),
                   .minimumHeight = minimumHeight(),
                   .wordWrap = wordWrap(),
                   .breaksAnywhere = breaksAnywhere()};
}

int TextLabel::heightForWidth(int width) const {
    Measure measure = currentMeasure();
    if (!(measure == heightsMeasure_)) {
        heightsMeasure_ = std::move(measure);
        // Every slot returns to the impossible default width, so no height measured under the old
        // text, font or margins can match.
        heights_.fill({});
    }
    for (const MeasuredHeight& known : heights_) {
        if (known.width == width) {
            return known.height;
        }
    }
    const int height = measureHeightForWidth(width);
    // Slots are reused in turn, so once all eight are filled the oldest height is the one
    // replaced.
    heights_.at(nextHeight_) = {.width = width, .height = height};
    nextHeight_ = (nextHeight_ + 1) % heights_.size();
    return height;
}

int TextLabel::measureHeightForWidth(int width) const {
    if (!breaksAnywhere()) {
        return QLabel::heightForWidth(width);
    }
    const Extras extra = extras();
    const int textWidth = width - extra.horizontal;
    // When each word fits, both ways of wrapping come out alike and QLabel measures. A 130-pixel
    // word in a label without extras takes this path at width 140, but is broken and measured
    // below at width 100.
    if (widestWord() <= textWidth) {
        return QLabel::heightForWidth(width);
    }
    return qMax(wrappedSize(textWidth).height() + extra.vertical, minimumHeight());
}

void TextLabel::paintEvent(QPaintEvent* event) {
    const Extras extra = extras();
    // Takes off the same margins and indent as extras(), so the width tested here is the one
    // measureHeightForWidth() tested.
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    if (extra.indent > 0) {
        const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
        area.adjust((align & Qt::AlignLeft) ? extra.indent : 0,
                    (align & Qt::AlignTop) ? extra.indent : 0,
                    (align & Qt::AlignRight) ? -extra.indent : 0,
                    (align & Qt::AlignBottom) ? -extra.indent : 0);
    }
    if (!breaksAnywhere() || widestWord() <= area.width()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // QLabel's paintEvent is skipped on this path, so the frame has to be drawn here.
    drawFrame(&painter);
    QTextLayout layout(layoutText(), font());
    layout.setTextOption(wrapAnywhereOption(alignment(), layoutDirection()));
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    qreal top = area.top();
    // Text 40 high in an area of 60 starts 10 down when centred, 20 down at the bottom. Text
    // higher than the area gets a negative offset and starts above it.
    if ((alignment() & Qt::AlignVCenter) != 0) {
        top += (area.height() - height) / 2;
    } else if ((alignment() & Qt::AlignBottom) != 0) {
        top += area.height() - height;
    }
    // Lines that overflow the area are cut here rather than painted over the margins and frame.
    painter.setClipRect(area);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, foregroundRole()));
    layout.draw(&painter, QPointF(area.left(), top));
}

}  // namespace mirelo::ui
