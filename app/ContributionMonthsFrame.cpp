/*
 * Shows and stores one row per contribution month, deciding for each amount cell whether it takes
 * input. CellsOf draws that decision from the book, and both directions use it: ObjectToRow to
 * fill and lock the cells, RowToObject to know which texts to read and which amounts to set to
 * zero. The same two text readers serve typing, leaving a cell and storing, so a text is judged
 * alike at each of these moments. FBook has to be set before rows are filled, or the rules of a
 * book starting in month 1 apply.
 */
#include "app/ContributionMonthsFrame.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/framework/grid/AmountCells.h"
#include "ledger/Book.h"
#include "ledger/Contributions.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

constexpr const char* MonthsSection = "CONTRIBUTIONMONTHSFRAME";

// A key without a text in the language file is shown itself, so a caption or cell word is not left
// blank.
QString SectionText(const char* key)
{
  const QString text = VRT_LngStrW(MonthsSection, key);
  return text.isEmpty() ? QLatin1String(key) : text;
}

QString AmountText(Currency value)
{
  return QString::fromUtf8(CurrToDisplayStr(value, 2, false, false));
}

// The values are grid column positions: the captions and the proportions in SetupColumns are
// listed in this same order.
enum Column { ColumnMonth, ColumnSocial, ColumnHealth, ColumnAdvance };

constexpr int ContributionDecimals = 2;

}  // namespace

// With a first month of 4 and a continued record, month 2 takes contributions and an advance,
// while month 5 takes contributions and has its advance computed. Without the earlier record month
// 2 takes nothing, and month 5 is as before.
TContributionMonthCells TContributionMonthCells::For(int month, int firstMonth, bool continuesRecord)
{
  TContributionMonthCells cells;
  const bool beforeFirst = month < firstMonth;
  cells.ContributionsEditable = !beforeFirst || continuesRecord;
  cells.AdvanceEditable = continuesRecord && beforeFirst;
  cells.AdvanceComputed = !cells.AdvanceEditable && (continuesRecord || !beforeFirst);
  return cells;
}

TNumberTextResult ContributionFromText(const QString& text, Currency& value)
{
  return ReadAmountText(text, ContributionDecimals, value);
}

TNumberTextResult AdvanceFromText(const QString& text, Currency& value)
{
  // The amount is read into a local first, so a refused text leaves the caller's value alone. The
  // -1 lets any number of decimals through, and the rounding then makes 12.50 into 13.
  Currency exact;
  const TNumberTextResult result = ReadAmountText(text, -1, exact);
  if (result == TNumberTextResult::Valid) value = exact.Rounded(0);
  return result;
}

TContributionMonthsFrame::TContributionMonthsFrame(QWidget* parent)
  : TObjectsFrame(parent)
{
  setObjectName(QStringLiteral("ContributionMonthsFrame"));
  // The grid takes the whole frame: no room for adding rows below it.
  for (int i = 0; i < ButtonRow()->count(); ++i)
    if (QWidget* widget = ButtonRow()->itemAt(i)->widget()) widget->hide();
  ButtonRow()->setContentsMargins(0, 0, 0, 0);
  // These are the readers RowToObject uses, so the amount shown after leaving a cell agrees with
  // the one stored.
  ShowTypedAmountsOnLeave(*ListView(), {{ColumnSocial, ContributionFromText, AmountText},
                                        {ColumnHealth, ContributionFromText, AmountText},
                                        {ColumnAdvance, AdvanceFromText, AmountText}});
}

TContributionMonthCells TContributionMonthsFrame::CellsOf(int month) const
{
  // Without a book the year counts as starting in month 1 with no earlier record: contributions
  // are open and the advance is computed.
  const int first = FBook != nullptr ? static_cast<int>(FBook->FirstMonth) : 1;
  const bool continues = FBook != nullptr && static_cast<bool>(FBook->ContinuesRecord);
  return TContributionMonthCells::For(month, first, continues);
}

