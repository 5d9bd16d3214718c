#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;

namespace mirelo::ui {

// Checkable buttons of which one is chosen, as radio buttons are: a choice made by a click, a
// key or an assistive technology's action is the same choice. The chosen button (or the first,
// while none is) is the group's one Tab stop; the arrow keys move the choice along the group.
// Screen readers see the buttons as radio buttons with their checked state.
class ChoiceGroup : public QObject {
    Q_OBJECT

  public:
    explicit ChoiceGroup(QObject* parent = nullptr);

    void addButton(QAbstractButton* button);
    // Forgets every button; the buttons themselves stay.
    void clear();
    const QList<QPointer<QAbstractButton>>& buttons() const { return buttons_; }

    // The chosen button's place in the group, or -1.
    int chosenIndex() const { return chosen_; }
    // Shows `index` as chosen (-1 for none) without announcing a choice.
    void setChosen(int index);

  signals:
    // The person chose the button at `index`, or chose the chosen one again.
    void chosen(int index);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buttonToggled(QAbstractButton* button, bool checked);
    void check(int index);
    void updateTabStop();

    QList<QPointer<QAbstractButton>> buttons_;
    int chosen_ = -1;
    bool quiet_ = false;
};

// Whether `button` belongs to a ChoiceGroup, and so is a radio button to assistive technology.
bool isChoiceButton(const QObject* button);

}  // namespace mirelo::ui
