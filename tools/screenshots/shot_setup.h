#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QScrollArea>
#include <QTemporaryDir>
#include <algorithm>

#include "core/app_state.h"
#include "core/clock.h"
#include "core/detached_task.h"
#include "core/session_preferences_store.h"
#include "core/standby_token_store.h"
#include "routine_shots.h"
#include "ui/app/app_root.h"
#include "ui/widgets/app_dialog.h"
#include "ui/widgets/rows_to_come.h"

// What the screens shown over a sample document share: the moment and the window sizes.
namespace shot_setup {

// Tuesday 4 March 2025, 10:30 local time: the morning done, the day ahead.
class FixedClock final : public mirelo::core::Clock {
  public:
    qint64 nowMicros() const override {
        return QDateTime(QDate(2025, 3, 4), QTime(10, 30)).toMSecsSinceEpoch() * 1000;
    }
};

struct Size {
    int width;
    int height;
};

// The window's own size, and narrow.
inline constexpr Size kSizes[] = {{1280, 720}, {600, 900}};

inline void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The whole length of a scrolling page, as if the window were tall enough: `name`-long.
inline void saveWhole(mirelo::ui::AppRoot& root, QScrollArea* page, Size size, const SaveShot& save,
                      const QString& name) {
    if (page == nullptr || page->widget() == nullptr) {
        return;
    }
    const int chrome = root.height() - page->viewport()->height();
    // A long list makes its rows as they come into view: the picture waits for every one, and the
    // page's length is asked again once they are made.
    for (int round = 0; round < 50; ++round) {
        const int tall = page->widget()->heightForWidth(page->viewport()->width());
        root.resize(size.width, qMax(size.height, tall + chrome));
        settle();
        const auto lists = page->findChildren<mirelo::ui::RowsToCome*>();
        if (std::none_of(lists.cbegin(), lists.cend(),
                         [](const mirelo::ui::RowsToCome* list) { return list->pending() > 0; })) {
            break;
        }
    }
    save(root, name + QStringLiteral("-long"));
    root.resize(size.width, size.height);
    settle();
}

// Saves the dialog that is open, if any, as `name`, and closes it.
inline void saveOpenDialog(const SaveShot& save, const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<mirelo::ui::AppDialog*>(top);
        if (dialog != nullptr && dialog->isVisible()) {
            save(*dialog, name);
            dialog->reject();
            settle();
        }
    }
}

// The app as a person starts it, over a sample document, at the fixed moment, shown at one size.
// With a link token it starts linked to a clinic at `clinicUrl`; it has no way to reach it.
class SampleApp {
  public:
    SampleApp(const QString& document, Size size, const QString& linkToken = {},
              const QString& clinicUrl = {})
        : root_({.preferences = &written(preferences_, document),
                 .tokens = &withToken(tokens_, linkToken),
                 .clock = &clock_,
                 .defaultClinicBaseUrl = clinicUrl,
                 .dataFolder = reminderFolder_.path(),
                 .copiesFolder = reminderFolder_.path(),
                 // No desktop notifications here: the card shows what it offers all the same.
                 .reminderNotifiers = [](const QIcon&) { return nullptr; }}) {
        root_.resize(size.width, size.height);
        root_.show();
        settle();
    }

    mirelo::ui::AppRoot& root() { return root_; }

  private:
    static mirelo::core::SessionPreferencesStore& written(
        mirelo::core::SessionPreferencesStore& preferences, const QString& document) {
        mirelo::core::startDetached(
            preferences.write(QString::fromLatin1(mirelo::core::AppState::kDocumentKey), document),
            "write sample");
        return preferences;
    }

    static mirelo::core::StandbyTokenStore& withToken(mirelo::core::StandbyTokenStore& tokens,
                                                      const QString& token) {
        if (!token.isEmpty()) {
            tokens.save(token);
        }
        return tokens;
    }

    FixedClock clock_;
    // Where the reminder choices and the copies of the data of one shot go; gone with it.
    QTemporaryDir reminderFolder_;
    mirelo::core::SessionPreferencesStore preferences_;
    mirelo::core::StandbyTokenStore tokens_;
    mirelo::ui::AppRoot root_;
};

}  // namespace shot_setup
