#pragma once

#include <QFrame>

class QLabel;

namespace mirelo::ui {

class AppAssets;

// The caregiver's phone in the urgent notice, as a contact chip with a phone icon. Set apart from
// the notice's sentence, so that its words read whole whether they are the number itself or the
// name of the contact.
class CaregiverContact : public QFrame {
    Q_OBJECT

  public:
    explicit CaregiverContact(const AppAssets& assets, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    QLabel* label() const { return label_; }

  private:
    QLabel* label_;
};

}  // namespace mirelo::ui
