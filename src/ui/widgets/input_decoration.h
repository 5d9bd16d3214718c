#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace mirelo::ui {

// How a text field is dressed: its label and an optional hint.
struct InputDecoration {
    QString label;
    QString hint;
};

inline InputDecoration inputDecoration(QString label, QString hint = {}) {
    return {std::move(label), std::move(hint)};
}

// A text field (line edit, text edit, combo box, spin or date box) under its label; the hint
// shows inside the empty field. The field keeps the theme's outlined look.
class DecoratedField : public QWidget {
    Q_OBJECT

  public:
    DecoratedField(QWidget* field, const InputDecoration& decoration, QWidget* parent = nullptr);

    void setDecoration(const InputDecoration& decoration);
    QWidget* field() const { return field_; }
    QLabel* label() const { return label_; }

  private:
    QWidget* field_;
    QLabel* label_;
};

}  // namespace mirelo::ui
