/*
 * Makes a whole row act as one button: the child icons and labels let mouse events through, and
 * the button paints the hover layer and the outline beneath them. The labels hold title and value,
 * and the setters also copy these to the button's own text and accessible texts.
 */
#include "ui/widgets/list_tile_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/theme/focus_mark.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

constexpr int kPadding = 12;

QLabel* passiveLabel(const char* role, QWidget* parent) {
    auto* label = new TextLabel(parent);
    setStyleRole(*label, role);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Presses on the text must reach the button below, as with the two icons.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace

ListTileButton::ListTileButton(const QIcon& leading, const QIcon& trailing, QWidget* parent)
    : QAbstractButton(parent),
      leading_(new IconView(leading, metrics::iconSize, this)),
      title_(passiveLabel("tileTitle", this)),
      value_(passiveLabel("tileValue", this)),
      trailing_(new IconView(trailing, metrics::iconSize, this)) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Repaints on enter and leave, which paintEvent() needs because it reads underMouse().
    setAttribute(Qt::WA_Hover);
    // Like a text field, it shows the focus by its own thicker outline.
    setPaintsOwnFocusMark(*this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    leading_->setAttribute(Qt::WA_TransparentForMouseEvents);
    trailing_->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* texts = new QVBoxLayout();
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(metrics::space2xs);
    texts->addWidget(title_);
    texts->addWidget(value_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->setSpacing(metrics::spaceXl);
    layout->addWidget(leading_, 0, Qt::AlignVCenter);
    layout->addLayout(texts, 1);
    layout->addWidget(trailing_, 0, Qt::AlignVCenter);
}

void ListTileButton::setTitle(const QString& title) {
    title_->setText(title);
    updateAccessibleName();
}

void ListTileButton::setValue(const QString& value) {
    value_->setText(value);
    updateAccessibleName();
}

QString ListTileButton::title() const {
    return title_->text();
}

QString ListTileButton::value() const {
    return value_->text();
}

// The button's own text is not painted: paintEvent() leaves the words to the labels. The value
// becomes the accessible description, so it is not part of the name.
void ListTileButton::updateAccessibleName() {
    setText(title_->text());
    setAccessibleName(title_->text());
    setAccessibleDescription(value_->text());
}

QSize ListTileButton::sizeHint() const {
    // Raises only the height: the 0 leaves the layout's width as it is, and a row already taller
    // than the minimum keeps its height.
    return layout()->sizeHint().expandedTo({0, metrics::minButtonSize});
}

QSize ListTileButton::minimumSizeHint() const {
    return layout()->minimumSize().expandedTo({0, metrics::minButtonSize});
}

bool ListTileButton::event(QEvent* event) {
    // A dynamic property change does not repaint a widget by itself, so the look is refreshed
    // here.
    if (event->type() == QEvent::DynamicPropertyChange) {
        update();
    }
    return QAbstractButton::event(event);
}

void ListTileButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (underMouse() || isDown()) {
        QColor layer = themeColor(colors::onSurface);
        layer.setAlphaF(isDown() ? 0.12F : 0.06F);
        painter.setPen(Qt::NoPen);
        painter.setBrush(layer);
        painter.drawRoundedRect(area, metrics::cornerRadius, metrics::cornerRadius);
    }
    // Outlined like the text fields beside it; the keyboard focus thickens the line.
    const bool keyboardFocus = showsFocusMark(*this);
    painter.setPen(keyboardFocus ? QPen(themeColor(colors::primary), metrics::focusedBorderWidth)
                                 : QPen(themeColor(colors::outline), metrics::borderWidth));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path: one pixel wide, it fills whole pixels when the path is inset
    // by 0.5, and two pixels wide when it is inset by 1.
    const QRectF line = keyboardFocus ? area : QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(line, metrics::cornerRadius, metrics::cornerRadius);
}

void ListTileButton::keyPressEvent(QKeyEvent* event) {
    // Space is left to the base class, which presses on key down and clicks on release.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

}  // namespace mirelo::ui
