/*
 * Frames an InfoRow with even margins and stacks further widgets beneath it, each in an indented
 * line of its own.
 */
#include "ui/widgets/notice_box.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/info_row.h"

namespace mirelo::ui {
namespace {

// As InfoRow sets its icon apart from its texts.
constexpr int kRowSpacing = 12;

}  // namespace

NoticeBox::NoticeBox(const AppAssets& assets, const QString& iconName, const QString& title,
                     const QString& body, QWidget* parent)
    : QFrame(parent), row_(new InfoRow(assets, iconName, title, body, this)) {
    setStyleRole(*this, "noticeBox");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(metrics::spaceXl, metrics::spaceXl, metrics::spaceXl,
                               metrics::spaceXl);
    layout->setSpacing(metrics::spaceMdLg);
    layout->addWidget(row_);
}

void NoticeBox::addBelow(QWidget* widget) {
    auto* indented = new QHBoxLayout();
    // Icon width plus the gap beside it: a 24 pixel icon would give 24 + 12 = 36.
    indented->setContentsMargins(metrics::infoRowIconSize + kRowSpacing, 0, 0, 0);
    indented->addWidget(widget, 0, Qt::AlignLeft);
    indented->addStretch(1);
    // The cast holds because the constructor installs a QVBoxLayout; giving the box another kind
    // of layout would break it.
    static_cast<QVBoxLayout*>(layout())->addLayout(indented);
}

}  // namespace mirelo::ui
