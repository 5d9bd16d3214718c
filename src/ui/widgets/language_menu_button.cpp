#include "ui/widgets/language_menu_button.h"

#include <QKeyEvent>
#include <QMenu>

#include "ui/app_assets.h"
#include "ui/theme/button_key_activation.h"
#include "ui/theme/focus_mark.h"
#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {

LanguageMenuButton::LanguageMenuButton(const AppAssets& assets, QWidget* parent)
    : QToolButton(parent), menu_(new QMenu(this)) {
    setObjectName(QStringLiteral("languageMenuButton"));
    menu_->setObjectName(QStringLiteral("languageMenu"));
    setStyleRole(*this, "iconButton");
    setIcon(assets.icon(QStringLiteral("language"), colors::onSurfaceVariant));
    setIconSize(QSize(metrics::iconSize, metrics::iconSize));
    setFixedSize(metrics::minButtonSize, metrics::minButtonSize);
    setPopupMode(QToolButton::InstantPopup);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMenu(menu_);
    setFocusMarkRadius(*this, metrics::minButtonSize / 2);
}

void LanguageMenuButton::keyPressEvent(QKeyEvent* event) {
    // Down opens the list, as on any drop-down, instead of moving the focus away.
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier) {
        openMenuFromKeyboard(*this);
        event->accept();
        return;
    }
    QToolButton::keyPressEvent(event);
}

void LanguageMenuButton::setEntries(const QList<LanguageEntry>& entries,
                                    const QString& markedCode) {
    // The entries are relabelled in place: a choice changes the language while its action is
    // still being triggered, so the actions must outlive that.
    QList<QAction*> actions = menu_->actions();
    const bool sameCodes =
        std::equal(entries.cbegin(), entries.cend(), actions.cbegin(), actions.cend(),
                   [](const LanguageEntry& entry, const QAction* action) {
                       return action->data().toString() == entry.code;
                   });
    if (!sameCodes) {
        menu_->clear();
        actions.clear();
        for (const LanguageEntry& entry : entries) {
            QAction* action = menu_->addAction(QString());
            action->setObjectName(QStringLiteral("language-") + entry.code);
            action->setData(entry.code);
            const QString code = entry.code;
            connect(action, &QAction::triggered, this, [this, code] { emit languageChosen(code); });
            actions.append(action);
        }
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QAction* action = actions.at(i);
        action->setText(entries.at(i).label);
        action->setCheckable(!markedCode.isEmpty());
        action->setChecked(entries.at(i).code == markedCode);
    }
}

void LanguageMenuButton::setTooltipText(const QString& text) {
    setToolTip(text);
    setAccessibleName(text);
}

}  // namespace mirelo::ui
