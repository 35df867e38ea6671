/*
 * Turns typed text into a Currency on demand: the text is the only store of the number, and Check,
 * Value and the messages read it anew on each call. A change of text, decimals, rounding or range
 * runs UpdateMark, which refreshes the mark and its reason, while finishing the edit rewrites a
 * valid text in display form. Before a form stores, CheckNumberEdits looks for the first refused
 * edit, brings its page up and shows a message built from the field's caption and the result of
 * Check.
 */
#include "gui/framework/edit/NumberEdit.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/InvalidMark.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <limits>

namespace {

constexpr const char* Section = "NUMBEREDIT";
constexpr int MaxDecimals = 4;

QString Message(const char* key, const QStringList& args)
{
  return LngTextWithArgs(Section, key, args);
}

}  // namespace

// Until SetRange is called the range is all that Currency can hold, so no readable number is out
// of range.
TNumberEdit::TNumberEdit(QWidget* parent)
  : QLineEdit(parent),
    FMinimum(Currency::FromRaw(std::numeric_limits<std::int64_t>::min())),
    FMaximum(Currency::FromRaw(std::numeric_limits<std::int64_t>::max()))
{
  // textChanged also fires for setText, so a value the program puts in is checked and marked like
  // typed text.
  connect(this, &QLineEdit::textChanged, this, &TNumberEdit::UpdateMark);
  connect(this, &QLineEdit::editingFinished, this, &TNumberEdit::ShowValueNeatly);
}

void TNumberEdit::SetDecimals(int decimals)
{
  // A count outside the limits is moved to the nearer one: 6 becomes 4 and -1 becomes 0.
  FDecimals = std::clamp(decimals, 0, MaxDecimals);
  UpdateMark();
}

void TNumberEdit::SetRoundsExtraDecimals(bool value)
{
  FRoundsExtraDecimals = value;
  UpdateMark();
}

void TNumberEdit::SetRange(Currency minimum, Currency maximum)
{
  // Ends given in reverse are swapped: SetRange(5, 1) accepts 1 to 5.
  FMinimum = std::min(minimum, maximum);
  FMaximum = std::max(minimum, maximum);
  UpdateMark();
}

TNumberTextResult TNumberEdit::Check() const
{
  Currency value;
  // The last argument is the largest Currency, not FMaximum: the field's own range is applied
  // below, where a value equal to either end passes.
  const TNumberTextResult result =
      ReadAmountText(text(), FRoundsExtraDecimals ? -1 : FDecimals, value, Currency::FromRaw(std::numeric_limits<std::int64_t>::max()));
  if (result != TNumberTextResult::Valid) return result;
  return value < FMinimum || value > FMaximum ? TNumberTextResult::OutOfRange : TNumberTextResult::Valid;
}

Currency TNumberEdit::Value() const
{
  Currency value;
  // A readable number outside the range also ends here as 0, so a caller that must tell it from a
  // typed 0 has to ask IsValid.
  if (Check() != TNumberTextResult::Valid) return Currency();
  ReadAmountText(text(), FRoundsExtraDecimals ? -1 : FDecimals, value, Currency::FromRaw(std::numeric_limits<std::int64_t>::max()));
  return value;
}

std::int64_t TNumberEdit::IntValue() const
{
  // The division cuts the fraction toward zero: 2,75 gives 2 and -2,75 gives -2.
  return Value().Raw() / Currency::Scale;
}

void TNumberEdit::SetValue(Currency value)
{
  // Without decimals the fraction is cut, not rounded, so 2,75 is shown as 2. The range is not
  // enforced here: a value outside it is shown and then marked through textChanged.
  setText(FDecimals == 0 ? QString::number(value.Raw() / Currency::Scale)
                         : QString::fromUtf8(CurrToDisplayStr(value, FDecimals, true, false)));
}

void TNumberEdit::SetIntValue(std::int64_t value)
{
  setText(QString::number(value));
}

QString TNumberEdit::FieldName() const
{
  return FieldLabelText(*this);
}

