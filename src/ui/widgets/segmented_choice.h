#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace mirelo::ui {

class AppAssets;
class ChoiceGroup;
class SegmentButton;

struct ChoiceOption {
    QString value;
    QString label;
};

// A label over a single-choice segmented button. Choosing a segment emits its value; setting
// the selection from the state does not.
class SegmentedChoice : public QWidget {
    Q_OBJECT

  public:
    explicit SegmentedChoice(const AppAssets& assets, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    // Rebuilds the segments only when the values change; otherwise relabels them.
    void setOptions(const QList<ChoiceOption>& options, const QString& selected);
    void setSelected(const QString& value);
    QString selected() const;
    QList<SegmentButton*> segments() const { return segments_; }

  signals:
    void selectionChanged(const QString& value);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void rebuild(const QList<ChoiceOption>& options);

    const AppAssets& assets_;
    QLabel* label_;
    QWidget* track_;
    QHBoxLayout* trackLayout_;
    ChoiceGroup* group_;
    QList<SegmentButton*> segments_;
    QList<ChoiceOption> options_;
};

}  // namespace mirelo::ui
