/*
 * Draws and operates a whole row as a single button. A layout holds the badge, the two labels and
 * the arrow, and the size methods pass that layout's needs on, because QAbstractButton knows
 * nothing of it. Painting adds only a background and a focus outline behind the children.
 */
#include "ui/wellbeing/calm_exercise_row.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/theme/app_assets.h"
#include "ui/theme/keyboard_focus_marker.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/round_badge.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

constexpr int kBadgeSize = 44;
constexpr int kPadding = 10;

}  // namespace

CalmExerciseRow::CalmExerciseRow(const AppAssets& assets, const QString& iconName, QWidget* parent)
    : QAbstractButton(parent), title_(new TextLabel(this)), body_(new TextLabel(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    auto* badge = new RoundBadge(kBadgeSize, colors::primaryContainer, this);
    badge->setIcon(assets.icon(iconName, colors::primary), metrics::iconSize);
    setStyleRole(*title_, "infoRowTitle");
    setStyleRole(*body_, "body");
    for (QLabel* label : {title_, body_}) {
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        // The labels cover much of the row; letting the mouse through them makes a click on the
        // text a click on the button.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    auto* arrow = new IconView(assets.icon(QStringLiteral("chevron_right"), colors::mutedText),
                               metrics::iconSize, this);

    auto* texts = new QVBoxLayout();
    texts->setSpacing(metrics::space2xs);
    texts->addWidget(title_);
    texts->addWidget(body_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    row->setSpacing(metrics::spaceLgXl);
    row->addWidget(badge, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    row->addWidget(arrow, 0, Qt::AlignVCenter);
}

void CalmExerciseRow::setTexts(const QString& title, const QString& body) {
    title_->setText(title);
    body_->setText(body);
    // The button's own text is not painted by paintEvent(); the labels show the words.
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(body);
}

QSize CalmExerciseRow::sizeHint() const {
    return layout()->sizeHint();
}

bool CalmExerciseRow::hasHeightForWidth() const {
    return true;
}

// The texts wrap, so a narrower row needs more height, and only the layout can work out how much.
int CalmExerciseRow::heightForWidth(int width) const {
    return layout()->totalHeightForWidth(width);
}

void CalmExerciseRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // One pixel in on each side, so a row of 300 by 64 gets a frame of 298 by 62, which leaves
    // room for the outer half of the outline's stroke.
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (isDown() || underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(themeColor(colors::primaryContainer));
        painter.drawRoundedRect(frame, metrics::cornerRadius, metrics::cornerRadius);
    }
    // Focus alone draws no outline; the marker property must be set on the row as well.
    if (hasFocus() && property(KeyboardFocusMarker::kProperty).toBool()) {
        painter.setPen(QPen(themeColor(colors::primary), metrics::focusedBorderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame, metrics::cornerRadius, metrics::cornerRadius);
    }
}

void CalmExerciseRow::keyPressEvent(QKeyEvent* event) {
    // Return and Enter click the row at once; other keys, Space among them, keep the base class's
    // handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

bool CalmExerciseRow::event(QEvent* event) {
    // Setting a dynamic property does not repaint a widget, and paintEvent() reads the focus
    // marker from one.
    if (event->type() == QEvent::DynamicPropertyChange) {
        update();
    }
    return QAbstractButton::event(event);
}

}  // namespace mirelo::ui
