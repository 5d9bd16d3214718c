/*
 * Lists core::kRoutineSections with the id as each entry's data and the title as its text, so the
 * value read back does not depend on the language.
 */
#include "ui/routine/section_combo_box.h"

#include "core/copy_text.h"
#include "core/routine_sections.h"

namespace mirelo::ui {

SectionComboBox::SectionComboBox(const core::CopyText& lookup, QWidget* parent)
    : QComboBox(parent) {
    for (const core::RoutineSection& section : core::kRoutineSections) {
        addItem(QString(), QString::fromLatin1(section.id));
    }
    setLookup(lookup);
}

void SectionComboBox::setLookup(const core::CopyText& lookup) {
    // Relies on entry n being section n, the order in which the constructor added them.
    for (int index = 0; index < count(); ++index) {
        const core::RoutineSection& section =
            core::kRoutineSections.at(static_cast<std::size_t>(index));
        setItemText(index, lookup.t(QString::fromLatin1(section.titleKey)));
    }
}

QString SectionComboBox::section() const {
    return currentData().toString();
}

void SectionComboBox::setSection(const QString& id) {
    // An unknown id gives index -1, which clears the selection; section() is then empty.
    setCurrentIndex(findData(id));
}

}  // namespace mirelo::ui
