/*
 * Puts a phone icon and a wrapping label in one row; the label takes the spare width while the
 * icon stays vertically centred. The text is kept only in the label, so text() reads it back from
 * there.
 */
#include "ui/wellbeing/caregiver_contact.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

constexpr int kIconSize = 18;

}  // namespace

CaregiverContact::CaregiverContact(const AppAssets& assets, QWidget* parent)
    : QFrame(parent), label_(new TextLabel(this)) {
    setStyleRole(*this, "noticeContact");
    setStyleRole(*label_, "noticeContactText");
    // Shows the contact exactly as given: a character such as < is not read as markup.
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(metrics::spaceLg, metrics::spaceSm, metrics::spaceXl,
                               metrics::spaceSm);
    layout->setSpacing(metrics::spaceMd);
    layout->addWidget(
        new IconView(assets.icon(QStringLiteral("mobile"), colors::primary), kIconSize, this), 0,
        Qt::AlignVCenter);
    layout->addWidget(label_, 1);
}

void CaregiverContact::setText(const QString& text) {
    label_->setText(text);
    // Keeps the frame's accessible name in step with the visible words.
    setAccessibleName(text);
}

QString CaregiverContact::text() const {
    return label_->text();
}

}  // namespace mirelo::ui
