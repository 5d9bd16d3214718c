/*
 * Shows the app's version and data folder, and opens that folder on request. The two values are
 * set once at construction, while the titles and accessible names are looked up again at each
 * change of the state, so a language change reaches them. The folder text shown, described and
 * told in a failure message comes from one helper.
 */
#include "ui/settings/settings_about_card.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "mirelo/build_config.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/app_button.h"
#include "ui/widgets/info_row.h"
#include "ui/widgets/section_title.h"
#include "ui/widgets/snack_host.h"

namespace mirelo::ui {

// scope_ is declared before the widgets and so is initialised first; folderText(), called for
// folder_ below, depends on that order.
SettingsAboutCard::SettingsAboutCard(const AppScope& scope, QWidget* parent)
    : AppCard(nullptr, {}, parent),
      scope_(scope),
      title_(new SectionTitle()),
      version_(new InfoRow(scope.assets, QStringLiteral("info"), QString(),
                           QString::fromLatin1(config::kAppVersion))),
      folder_(new InfoRow(scope.assets, QStringLiteral("save"), QString(), folderText())),
      openFolder_(makeButton(ButtonKind::outlined, QString())) {
    setObjectName(QStringLiteral("settingsAboutCard"));
    title_->setObjectName(QStringLiteral("aboutTitle"));
    version_->setObjectName(QStringLiteral("aboutVersionRow"));
    version_->bodyLabel()->setObjectName(QStringLiteral("aboutVersion"));
    folder_->setObjectName(QStringLiteral("aboutDataFolderRow"));
    folder_->bodyLabel()->setObjectName(QStringLiteral("aboutDataFolder"));
    openFolder_->setObjectName(QStringLiteral("openDataFolderButton"));
    // Both can be copied, for a message to whoever helps.
    version_->bodyLabel()->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folder_->bodyLabel()->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Decided once, from the path alone. Whether the folder really exists is checked at the click.
    openFolder_->setEnabled(!scope_.dataFolder.isEmpty());

    QVBoxLayout* layout = body();
    layout->setSpacing(metrics::spaceXl);
    layout->addWidget(title_);
    layout->addWidget(version_);
    layout->addWidget(folder_);
    layout->addWidget(openFolder_, 0, Qt::AlignLeft);
    connect(openFolder_, &QPushButton::clicked, this, &SettingsAboutCard::openFolder);
    connect(&scope_.state, &core::AppState::changed, this, &SettingsAboutCard::refresh);
    // The title, the row titles and the button were made with empty texts, so this first call
    // gives them their words without waiting for a change.
    refresh();
}

QString SettingsAboutCard::folderText() const {
    // With no folder a dash stands in its place; otherwise the path gets the platform's own
    // separators, such as backslashes on Windows.
    return scope_.dataFolder.isEmpty() ? QStringLiteral("—")
                                       : QDir::toNativeSeparators(scope_.dataFolder);
}

void SettingsAboutCard::refresh() {
    const core::CopyText copy = scope_.state.copy();
    title_->setText(copy.t(QStringLiteral("aboutTitle")));
    version_->setTitle(copy.t(QStringLiteral("aboutVersion")));
    folder_->setTitle(copy.t(QStringLiteral("aboutDataFolder")));
    openFolder_->setText(copy.t(QStringLiteral("aboutOpenDataFolder")));
    // The names are read back from the titles and the button, so these lines must follow the ones
    // that set them.
    version_->bodyLabel()->setAccessibleName(version_->titleLabel()->text());
    folder_->bodyLabel()->setAccessibleName(folder_->titleLabel()->text());
    openFolder_->setAccessibleName(openFolder_->text());
    openFolder_->setAccessibleDescription(folderText());
}

// The folder test comes first and short-circuits, so the desktop is not asked to open a path that
// is no directory.
void SettingsAboutCard::openFolder() {
    // A folder the app could not make (the data then lives in memory only) has nothing to show.
    const bool opened = QFileInfo(scope_.dataFolder).isDir() &&
                        QDesktopServices::openUrl(QUrl::fromLocalFile(scope_.dataFolder));
    // Also reached when the desktop reports that it could not open the folder. The message names
    // the path, so the person can look for it by hand.
    if (!opened) {
        showAppSnack(this, scope_.state.copy().t(QStringLiteral("aboutOpenDataFolderFailed"),
                                                 {{QStringLiteral("folder"), folderText()}}));
    }
}

}  // namespace mirelo::ui
