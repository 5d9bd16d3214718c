/*
 * Fills the button's menu with one action per language, each carrying its code as data, and turns
 * a triggered action into languageChosen(). setEntries() serves both the first filling and later
 * relabelling: it rebuilds the actions only when the codes or their order differ, then refreshes
 * labels and marks.
 */
#include "ui/widgets/language_menu_button.h"

#include <QMenu>

#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {

LanguageMenuButton::LanguageMenuButton(const AppAssets& assets, QWidget* parent)
    : MenuButton(assets.icon(QStringLiteral("language"), colors::onSurfaceVariant), parent) {
    setObjectName(QStringLiteral("languageMenuButton"));
    entries()->setObjectName(QStringLiteral("languageMenu"));
}

void LanguageMenuButton::setEntries(const QList<LanguageEntry>& entries,
                                    const QString& markedCode) {
    // The entries are relabelled in place: a choice changes the language while its action is
    // still being triggered, so the actions must outlive that.
    QList<QAction*> actions = languageMenu()->actions();
    const bool sameCodes =
        std::equal(entries.cbegin(), entries.cend(), actions.cbegin(), actions.cend(),
                   [](const LanguageEntry& entry, const QAction* action) {
                       return action->data().toString() == entry.code;
                   });
    if (!sameCodes) {
        // clear() deletes the menu's own actions, so a slot connected directly to languageChosen()
        // may call setEntries() only with the same codes in the same order.
        languageMenu()->clear();
        actions.clear();
        for (const LanguageEntry& entry : entries) {
            QAction* action = languageMenu()->addAction(QString());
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
        // With `de` marked among `en` and `de`, both are checkable and only `de` is checked.
        action->setCheckable(!markedCode.isEmpty());
        action->setChecked(entries.at(i).code == markedCode);
    }
}

}  // namespace mirelo::ui