void TContributionMonthsFrame::ObjectToRow(TSmartListItem* AItem)
{
  auto* month = static_cast<Zkdataspace::TContributionMonth*>(AItem->Data);
  if (month == nullptr) return;
  const int number = static_cast<int>(static_cast<std::uint32_t>(month->MonthNo));
  const TContributionMonthCells cells = CellsOf(number);
  const QString notApplicable = SectionText("NotApplicable");
  AItem->SetValues(ColumnMonth, QString::number(number));
  AItem->SetValues(ColumnSocial, cells.ContributionsEditable ? AmountText(month->SocialContributions) : notApplicable);
  AItem->SetValues(ColumnHealth, cells.ContributionsEditable ? AmountText(month->HealthContribution) : notApplicable);
  AItem->SetValues(ColumnAdvance, cells.AdvanceEditable    ? AmountText(month->ManualAdvance)
                                  : cells.AdvanceComputed ? SectionText("Computed")
                                                          : notApplicable);
  AItem->Cells(ColumnSocial)->SetEditable(cells.ContributionsEditable);
  AItem->Cells(ColumnHealth)->SetEditable(cells.ContributionsEditable);
  AItem->Cells(ColumnAdvance)->SetEditable(cells.AdvanceEditable);
  // What the month holds is an amount, or a word in a cell that takes none.
  for (int column : {ColumnSocial, ColumnHealth, ColumnAdvance}) AItem->Cells(column)->SetInvalid(false);
}

bool TContributionMonthsFrame::RowToObject(TSmartListItem* AItem, bool Validate)
{
  auto* month = static_cast<Zkdataspace::TContributionMonth*>(AItem->Data);
  if (month == nullptr) return true;
  const int number = static_cast<int>(static_cast<std::uint32_t>(month->MonthNo));
  const TContributionMonthCells cells = CellsOf(number);
  // Reads one amount cell; a text that is no amount keeps the month's value
  // and, with validation, is refused with the column and month named.
  const auto take = [&](int column, bool editable, auto read, int decimals, TCurrencyProperty& target) {
    // A locked cell holds a word such as the one for "not applicable", which must not reach the
    // reader; its amount becomes zero instead, dropping what the month held before.
    if (!editable) {
      target = Currency();
      return true;
    }
    const QString text = AItem->Values(column).AsString();
    Currency value;
    const TNumberTextResult result = read(text, value);
    if (result == TNumberTextResult::Valid) {
      target = value;
      return true;
    }
    // Without validation the bad text is passed over in silence and counts as success, the month's
    // amount staying as it was.
    if (!Validate) return true;
    // The list of month names counts from 0, so month 3 takes entry 2.
    const QString field = ListView()->Columns()->Columns(column)->Caption() + QStringLiteral(" (") +
                          VRT_GetListItemW2("NUMBERS", "Months", static_cast<std::uint32_t>(number - 1)) + u')';
    ErrorMsg(NumberTextMessage(result, field, text, decimals, "InvalidAmount", -MaxTypedAmount, MaxTypedAmount));
    AItem->Cells(column)->SetFocus();
    return false;
  };
  // The chain stops at the first refused cell, so only one message appears. Columns before it are
  // already stored by then: a refused health amount leaves the new social one in the month.
  return take(ColumnSocial, cells.ContributionsEditable, ContributionFromText, ContributionDecimals,
              month->SocialContributions) &&
         take(ColumnHealth, cells.ContributionsEditable, ContributionFromText, ContributionDecimals,
              month->HealthContribution) &&
         take(ColumnAdvance, cells.AdvanceEditable, AdvanceFromText, 0, month->ManualAdvance);
}

void TContributionMonthsFrame::SetupColumns()
{
  TSmartListColumns* columns = ListView()->Columns();
  ListView()->BeginUpdate();
  columns->Clear();
  for (const char* key : {"ColumnMonth", "ColumnSocial", "ColumnHealth", "ColumnAdvance"})
    columns->Add()->SetCaption(SectionText(key));
  columns->Columns(ColumnMonth)->Editable = false;
  ListView()->EndUpdate();
  SetColumnProportions({0.1, 0.3, 0.3, 0.3});
}

void TContributionMonthsFrame::DoValueChanged(TSmartListItem* AItem, int AIndex)
{
  if (AIndex == ColumnSocial || AIndex == ColumnHealth || AIndex == ColumnAdvance) {
    TSmartListCell* cell = AItem->Cells(AIndex);
    Currency value;
    const QString text = AItem->Values(AIndex).AsString();
    const TNumberTextResult result =
        AIndex == ColumnAdvance ? AdvanceFromText(text, value) : ContributionFromText(text, value);
    // Only a cell open to input can be wrong: the words in locked cells are no amounts either and
    // would otherwise be marked.
    cell->SetInvalid(cell->Editable() && result != TNumberTextResult::Valid);
  }
  TObjectsFrame::DoValueChanged(AItem, AIndex);
}

void TContributionMonthsFrame::Resize()
{
  // The handler is optional, and calling an empty std::function would throw.
  if (OnResize) OnResize(this);
}
