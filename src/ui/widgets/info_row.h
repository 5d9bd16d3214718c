/*
 * Declares a row whose icon, title and body can be replaced after construction.
 */
#pragma once

#include <QIcon>
#include <QWidget>

class QLabel;

namespace mirelo::ui {

class AppAssets;
class IconView;

// An icon beside a title over a body text.
class InfoRow : public QWidget {
    Q_OBJECT

  public:
    InfoRow(const AppAssets& assets, const QString& iconName, const QString& title,
            const QString& body, QWidget* parent = nullptr);

    void setIcon(const QIcon& icon);
    void setTitle(const QString& title);
    void setBody(const QString& body);
    QLabel* titleLabel() const { return title_; }
    // Text set on this label directly skips the hiding that setBody() does for an empty body.
    QLabel* bodyLabel() const { return body_; }

  private:
    IconView* icon_;
    QLabel* title_;
    QLabel* body_;
};

}  // namespace mirelo::ui
