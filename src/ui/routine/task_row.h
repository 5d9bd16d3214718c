#pragma once

#include <QWidget>
#include <optional>

#include "core/task_item.h"

class QAction;
class QLabel;

namespace mirelo::core {
class CopyText;
}  // namespace mirelo::core

namespace mirelo::ui {

class AppAssets;
class AppCheckBox;
class IconView;
class MenuButton;
class TaskTexts;

// One task of the day: its check box, its title (struck through when ticked) over its time and
// schedule, its status icon and its menu (edit, delete). A click anywhere on the row ticks too.
// The row only asks; the card's owner changes the state.
class TaskRow : public QWidget {
    Q_OBJECT

  public:
    TaskRow(const AppAssets& assets, QWidget* parent = nullptr);

    // Relabels the row; a row that already shows this task in this language is left alone.
    void setTask(const core::TaskItem& task, const core::CopyText& copy);
    const QString& taskId() const { return taskId_; }

    AppCheckBox* checkBox() const { return check_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* metaLabel() const { return meta_; }
    MenuButton* menuButton() const { return menu_; }
    QAction* editAction() const { return edit_; }
    QAction* deleteAction() const { return delete_; }
    bool showsTicked() const { return ticked_; }

  signals:
    void toggleRequested(const QString& id);
    void editRequested(const QString& id);
    void deleteRequested(const QString& id);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void showTask(const core::TaskItem& task, const core::CopyText& copy);

    const AppAssets& assets_;
    QString taskId_;
    // What the row shows, so that a tick elsewhere costs this row one comparison.
    std::optional<core::TaskItem> shownTask_;
    QString shownLanguage_;
    bool ticked_ = false;
    AppCheckBox* check_;
    TaskTexts* texts_;
    QLabel* title_;
    QLabel* meta_;
    IconView* status_;
    MenuButton* menu_;
    QAction* edit_;
    QAction* delete_;
};

}  // namespace mirelo::ui
