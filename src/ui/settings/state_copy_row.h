#pragma once

#include <QWidget>

#include "core/copy_text.h"
#include "core/document_summary.h"
#include "core/state_copies.h"

class QLabel;
class QPushButton;

namespace mirelo::ui {

// One automatic copy in the "Your data" card: when and why it was kept, what it holds, and its
// "Restore" button. The row only asks; its card restores.
class StateCopyRow : public QWidget {
    Q_OBJECT

  public:
    explicit StateCopyRow(QWidget* parent = nullptr);

    void setCopy(const core::StateCopyInfo& copy, const core::DocumentSummary& summary,
                 const core::CopyText& lookup);
    const core::StateCopyInfo& copy() const { return copy_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* summaryLabel() const { return summary_; }
    QPushButton* restoreButton() const { return restore_; }

  signals:
    void restoreRequested(const core::StateCopyInfo& copy);

  private:
    core::StateCopyInfo copy_;
    QLabel* title_;
    QLabel* summary_;
    QPushButton* restore_;
};

}  // namespace mirelo::ui
