#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

#include "ui/screen_fixture.h"
#include "ui/settings/settings_page.h"
#include "ui/widgets/info_row.h"

namespace mirelo::test {

// The settings page in the screen fixture's window, over a state read from a document the test
// gives (Tuesday 2025-03-04, 10:00).
class SettingsPageTest : public ScreenTest {
  protected:
    // Starts over from `document`, as the app would on a start with it stored.
    void loadDocument(QJsonObject document) {
        document.insert(QStringLiteral("welcomeCompleted"), true);
        document.insert(QStringLiteral("privacyAccepted"), true);
        if (!document.contains(QStringLiteral("lastRoutineDate"))) {
            document.insert(QStringLiteral("lastRoutineDate"), QStringLiteral("2025-03-04"));
        }
        storeText(QString::fromUtf8(QJsonDocument(document).toJson()));
        buildState();
        loadState();
    }

    QJsonObject storedDocument() const {
        return QJsonDocument::fromJson(savedText().toUtf8()).object();
    }

    ui::SettingsPage& page() {
        if (page_ == nullptr) {
            page_ = &show(new ui::SettingsPage(scope()));
        }
        return *page_;
    }

    static QString rowText(const ui::InfoRow* row) {
        return row->titleLabel()->text() + QLatin1String(" | ") + row->bodyLabel()->text();
    }

    ui::SettingsPage* page_ = nullptr;
};

}  // namespace mirelo::test
