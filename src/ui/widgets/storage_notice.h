#pragma once

#include "ui/app_scope.h"
#include "ui/widgets/notice_box.h"

namespace mirelo::ui {

// The lasting notice shown while the app's changes do not reach the disk: what went wrong and
// where, in the person's language. Hidden while saving works.
class StorageNotice : public NoticeBox {
    Q_OBJECT

  public:
    explicit StorageNotice(const AppScope& scope, QWidget* parent = nullptr);

  private:
    void refresh();

    AppScope scope_;
};

}  // namespace mirelo::ui
