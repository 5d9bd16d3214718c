/*
 * Shows a warning box for as long as the state reports trouble with storage and hides the whole
 * widget otherwise. Everything happens in refresh(), which picks a text by storage health, fills
 * the row and tells assistive technology when the message is new. It runs once at construction and
 * again on both signals of the state.
 */
#include "ui/data/storage_notice.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "ui/widgets/info_row.h"
#include "ui/widgets/notice_box.h"

namespace mirelo::ui {
namespace {

// Null stands for "nothing to show", which refresh() takes as the order to hide.
const char* noticeKey(core::StorageHealth health) {
    switch (health) {
        case core::StorageHealth::SaveFailed:
            return "storageSaveFailedNotice";
        case core::StorageHealth::MemoryOnly:
            return "storageMemoryOnlyNotice";
        case core::StorageHealth::ReadFailed:
            return "storageReadFailedNotice";
        case core::StorageHealth::CopyFailed:
            return "storageCopyFailedNotice";
        case core::StorageHealth::TooLarge:
            return "storageTooLargeNotice";
        case core::StorageHealth::Ok:
            break;
    }
    return nullptr;
}

}  // namespace

StorageNotice::StorageNotice(const AppScope& scope, QMargins margins, QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      box_(new NoticeBox(scope.assets, QStringLiteral("warning"), QString(), QString(), this)) {
    setObjectName(QStringLiteral("storageNotice"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(margins);
    layout->addWidget(box_);
    InfoRow* row = box_->row();
    row->titleLabel()->setObjectName(QStringLiteral("storageNoticeTitle"));
    row->bodyLabel()->setObjectName(QStringLiteral("storageNoticeBody"));
    // Lets the person copy the folder's path out of the message.
    row->bodyLabel()->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(&scope_.state, &core::AppState::storageHealthChanged, this, &StorageNotice::refresh);
    // changed() is needed besides the health signal because the wording can change, as with
    // another language, while the health stays the same.
    connect(&scope_.state, &core::AppState::changed, this, &StorageNotice::refresh);
    refresh();
}

void StorageNotice::refresh() {
    const char* key = noticeKey(scope_.state.storageHealth());
    if (key == nullptr) {
        hide();
        return;
    }
    const core::CopyText copy = scope_.state.copy();
    const QString folder = scope_.dataFolder.isEmpty()
                               ? QStringLiteral("—")
                               : QDir::toNativeSeparators(scope_.dataFolder);
    const QString title = copy.t(QStringLiteral("storageNoticeTitle"));
    const QString body = copy.t(QString::fromLatin1(key), {{QStringLiteral("folder"), folder}});
    InfoRow* row = box_->row();
    // Has to be worked out before the new body is set and the widget shown, as both would make the
    // answer false. isHidden() asks whether this widget itself was hidden, so a notice on a page
    // that is merely out of sight does not count as new.
    const bool appearing = isHidden() || row->bodyLabel()->text() != body;
    row->setTitle(title);
    row->setBody(body);
    box_->setAccessibleName(title);
    box_->setAccessibleDescription(body);
    show();
    // changed() may fire often; without this test a screen reader would be alerted each time.
    // Going from one failure to another alters the body and so does alert again.
    if (appearing) {
        QAccessibleEvent event(box_, QAccessible::Alert);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace mirelo::ui
