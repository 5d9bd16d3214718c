/*
 * Fills a combo box from a list of choices, with each stored value as item data and its translated
 * title as item text. Entry i stands for options_[i], which retitling relies on.
 */
#include "ui/settings/profile_choice_box.h"

#include <QSignalBlocker>

#include "core/copy_text.h"

namespace mirelo::ui {

ProfileChoiceBox::ProfileChoiceBox(std::span<const core::ProfileChoice> options,
                                   QString shownForUnknown, QWidget* parent)
    : QComboBox(parent), options_(options), shownForUnknown_(std::move(shownForUnknown)) {
    for (const core::ProfileChoice& option : options_) {
        addItem(QString(), QString::fromLatin1(option.value));
    }
    // Adding the first entry to an empty box selects it; this undoes that before the connection
    // exists, so value_ starts empty.
    setCurrentIndex(-1);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) {
            value_ = itemData(index).toString();
        }
    });
}

void ProfileChoiceBox::setLookup(const core::CopyText& lookup) {
    for (int index = 0; index < count(); ++index) {
        setItemText(
            index,
            lookup.t(QString::fromLatin1(options_[static_cast<std::size_t>(index)].textKey)));
    }
}

void ProfileChoiceBox::setValue(const QString& value) {
    value_ = value;
    int shown = findData(value);
    if (shown < 0 && !shownForUnknown_.isEmpty()) {
        shown = findData(shownForUnknown_);
    }
    // Without the blocker, showing the fallback entry would fire currentIndexChanged and overwrite
    // the unknown value in value_.
    const QSignalBlocker quiet(this);
    setCurrentIndex(shown);
}

}  // namespace mirelo::ui