namespace {

QString CaptionName(QString name)
{
  // In Qt captions "&&" is a literal ampersand and a single "&" marks the accelerator. The pair is
  // parked as a control character while the single ones go, so "R&&D &rate:" ends as "R&D rate".
  name.replace(QLatin1String("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
  name = name.trimmed();
  while (name.endsWith(u':')) name.chop(1);
  return name.trimmed();
}

QString LabelName(const QLabel& label)
{
  return CaptionName(label.text());
}

// What the widget at the start of a grid row calls the row: a label's text,
// or the text of the radio or check box that chooses the field beside it
// (the choice of a percentage before the percentage it enables).
QString RowCaption(const QWidget* first)
{
  if (const auto* label = qobject_cast<const QLabel*>(first)) return LabelName(*label);
  if (qobject_cast<const QRadioButton*>(first) != nullptr || qobject_cast<const QCheckBox*>(first) != nullptr)
    return CaptionName(static_cast<const QAbstractButton*>(first)->text());
  return {};
}

// The caption at the start of the grid row the field stands in, for a field
// in a later column of a row whose first column names it.
QString RowLabel(const QWidget& field)
{
  const QWidget* parent = field.parentWidget();
  const auto* grid = parent != nullptr ? qobject_cast<const QGridLayout*>(parent->layout()) : nullptr;
  // indexOf finds only widgets placed directly in this grid; a field inside a nested layout gives
  // -1 and so no caption.
  const int index = grid != nullptr ? grid->indexOf(&field) : -1;
  if (index < 0) return {};
  int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
  grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
  // A field in column 0 has nothing before it to name it. A spacer or nested layout there has no
  // widget, and the null passes through the casts of RowCaption to an empty text.
  const QLayoutItem* first = column > 0 ? grid->itemAtPosition(row, 0) : nullptr;
  return first != nullptr ? RowCaption(first->widget()) : QString();
}

}  // namespace

QString FieldLabelText(const QWidget& field, const QList<const QWidget*>& alsoBuddies)
{
  // The whole window is searched because a buddy label may stand in another container than the
  // field. A label whose caption cleans up to nothing is passed over and the search goes on.
  for (const QLabel* label : field.window()->findChildren<QLabel*>()) {
    if (label->buddy() != &field && !alsoBuddies.contains(label->buddy())) continue;
    const QString name = LabelName(*label);
    if (!name.isEmpty()) return name;
  }
  if (field.accessibleName().isEmpty())
    if (const QString row = RowLabel(field); !row.isEmpty()) return row;
  return field.accessibleName().isEmpty() ? field.objectName() : field.accessibleName();
}

void ShowFieldPage(QWidget* owner, QWidget* field)
{
  // The walk stops at the owner's parent, so an owner that is itself a tab widget is still
  // switched. With a null owner it runs up to the topmost widget.
  QWidget* top = owner != nullptr ? owner->parentWidget() : nullptr;
  for (QWidget* w = field->parentWidget(); w != nullptr && w != top; w = w->parentWidget()) {
    auto* tabs = qobject_cast<QTabWidget*>(w);
    if (tabs == nullptr) continue;
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->widget(i)->isAncestorOf(field)) tabs->setCurrentIndex(i);
  }
}

const char* TNumberEdit::InvalidKey() const
{
  return FDecimals == 0 ? "WholeNumberOnly" : "InvalidNumber";
}

QString TNumberEdit::ErrorText() const
{
  return NumberTextMessage(Check(), FieldName(), text(), FDecimals, InvalidKey(), FMinimum, FMaximum);
}

QString NumberTextMessage(TNumberTextResult result, const QString& field, const QString& typed, int decimals,
                          const char* invalidKey, Currency minimum, Currency maximum)
{
  const auto shown = [decimals](Currency value) {
    return decimals == 0 ? QString::number(value.Raw() / Currency::Scale)
                         : QString::fromUtf8(CurrToDisplayStr(value, decimals, true, false));
  };
  switch (result) {
  case TNumberTextResult::Valid:
    return {};
  case TNumberTextResult::TooManyDecimals:
    // With no decimals allowed the result drops to the invalidKey text below, which for a plain
    // number edit is "WholeNumberOnly".
    if (decimals > 0) return Message("TooManyDecimals", {field, QString::number(decimals), typed.trimmed()});
    break;
  case TNumberTextResult::OutOfRange:
    return Message("OutOfRange", {field, shown(minimum), shown(maximum)});
  case TNumberTextResult::Invalid:
    break;
  }
  return Message(invalidKey, {field, typed.trimmed()});
}

void TNumberEdit::UpdateMark()
{
  const bool invalid = !IsValid();
  InvalidMark::Show(*this, invalid, invalid ? ErrorText() : QString(), FMarked);
  setProperty("invalid", invalid);
}

void TNumberEdit::ShowValueNeatly()
{
  // A refused text must stay as typed: Value() is 0 for it, and writing that back would replace
  // the user's input.
  if (text().trimmed().isEmpty() || !IsValid()) return;
  const Currency value = Value();
  SetValue(value);
}

bool CheckNumberEdits(QWidget* owner)
{
  if (owner == nullptr) return true;
  QList<TNumberEdit*> edits = owner->findChildren<TNumberEdit*>();
  // findChildren does not return the owner itself, so it is added by hand, at the front.
  if (auto* self = qobject_cast<TNumberEdit*>(owner)) edits.prepend(self);
  for (TNumberEdit* edit : edits) {
    // A disabled or read-only edit is passed over even with a refused text, since the user could
    // not correct it.
    if (!edit->isEnabled() || edit->isReadOnly() || edit->IsValid()) continue;
    // An edit on a page the user does not see is shown first.
    ShowFieldPage(owner, edit);
    ErrorMsg(edit->ErrorText());
    edit->setFocus();
    edit->selectAll();
    return false;
  }
  return true;
}
