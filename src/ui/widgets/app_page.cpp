#include "ui/widgets/app_page.h"

#include <QChildEvent>
#include <QVBoxLayout>

#include "ui/theme/orvane_theme.h"
#include "ui/widgets/brand_footer.h"
#include "ui/widgets/page_column.h"

namespace mirelo::ui {
namespace {

constexpr int kSpaceBeforeFooter = 24;

}  // namespace

AppPage::AppPage(const core::LanguageTexts& texts, QWidget* parent) : QScrollArea(parent) {
    PageColumn column = makeScrollingColumn(*this, metrics::pageMaxWidth, metrics::pagePadding);
    parts_ = new QVBoxLayout();
    parts_->setContentsMargins(0, 0, 0, 0);
    parts_->setSpacing(metrics::partSpacing);
    column.layout->addLayout(parts_);
    column.layout->addSpacing(kSpaceBeforeFooter);
    footer_ = new BrandFooter(texts, column.widget);
    column.layout->addWidget(footer_);
    column.layout->addStretch(1);
}

// Screen readers follow the order of the children: the footer is read after every part, however
// late a part is added.
bool AppPage::eventFilter(QObject* watched, QEvent* event) {
    // The scroll area watches its content too, from before the footer exists.
    if (event->type() == QEvent::ChildAdded && footer_ != nullptr &&
        watched == footer_->parentWidget() &&
        static_cast<QChildEvent*>(event)->child() != footer_) {
        footer_->raise();
    }
    return QScrollArea::eventFilter(watched, event);
}

void AppPage::addPart(QWidget* part) {
    parts_->addWidget(part);
}

}  // namespace mirelo::ui
