#pragma once

#include <QComboBox>

namespace mirelo::core {
class CopyText;
}  // namespace mirelo::core

namespace mirelo::ui {

// The four sections of the day in their order, each shown by its title; holds a section id.
class SectionComboBox : public QComboBox {
    Q_OBJECT

  public:
    explicit SectionComboBox(const core::CopyText& lookup, QWidget* parent = nullptr);

    // Retitles the entries in place; the chosen section stays.
    void setLookup(const core::CopyText& lookup);
    QString section() const;
    void setSection(const QString& id);
};

}  // namespace mirelo::ui
