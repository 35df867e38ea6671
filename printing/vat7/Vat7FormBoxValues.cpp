/*
 * Fills a form's boxes by walking its positions from the first amount to the date of filling. At
 * each position the version's layout names a stored field, which is formatted by its kind; where
 * there is none, DerivedAt looks for an amount the declaration works out. The position itself
 * becomes the placeholder number, so one loop serves every version. The version scripts call
 * CheckDeclarationVersion from their source checks and AppendFormBoxValues while building their
 * values.
 */
#include "printing/vat7/Vat7FormBoxValues.h"

#include "declarations/Vat7.h"

#include <optional>

using namespace Zkdataspace;

namespace {

constexpr int DateCells = 8;

// The field's property in the data object; a data object without a field of
// its version's layout is not one the printout can fill.
template <class TKind>
const TKind& Required(TKind* property)
{
  if (!property)
    throw EDeclarationPrintout(DeclarationPrintoutMessage("NoDeclarationData"));
  return *property;
}

// The boxes answered "1. tak" / "2. nie": one of the two squares is always
// marked.
bool IsYesNoBox(TVat7Field field)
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

// Inverts Vat7DerivedPosition by trying each derived amount in turn; no match means that no
// derived amount stands at the position.
std::optional<TVat7Derived> DerivedAt(TVat7Version version, int position)
{
  for (int derived = 0; derived < int(TVat7Derived::Count); ++derived) {
    if (Vat7DerivedPosition(version, TVat7Derived(derived)) == position)
      return TVat7Derived(derived);
  }
  return std::nullopt;
}

// The carried-forward surplus is returned after the switch, so each path gives an amount.
Currency DerivedAmount(const TVat7Declaration& declaration, TVat7Derived derived)
{
  switch (derived) {
  case TVat7Derived::TotalNetBase:
    return declaration.GetTotalNetBase();
  case TVat7Derived::TotalOutputTax:
    return declaration.GetTotalOutputTax();
  case TVat7Derived::TotalInputTax:
    return declaration.GetTotalInputTax();
  case TVat7Derived::TaxPayable:
    return declaration.GetTaxPayable();
  case TVat7Derived::InputTaxSurplus:
    return declaration.GetInputTaxSurplus();
  case TVat7Derived::RefundTotal:
    return declaration.GetRefundTotal();
  case TVat7Derived::SurplusToCarryForward:
  case TVat7Derived::Count:
    break;
  }
  return declaration.GetSurplusToCarryForward();
}

// The tens and units cells of the VAT-ZD count: both empty without the
// VAT-ZD box; the units alone below ten; else the first two digits.
void AppendCountCells(const TVat7DataBase& data, int position, std::vector<TDeclarationValue>& values)
{
  // Both texts start empty and stay so when the VAT-ZD flag is missing or clear.
  QString tens;
  QString units;
  const TBooleanProperty* attached = data.Flag(TVat7Field::VatZdAttached);
  if (attached && *attached) {
    // Read only when the flag is set, so a missing count raises the exception only in that case.
    const quint32 count = Required(data.Number(TVat7Field::VatZdCount));
    const QString digits = DecimalText(count);
    // A count of 12 gives tens "1" and units "2"; a count of 7 fills the units alone.
    if (count > 9) {
      tens = CellText(digits, 1);
      units = CellText(digits, 2);
    } else {
      units = CellText(digits, 1);
    }
  }
  // Appended in every case, so both placeholders have a pair even when the cells are empty.
  values.emplace_back(QStringLiteral("#%1.1#").arg(position), tens);
  values.emplace_back(QStringLiteral("#%1.2#").arg(position), units);
}

}  // namespace

void AppendFormBoxValues(const TVat7Declaration& declaration, std::vector<TDeclarationValue>& values)
{
  const TVat7DataBase* data = declaration.Vat7Data;
  if (!data)
    throw EDeclarationPrintout(DeclarationPrintoutMessage("NoDeclarationData"));
  const TVat7Version version = data->GetVersion();
  const auto add = [&values](int position, const QString& value) {
    values.emplace_back(QStringLiteral("#%1#").arg(position), value);
  };
  const auto addSquares = [&values](int position, bool yes) {
    values.emplace_back(QStringLiteral("#%1.1#").arg(position), CheckMarkText(yes));
    values.emplace_back(QStringLiteral("#%1.2#").arg(position), CheckMarkText(!yes));
  };

  // The two ends come from the layout, not from fixed numbers, so the walk shifts with the
  // version. Both are included: the date of filling is the last box written. A field placed
  // outside this range would not be printed.
  const int first = Vat7Position(version, TVat7Field::ExemptNet);
  const int last = Vat7Position(version, TVat7Field::FillingDate);
  for (int position = first; position <= last; ++position) {
    // A stored field takes precedence; derived amounts are looked up only where the layout places
    // no field. A position with neither gives no pair and is passed over.
    const std::optional<TVat7Field> field = Vat7FieldAt(version, position);
    if (!field) {
      if (const std::optional<TVat7Derived> derived = DerivedAt(version, position))
        add(position, WholeAmountText(DerivedAmount(declaration, *derived)));
      continue;
    }
    switch (Vat7FieldKind(*field)) {
    case TVat7FieldKind::Amount:
      add(position, WholeAmountText(Currency(Required(data->Amount(*field)))));
      break;
    case TVat7FieldKind::Flag: {
      // Required raises on a missing property, so an absent flag is never printed as a clear one.
      const bool set = Required(data->Flag(*field));
      if (IsYesNoBox(*field))
        addSquares(position, set);
      else
        add(position, CheckMarkText(set));
      break;
    }
    case TVat7FieldKind::Number:
      // The one number among the form's boxes: the count of VAT-ZD attachments.
      AppendCountCells(*data, position, values);
      break;
    case TVat7FieldKind::Text:
      // The signature is signed by hand: its box has no placeholder.
      if (*field != TVat7Field::SignatureText)
        add(position, Required(data->Text(*field)).AsString());
      break;
    case TVat7FieldKind::Date:
      // The date comes from the FillingDate accessor, not through Required, and is spread over
      // eight cells.
      AppendCells(values, position, DateDigitsText(data->FillingDate()), DateCells);
      break;
    }
  }
}

void CheckDeclarationVersion(const TVat7Declaration& declaration, TVat7Version version)
{
  // The null test comes first so that GetVersion is called on an existing object. Both failures
  // raise the same message.
  if (!declaration.Vat7Data || declaration.Vat7Data->GetVersion() != version)
    throw EDeclarationPrintout(DeclarationPrintoutMessage("NoDeclarationData"));
}
