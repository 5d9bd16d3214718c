#include "ui/widgets/notice_box.h"

#include <QVBoxLayout>

#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/info_row.h"

namespace mirelo::ui {

NoticeBox::NoticeBox(const AppAssets& assets, const QString& iconName, const QString& title,
                     const QString& body, QWidget* parent)
    : QFrame(parent), row_(new InfoRow(assets, iconName, title, body, this)) {
    setStyleRole(*this, "noticeBox");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(metrics::spaceXl, metrics::spaceXl, metrics::spaceXl,
                               metrics::spaceXl);
    layout->addWidget(row_);
}

}  // namespace mirelo::ui
