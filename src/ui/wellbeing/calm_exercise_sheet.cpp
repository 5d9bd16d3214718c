/*
 * Builds a modal sheet for one exercise and waits for it to close. The icon, title, introduction
 * and numbered steps go into the sheet's body from top to bottom, followed by the close button,
 * which accepts the dialog. Everything is built before the only wait, and afterwards just the
 * sheet itself is touched.
 */
#include "ui/wellbeing/calm_exercise_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/copy_text.h"
#include "core/feelings.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/app_button.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/round_badge.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

constexpr int kExerciseIconSize = 34;
constexpr int kStepBadgeSize = 28;

// Plain text keeps any markup characters in the copy visible as they are. The label has no parent
// until a layout takes it in.
QLabel* makeText(const QString& text, const char* role) {
    auto* label = new TextLabel(text);
    setStyleRole(*label, role);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* makeStepRow(int number, const QString& text) {
    auto* row = new QWidget();
    row->setObjectName(QStringLiteral("exerciseStep"));
    auto* badge = new RoundBadge(kStepBadgeSize, colors::primaryContainer, row);
    badge->setObjectName(QStringLiteral("exerciseStepNumber"));
    badge->setText(QString::number(number), colors::onPrimaryContainer);
    QLabel* label = makeText(text, "body");
    label->setObjectName(QStringLiteral("exerciseStepText"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(metrics::spaceLg);
    // Top alignment keeps the number beside the first line when a long step wraps.
    layout->addWidget(badge, 0, Qt::AlignTop);
    layout->addWidget(label, 1, Qt::AlignVCenter);
    return row;
}

}  // namespace

// The exercise, the copy and the assets come by reference and are read only before the wait, so
// nothing here depends on them while the sheet is open.
QCoro::Task<> showCalmExercise(QWidget* context, const core::CalmExercise& exercise,
                               const core::CopyText& copy, const AppAssets& assets) {
    // The pointer turns null if the sheet is destroyed during the wait, for instance along with
    // its parent, and the cleanup below is then skipped.
    QPointer<BottomSheet> sheet = new BottomSheet(context);
    sheet->setObjectName(QStringLiteral("exerciseSheet"));
    const QString title = copy.t(QString::fromLatin1(exercise.titleKey));
    sheet->setAccessibleName(title);
    QVBoxLayout* body = sheet->body();
    body->setSpacing(metrics::spaceLg);
    body->addWidget(new IconView(assets.icon(QString::fromLatin1(exercise.icon), colors::primary),
                                 kExerciseIconSize));
    QLabel* heading = makeText(title, "sheetHeadline");
    heading->setObjectName(QStringLiteral("exerciseTitle"));
    body->addWidget(heading);
    body->addWidget(makeText(copy.t(QString::fromLatin1(exercise.bodyKey)), "body"));
    const QStringList steps =
        core::splitExerciseSteps(copy.t(QString::fromLatin1(exercise.stepsKey)));
    for (int index = 0; index < steps.size(); ++index) {
        // People count from one: index 0 gets badge 1.
        body->addWidget(makeStepRow(index + 1, steps.at(index)));
    }
    body->addSpacing(metrics::spaceXs);
    QPushButton* close = makeButton(ButtonKind::filled, copy.t(QStringLiteral("close")));
    close->setObjectName(QStringLiteral("closeExercise"));
    close->setAutoDefault(true);
    close->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QObject::connect(close, &QPushButton::clicked, sheet, &QDialog::accept);
    body->addWidget(close);
    // With the focus here and autoDefault on, Enter closes the sheet straight away.
    close->setFocus();

    co_await showModal(*sheet);
    if (sheet != nullptr) {
        sheet->deleteLater();
    }
}

}  // namespace mirelo::ui
