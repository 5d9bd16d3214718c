#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QScrollArea;

namespace mirelo::ui {

// The blank space a long list keeps below its last row made, as tall as the rows still to come
// are thought to be, so the scroll bar tells the list's length. It tells the list when the person
// comes near it (by scrolling, a taller window, the page shown, the keyboard moving on): a list
// makes its rows only a view ahead of what is on screen, so thousands of rows cost what the
// window shows, and Tab and the scroll bar still lead to every one.
class RowsToCome final : public QWidget {
    Q_OBJECT

  public:
    explicit RowsToCome(QWidget* parent = nullptr);

    // How many rows are still to come and how tall one is thought to be; hidden at none.
    void setPending(qsizetype rows, int rowHeight);
    // As above, a row as tall as the first row made asked to be (`madeRow`, null before any) with
    // `spacing` below it, or a guess until one is made.
    void setPending(qsizetype rows, const QWidget* madeRow, int spacing);
    qsizetype pending() const { return pending_; }
    // On screen, within the view or the next view down.
    bool inReach() const;

  signals:
    // Once per turn of the event loop, whatever moved; the list then asks inReach().
    void reached();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _watchScrollArea();
    void _check();

    qsizetype pending_ = 0;
    int learnedRowHeight_ = 0;
    QPointer<QScrollArea> area_;
    QTimer check_;
};

}  // namespace mirelo::ui
