/*
 * Turns a declaration into pairs of placeholder and text for the form's own boxes. FormBoxes
 * merges the version's stored fields and its derived amounts into one list sorted by box number;
 * AppendBoxValues walks that list and either asks the declaration for the derived amount or
 * formats the stored field by its kind. Pairs are appended, so whatever `values` already holds
 * stays in front.
 */
#include "printing/vat7/Vat7BoxValues.h"

#include "declarations/Vat7.h"

#include <algorithm>

using namespace Zkdataspace;

namespace {

constexpr int FirstOwnBox = 10;  // boxes 1 to 9 are the identification block
constexpr int BoxDateCells = 8;

// One box of the form: a stored field, or a derived amount of the declaration.
struct TFormBox {
  int Position = 0;
  // Selects which of the two members below counts; the other one stays at its Count value, which
  // stands for none.
  bool Derived = false;
  TVat7Field Field = TVat7Field::Count;
  TVat7Derived Total = TVat7Derived::Count;
};

bool IsYesNoPair(TVat7Field field)
{
  switch (field) {
  case TVat7Field::Art89bSec4Increase:
  case TVat7Field::VatZzAttached:
  case TVat7Field::VatZtAttached:
  case TVat7Field::VatZdAttached:
    return true;
  default:
    return false;
  }
}

// SurplusToCarryForward leaves the switch and is answered by the final return, which also gives
// the Count case a value.
Currency DerivedBoxAmount(const TVat7Declaration& declaration, TVat7Derived derived)
{
  switch (derived) {
  case TVat7Derived::TotalNetBase: return declaration.GetTotalNetBase();
  case TVat7Derived::TotalOutputTax: return declaration.GetTotalOutputTax();
  case TVat7Derived::TotalInputTax: return declaration.GetTotalInputTax();
  case TVat7Derived::TaxPayable: return declaration.GetTaxPayable();
  case TVat7Derived::InputTaxSurplus: return declaration.GetInputTaxSurplus();
  case TVat7Derived::RefundTotal: return declaration.GetRefundTotal();
  case TVat7Derived::SurplusToCarryForward:
  case TVat7Derived::Count: break;
  }
  return declaration.GetSurplusToCarryForward();
}

// The boxes of the version from box 10 on, by box number.
std::vector<TFormBox> FormBoxes(TVat7Version version)
{
  std::vector<TFormBox> boxes;
  for (const TVat7FieldPlace& place : Vat7Layout(version)) {
    if (place.Position >= FirstOwnBox && place.Field != TVat7Field::SignatureText)
      boxes.push_back({place.Position, false, place.Field, TVat7Derived::Count});
  }
  // Relies on the derived amounts being numbered from 0 without gaps up to Count.
  for (int i = 0; i < int(TVat7Derived::Count); ++i) {
    const auto derived = TVat7Derived(i);
    boxes.push_back({Vat7DerivedPosition(version, derived), true, TVat7Field::Count, derived});
  }
  // The derived amounts were added after all fields, so the sort is what puts them between the
  // fields at their box numbers.
  std::stable_sort(boxes.begin(), boxes.end(),
                   [](const TFormBox& a, const TFormBox& b) { return a.Position < b.Position; });
  return boxes;
}

// Box 62 gives "#62#"; the overload below gives "#70.2#" for box 70, cell 2.
QString Placeholder(int box) { return QStringLiteral("#%1#").arg(box); }
QString Placeholder(int box, int cell) { return QStringLiteral("#%1.%2#").arg(box).arg(cell); }

}  // namespace

std::pair<QString, QString> VatZdCountCells(bool attached, quint32 count)
{
  if (!attached)
    return {};
  // CellText counts cells from 1: a count of 12 gives "1" and "2", a count of 7 gives an empty
  // left cell and "7" on the right.
  const QString digits = DecimalText(count);
  if (count > 9)
    return {CellText(digits, 1), CellText(digits, 2)};
  return {QString(), CellText(digits, 1)};
}

void AppendBoxValues(const TVat7Declaration& declaration, std::vector<TDeclarationValue>& values)
{
  const TVat7DataBase* data = declaration.Vat7Data;
  if (!data)
    throw EDeclarationPrintout(DeclarationPrintoutMessage("NoDeclarationData"));
  for (const TFormBox& box : FormBoxes(data->GetVersion())) {
    if (box.Derived) {
      values.emplace_back(Placeholder(box.Position), WholeAmountText(DerivedBoxAmount(declaration, box.Total)));
      continue;
    }
    switch (Vat7FieldKind(box.Field)) {
    case TVat7FieldKind::Amount:
      values.emplace_back(Placeholder(box.Position), WholeAmountText(*data->Amount(box.Field)));
      break;
    case TVat7FieldKind::Flag: {
      const bool set = *data->Flag(box.Field);
      // A yes/no box yields two pairs with opposite marks, so a clear flag still marks a square; a
      // single box is left unmarked.
      if (IsYesNoPair(box.Field)) {
        values.emplace_back(Placeholder(box.Position, 1), CheckMarkText(set));
        values.emplace_back(Placeholder(box.Position, 2), CheckMarkText(!set));
      } else {
        values.emplace_back(Placeholder(box.Position), CheckMarkText(set));
      }
      break;
    }
    case TVat7FieldKind::Number: {
      // A missing flag counts as not attached. Both cells are appended even when their texts are
      // empty.
      const TBooleanProperty* attached = data->Flag(TVat7Field::VatZdAttached);
      const auto [left, right] = VatZdCountCells(attached && *attached, *data->Number(box.Field));
      values.emplace_back(Placeholder(box.Position, 1), left);
      values.emplace_back(Placeholder(box.Position, 2), right);
      break;
    }
    case TVat7FieldKind::Text:
      values.emplace_back(Placeholder(box.Position), data->Text(box.Field)->AsString());
      break;
    case TVat7FieldKind::Date:
      AppendCells(values, box.Position, DateDigitsText(data->FillingDate()), BoxDateCells);
      break;
    }
  }
}
