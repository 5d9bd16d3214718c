#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace mirelo::core {
class CopyText;
}  // namespace mirelo::core

namespace mirelo::ui {

class AppAssets;
class Chip;
class ChoiceGroup;

// The five feelings as selectable chips in a wrapping row, in their fixed order, each with the
// feeling's icon in its colour. One is always chosen; choosing the chosen one again keeps it.
class FeelingChips : public QWidget {
    Q_OBJECT

  public:
    explicit FeelingChips(const AppAssets& assets, QWidget* parent = nullptr);

    void setLabels(const core::CopyText& copy);
    void setChosen(const QString& id);
    QString chosen() const;
    Chip* chip(const QString& id) const;
    const QList<Chip*>& chips() const { return chips_; }

  signals:
    void chosenChanged(const QString& id);

  private:
    ChoiceGroup* group_;
    QList<Chip*> chips_;
};

}  // namespace mirelo::ui
