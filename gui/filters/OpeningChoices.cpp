#include "gui/filters/OpeningChoices.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// A combo box's choice: its text when it takes typing, else its index.
QVariant ComboChoice(const QComboBox& combo)
{
  return combo.isEditable() ? QVariant(combo.currentText()) : QVariant(combo.currentIndex());
}

}  // namespace

void TOpeningChoices::Take(const QWidget* window)
{
  FChoices.clear();
  if (window == nullptr) return;
  for (QWidget* control : window->findChildren<QWidget*>()) {
    if (control->window() != window) continue;
    // A combo box's own line edit goes with the combo box.
    if (qobject_cast<QComboBox*>(control->parentWidget()) != nullptr) continue;
    QVariant value;
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
      value = edit->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(control); button && button->isCheckable())
      value = button->isChecked();
    else if (const auto* combo = qobject_cast<const QComboBox*>(control))
      value = ComboChoice(*combo);
    else if (const auto* spin = qobject_cast<const QSpinBox*>(control))
      value = spin->value();
    else if (const auto* real = qobject_cast<const QDoubleSpinBox*>(control))
      value = real->value();
    else
      continue;
    FChoices.push_back({control, value});
  }
}

void TOpeningChoices::PutBack() const
{
  // Ticks last: a radio button is unticked only by ticking another of its
  // group.
  for (const bool ticks : {false, true}) {
    for (const TChoice& choice : FChoices) {
      QWidget* control = choice.Control;
      if (control == nullptr) continue;
      auto* button = qobject_cast<QAbstractButton*>(control);
      if ((button != nullptr && button->isCheckable() && choice.Value.toBool()) != ticks) continue;
      if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(choice.Value.toString());
      else if (button != nullptr)
        button->setChecked(choice.Value.toBool());
      else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->isEditable())
          combo->setCurrentText(choice.Value.toString());
        else
          combo->setCurrentIndex(choice.Value.toInt());
      } else if (auto* spin = qobject_cast<QSpinBox*>(control))
        spin->setValue(choice.Value.toInt());
      else if (auto* real = qobject_cast<QDoubleSpinBox*>(control))
        real->setValue(choice.Value.toDouble());
    }
  }
}
