#pragma once

#include <qcoro/qcorotask.h>
#include <QIcon>
#include <QString>

#include "ui/widgets/app_button.h"

class QWidget;

namespace mirelo::ui {

// A question before a change that cannot be taken back at a click.
struct Confirmation {
    QString dialogName;  // objectName of the dialog
    QIcon icon;
    QString title;
    QString body;
    QString cancelText;
    QString confirmText;
    QString confirmName;  // objectName of the confirming button
    ButtonKind confirmKind = ButtonKind::filled;
};

// Asks `question` over `anchor`. Cancel is the default and has the focus, so a stray Enter keeps
// things as they are. True only for a clear yes.
QCoro::Task<bool> askToConfirm(QWidget* anchor, Confirmation question);

}  // namespace mirelo::ui
