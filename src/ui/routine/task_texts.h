#pragma once

#include <QWidget>

class QLabel;

namespace mirelo::core {
class CopyText;
struct TaskItem;
}  // namespace mirelo::core

namespace mirelo::ui {

// A task as its rows show it: the title over its time and schedule ("07:00 - Every day").
class TaskTexts : public QWidget {
    Q_OBJECT

  public:
    explicit TaskTexts(QWidget* parent = nullptr);

    void showTask(const core::TaskItem& task, const core::CopyText& copy);
    QLabel* titleLabel() const { return title_; }
    QLabel* metaLabel() const { return meta_; }

  private:
    QLabel* title_;
    QLabel* meta_;
};

}  // namespace mirelo::ui
