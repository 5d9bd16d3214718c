#pragma once

#include <QComboBox>
#include <span>

#include "core/profile_choices.h"

namespace mirelo::core {
class CopyText;
}  // namespace mirelo::core

namespace mirelo::ui {

// A drop-down of the profile. It holds the form's value, which may be one the list does not
// have (from an older or edited document): that value is kept until the person picks another,
// while the box shows the `shownForUnknown` entry, or no entry when that is empty.
class ProfileChoiceBox : public QComboBox {
    Q_OBJECT

  public:
    ProfileChoiceBox(std::span<const core::ProfileChoice> options, QString shownForUnknown = {},
                     QWidget* parent = nullptr);

    // Retitles the entries in place; the value stays.
    void setLookup(const core::CopyText& lookup);
    void setValue(const QString& value);
    const QString& value() const { return value_; }

  private:
    std::span<const core::ProfileChoice> options_;
    QString shownForUnknown_;
    QString value_;
};

}  // namespace mirelo::ui
