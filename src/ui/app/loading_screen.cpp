/*
 * Builds the waiting screen as a centred column, with the spinner above the brand label and a
 * fixed gap between them.
 */
#include "ui/app/loading_screen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {

LoadingScreen::LoadingScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("loadingScreen"));
    setStyleRole(*this, "page");
    auto* brand = new TextLabel(QString::fromLatin1(kBrandText), this);
    brand->setObjectName(QStringLiteral("loadingText"));
    setStyleRole(*brand, "loadingText");
    brand->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    // This stretch and the equal one at the end share the spare height, which keeps the pair in
    // the middle at any window size.
    layout->addStretch(1);
    layout->addWidget(new Spinner(this), 0, Qt::AlignHCenter);
    layout->addSpacing(metrics::space2xl);
    layout->addWidget(brand);
    layout->addStretch(1);
}

}  // namespace mirelo::ui
