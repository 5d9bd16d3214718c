#pragma once

#include "ui/app_scope.h"
#include "ui/widgets/app_card.h"

class QPushButton;

namespace mirelo::ui {

class InfoRow;
class SectionTitle;

// "About": the app's version and the folder its data is kept in, with a button that opens that
// folder in the desktop's file manager.
class SettingsAboutCard : public AppCard {
    Q_OBJECT

  public:
    explicit SettingsAboutCard(const AppScope& scope, QWidget* parent = nullptr);

    InfoRow* versionRow() const { return version_; }
    InfoRow* folderRow() const { return folder_; }
    QPushButton* openFolderButton() const { return openFolder_; }

  private:
    void refresh();
    void openFolder();
    QString folderText() const;

    AppScope scope_;
    SectionTitle* title_;
    InfoRow* version_;
    InfoRow* folder_;
    QPushButton* openFolder_;
};

}  // namespace mirelo::ui
