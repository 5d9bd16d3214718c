/*
 * Stacks an icon, a title, a body text, a content layout and a row of actions in the overlay's
 * panel, and sizes that panel to the area it is given. The icon, title and body start hidden, and
 * their setters show them once there is something to show. Each action sits in one button box,
 * whose clicked() signal leads to finishWith(); there the button's role decides whether the dialog
 * accepts, rejects or stays open.
 */
#include "ui/widgets/app_dialog.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

// The least space kept free on each side of the panel.
constexpr int kWindowMargin = 24;

}  // namespace

// The base class comes first, so panel() can already be the parent here. content_ has no parent
// until addLayout() below puts it in the panel's layout.
AppDialog::AppDialog(QWidget* anchor)
    : ModalOverlay(anchor),
      icon_(new IconView(QIcon(), metrics::iconSize, panel())),
      title_(new TextLabel(panel())),
      body_(new TextLabel(panel())),
      content_(new QVBoxLayout()),
      actions_(new QDialogButtonBox(Qt::Horizontal, panel())) {
    setStyleRole(*panel(), "dialogPanel");
    setStyleRole(*title_, "dialogTitle");
    setStyleRole(*body_, "dialogBody");
    title_->setObjectName(QStringLiteral("dialogTitle"));
    body_->setObjectName(QStringLiteral("dialogBody"));
    actions_->setObjectName(QStringLiteral("dialogActions"));
    title_->setWordWrap(true);
    body_->setWordWrap(true);
    // Plain text shows any markup in a title or body as typed instead of rendering it.
    title_->setTextFormat(Qt::PlainText);
    body_->setTextFormat(Qt::PlainText);
    // A hidden widget takes no room in the layout, so an unused part leaves no gap.
    icon_->hide();
    title_->hide();
    body_->hide();
    content_->setSpacing(metrics::spaceLg);

    auto* layout = new QVBoxLayout(panel());
    layout->setContentsMargins(metrics::dialogPadding, metrics::dialogPadding,
                               metrics::dialogPadding, metrics::dialogPadding);
    layout->setSpacing(metrics::spaceXl);
    layout->addWidget(icon_, 0, Qt::AlignHCenter);
    layout->addWidget(title_);
    layout->addWidget(body_);
    layout->addLayout(content_);
    layout->addSpacing(metrics::spaceMd);
    // The button box would clip the focus ring of its outer buttons; room for it all round.
    constexpr int ringRoom = metrics::focusMarkOffset + metrics::focusMarkWidth;
    actions_->setContentsMargins(ringRoom, ringRoom, ringRoom, ringRoom);
    layout->addWidget(actions_);

    // Only clicked() is connected, not the box's accepted() and rejected() as well, so one press
    // is handled once.
    connect(actions_, &QDialogButtonBox::clicked, this, &AppDialog::finishWith);
}

// A null icon hides the view again. The title is centred under an icon and left-aligned without
// one.
void AppDialog::setIcon(const QIcon& icon) {
    icon_->setIcon(icon);
    icon_->setVisible(!icon.isNull());
    title_->setAlignment(icon.isNull() ? Qt::AlignLeft : Qt::AlignHCenter);
}

// The title also names the window and the dialog for screen readers, so an empty one clears those
// too.
void AppDialog::setTitle(const QString& title) {
    title_->setText(title);
    title_->setVisible(!title.isEmpty());
    setWindowTitle(title);
    setAccessibleName(title);
}

void AppDialog::setBody(const QString& body) {
    body_->setText(body);
    body_->setVisible(!body.isEmpty());
    setAccessibleDescription(body);
}

QPushButton* AppDialog::addAction(const QString& text, ButtonKind kind,
                                  QDialogButtonBox::ButtonRole role) {
    QPushButton* button = actions_->addButton(text, role);
    styleButton(*button, kind);
    return button;
}

// The button styles itself in its constructor, and the button box takes ownership of it. Turning
// the busy state on and off is left to the caller.
BusyButton* AppDialog::addBusyAction(const QString& text, ButtonKind kind,
                                     QDialogButtonBox::ButtonRole role) {
    auto* button = new BusyButton(kind, text);
    actions_->addButton(button, role);
    return button;
}

// The toolkit derives the role from the standard button: Cancel gets the reject role, so it ends
// in reject().
QPushButton* AppDialog::addStandardAction(QDialogButtonBox::StandardButton standard,
                                          ButtonKind kind) {
    QPushButton* button = actions_->addButton(standard);
    // Some desktops give standard buttons their theme's icons, which clash with the kit's buttons.
    button->setIcon(QIcon());
    styleButton(*button, kind);
    return button;
}

void AppDialog::finishWith(QAbstractButton* button) {
    const QDialogButtonBox::ButtonRole role = actions_->buttonRole(button);
    // An action button works inside the dialog (a save that may be refused) and closes nothing.
    if (role == QDialogButtonBox::ActionRole) {
        return;
    }
    // Set before accept() or reject(), so code that reacts to the result can already ask
    // clickedButton().
    clicked_ = button;
    switch (role) {
        case QDialogButtonBox::AcceptRole:
        case QDialogButtonBox::YesRole:
        case QDialogButtonBox::ApplyRole:
        case QDialogButtonBox::DestructiveRole:
            accept();
            break;
        // The reject, no, help and reset roles all come here.
        default:
            reject();
            break;
    }
}

QRect AppDialog::panelGeometry(const QRect& area) const {
    // An area 400 wide leaves at most 400 - 48 = 352 for the panel, or less if dialogMaxWidth is
    // smaller.
    const int widest = qMin(metrics::dialogMaxWidth, area.width() - 2 * kWindowMargin);
    // Wrapped text asks for little width; a dialog reads best at a comfortable line length.
    const int wanted = qMax(metrics::dialogPreferredWidth, panel()->layout()->sizeHint().width());
    // When the area is too narrow for the minimum width, the lower bound drops to the upper one;
    // qBound() needs its bounds in order.
    const int width = qBound(qMin(metrics::dialogMinWidth, widest), wanted, widest);
    const int height =
        qMin(panel()->layout()->totalHeightForWidth(width), area.height() - 2 * kWindowMargin);
    // QRect::center() rounds down, hence the + 1: in an area from 0 that is 1000 wide the centre
    // is 499, and a panel 600 wide starts at 499 - 300 + 1 = 200.
    return QRect(area.center().x() - width / 2 + 1, area.center().y() - height / 2 + 1, width,
                 height);
}

}  // namespace mirelo::ui
