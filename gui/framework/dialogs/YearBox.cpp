#include "gui/framework/dialogs/YearBox.h"

#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/InvalidMark.h"
#include "gui/framework/edit/NumberEdit.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <optional>

namespace {

// More digits than this are no year of any box, whatever they spell.
constexpr qsizetype MaxYearDigits = 9;

// The year a text spells, or nothing for a text that is no whole number.
std::optional<int> YearOfText(const QString& text)
{
  const QString digits = text.trimmed();
  if (digits.isEmpty() || digits.size() > MaxYearDigits) return std::nullopt;
  for (const QChar c : digits)
    if (c < u'0' || c > u'9') return std::nullopt;
  return digits.toInt();
}

}  // namespace

TYearBox::TYearBox(QWidget* parent)
  : QSpinBox(parent)
{
  setGroupSeparatorShown(false);
  setAlignment(Qt::AlignCenter);
  setKeyboardTracking(true);
  connect(this, &QSpinBox::textChanged, this, [this] {
    // A text on its way to a year is not marked while it is typed.
    if (HoldsYear() || !hasFocus()) UpdateMark();
  });
}

void TYearBox::SetYears(int first, int last, int proposed)
{
  setRange(first, std::max(first, last));
  setValue(std::clamp(proposed, minimum(), maximum()));
  UpdateMark();
}

void TYearBox::SetNamedWith(const QWidget* field)
{
  FNamedWith = field;
}

bool TYearBox::HoldsYear() const
{
  const std::optional<int> year = YearOfText(text());
  return year && *year >= minimum() && *year <= maximum();
}

QString TYearBox::FieldName() const
{
  QList<const QWidget*> namedWith;
  if (FNamedWith != nullptr) namedWith.append(FNamedWith);
  return FieldLabelText(*this, namedWith);
}

QString TYearBox::ErrorText() const
{
  if (HoldsYear()) return {};
  // A box of one year names that year alone. The text asks for a year of
  // the range it names: a year outside it may well have four digits.
  const QString first = QString::number(minimum());
  if (minimum() == maximum())
    return LngTextWithArgs("YEARBOX", "InvalidOneYear", {FieldName(), first, text().trimmed(), first});
  const QString last = QString::number(maximum());
  return LngTextWithArgs("YEARBOX", "InvalidYear", {FieldName(), first, last, text().trimmed(), first, last});
}

QValidator::State TYearBox::validate(QString& text, int&) const
{
  const std::optional<int> year = YearOfText(text);
  // Anything else is kept as it is on its way: refused later, never cut.
  return year && *year >= minimum() && *year <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void TYearBox::fixup(QString&) const
{
  // A text that is no year stays as typed; the window names it when it
  // refuses it.
}

int TYearBox::valueFromText(const QString& text) const
{
  return YearOfText(text).value_or(value());
}

template <class TStep>
void TYearBox::KeepingTypedText(TStep step)
{
  if (HoldsYear()) {
    step();
    return;
  }
  const QString typed = lineEdit()->text();
  step();
  if (lineEdit()->text() != typed) lineEdit()->setText(typed);
}

void TYearBox::keyPressEvent(QKeyEvent* event)
{
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!enter || HoldsYear()) {
    QSpinBox::keyPressEvent(event);
    return;
  }
  // The key goes on to the window, whose default button refuses the text.
  UpdateMark();
  event->ignore();
}

void TYearBox::focusInEvent(QFocusEvent* event)
{
  QSpinBox::focusInEvent(event);
  // A click puts the cursor where it was clicked.
  if (event->reason() != Qt::MouseFocusReason) selectAll();
}

void TYearBox::focusOutEvent(QFocusEvent* event)
{
  KeepingTypedText([this, event] { QSpinBox::focusOutEvent(event); });
  UpdateMark();
}

void TYearBox::hideEvent(QHideEvent* event)
{
  KeepingTypedText([this, event] { QSpinBox::hideEvent(event); });
}

void TYearBox::showEvent(QShowEvent* event)
{
  KeepingTypedText([this, event] { QSpinBox::showEvent(event); });
}

void TYearBox::UpdateMark()
{
  InvalidMark::Show(*this, !HoldsYear(), ErrorText(), FMarked);
}

namespace DialogControls {

bool CheckYearBoxes(QWidget* owner)
{
  if (owner == nullptr) return true;
  for (TYearBox* box : owner->findChildren<TYearBox*>()) {
    if (!box->isEnabled() || box->HoldsYear()) continue;
    ShowFieldPage(owner, box);
    ErrorMsg(box->ErrorText());
    box->setFocus();
    box->selectAll();
    return false;
  }
  return true;
}

} // namespace DialogControls
