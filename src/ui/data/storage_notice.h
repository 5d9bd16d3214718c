#pragma once

#include <QMargins>
#include <QWidget>

#include "ui/app_scope.h"

namespace mirelo::ui {

class NoticeBox;

// The lasting notice shown while the app's changes do not reach the disk: what went wrong and
// where, in the person's language. Hidden while saving works, and then its margins take no room
// either (a hidden widget inside a layout with margins would still leave them).
class StorageNotice : public QWidget {
    Q_OBJECT

  public:
    StorageNotice(const AppScope& scope, QMargins margins, QWidget* parent = nullptr);

  private:
    void refresh();

    AppScope scope_;
    NoticeBox* box_;
};

}  // namespace mirelo::ui
