#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>

class QButtonGroup;

namespace mirelo::ui {

class AppAssets;

// One destination of the navigation bar: its icon (outlined, filled when selected) in a pill
// indicator, and its label below.
class NavigationDestination : public QAbstractButton {
    Q_OBJECT

  public:
    NavigationDestination(const QIcon& icon, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

// The bar of destinations at the bottom of the home shell. Choosing one selects its index.
class NavigationBar : public QWidget {
    Q_OBJECT

  public:
    explicit NavigationBar(QWidget* parent = nullptr);

    void addDestination(const QIcon& icon, const QString& objectName);
    void setLabels(const QStringList& labels);
    void setCurrentIndex(int index);
    int currentIndex() const;
    NavigationDestination* destination(int index) const { return destinations_.value(index); }
    // Puts the destinations last in the window's Tab order, after a page built later.
    void moveToEndOfTabOrder();

  signals:
    void currentIndexChanged(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    // One Tab stop for the whole bar: Tab leaves it from any destination.
    bool focusNextPrevChild(bool next) override;

  private:
    QButtonGroup* group_;
    QList<NavigationDestination*> destinations_;
};

}  // namespace mirelo::ui
