/*
 * Builds an icon, top-aligned, beside a column of title and body labels, then fills the texts
 * through the same setters that callers use later. So the rule that an empty body takes no room
 * holds from the start.
 */
#include "ui/widgets/info_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {

InfoRow::InfoRow(const AppAssets& assets, const QString& iconName, const QString& title,
                 const QString& body, QWidget* parent)
    : QWidget(parent),
      icon_(new IconView(assets.icon(iconName, colors::primary), metrics::infoRowIconSize, this)),
      title_(new TextLabel(this)),
      body_(new TextLabel(this)) {
    setStyleRole(*title_, "infoRowTitle");
    setStyleRole(*body_, "infoRowBody");
    title_->setWordWrap(true);
    body_->setWordWrap(true);
    // Plain text, so markup characters in a title or body show as typed.
    title_->setTextFormat(Qt::PlainText);
    body_->setTextFormat(Qt::PlainText);

    auto* texts = new QVBoxLayout();
    texts->setSpacing(metrics::spaceXs);
    texts->addWidget(title_);
    texts->addWidget(body_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(metrics::spaceLg);
    row->addWidget(icon_, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    setTitle(title);
    setBody(body);
}

void InfoRow::setIcon(const QIcon& icon) {
    icon_->setIcon(icon);
}

void InfoRow::setTitle(const QString& title) {
    title_->setText(title);
}

void InfoRow::setBody(const QString& body) {
    body_->setText(body);
    // A hidden label drops out of the column together with the spacing above it; a later non-empty
    // body brings it back.
    body_->setVisible(!body.isEmpty());
}

}  // namespace mirelo::ui
