#include "gui/records/DepreciationMonthsFrame.h"

#include "foundation/AmountText.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/framework/grid/AmountCells.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"

#include <QColor>
#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr const char* MonthsSection = "DEPRECIATIONMONTHSFRAME";
constexpr int MonthsGrosze = 2;
// A month booked after the month of the sale: a charge the book has to
// correct.
const QColor MonthsBookedAfterSaleColor(255, 224, 178);

enum TMonthsColumn { MonthsColumnNo, MonthsColumnAmount, MonthsColumnBooked };

QString MonthsSectionText(const char* key)
{
  const QString text = VRT_LngStrW(MonthsSection, key);
  return text.isEmpty() ? QLatin1String(key) : text;
}

Zkdataspace::TDepreciationMonth* MonthOfRow(const TSmartListItem* item)
{
  return static_cast<Zkdataspace::TDepreciationMonth*>(item->Data);
}

// Whether the asset of the month's year still charges the month: not after
// the month it was sold or liquidated in (while the sale has no date, no
// month is after it).
bool MonthsRowCharged(const Zkdataspace::TDepreciationMonth& month)
{
  const auto* list = dynamic_cast<const Zkdataspace::TDepreciationMonthsList*>(month.Parent);
  const Zkdataspace::TDepreciationYear* year = list == nullptr ? nullptr : list->GetDepreciationYear();
  const Zkdataspace::TFixedAsset* asset = year == nullptr ? nullptr : year->GetFixedAsset();
  return asset == nullptr || !asset->IsMonthAfterLiquidation(year->Year, month.MonthNo);
}

}  // namespace

TDepreciationMonthsFrame::TDepreciationMonthsFrame(QWidget* parent)
  : TObjectsFrame(parent)
{
  setObjectName(QStringLiteral("DepreciationMonthsFrame"));
  // Months come with their year only.
  BAdd->hide();
  SBPick->hide();
  BRecalculate = MakeComponent<QPushButton>(this, "BRecalculate");
  BRecalculate->setText(MonthsSectionText("BRecalculate"));
  BRecalculate->setAutoDefault(false);
  ButtonRow()->insertWidget(0, BRecalculate);
  ShowTypedAmountsOnLeave(
      *ListView(),
      {{MonthsColumnAmount, [](const QString& text, Currency& amount) { return ReadAmountText(text, MonthsGrosze, amount); },
        [](Currency amount) { return QString::fromUtf8(CurrToDisplayStr(amount, MonthsGrosze, true, false)); }}});
}

void TDepreciationMonthsFrame::ObjectToRow(TSmartListItem* AItem)
{
  const Zkdataspace::TDepreciationMonth* month = MonthOfRow(AItem);
  if (month == nullptr) return;
  // A month after the sale shows no charge and takes no amount; what the
  // plan stored for it stays as it was. One booked before the sale was
  // entered shows what the book holds for it, in the colour of a month to
  // correct.
  const bool charged = MonthsRowCharged(*month);
  const Currency amount = month->Amount;
  const bool bookedAfterSale = !charged && month->Booked && !amount.IsZero();
  TSmartListCell* amountCell = AItem->Cells(MonthsColumnAmount);
  amountCell->SetEditable(charged);
  const QPalette& palette = ListView()->palette();
  amountCell->SetColor(charged           ? palette.color(QPalette::Base)
                       : bookedAfterSale ? MonthsBookedAfterSaleColor
                                         : palette.color(QPalette::Button));
  AItem->SetValues(MonthsColumnNo, static_cast<int>(static_cast<std::uint32_t>(month->MonthNo)));
  const Currency shown = charged || bookedAfterSale ? amount : Currency();
  AItem->SetValues(MonthsColumnAmount, QString::fromUtf8(CurrToDisplayStr(shown, MonthsGrosze, true, false)));
  AItem->SetValues(MonthsColumnBooked, VarBool(static_cast<bool>(month->Booked)));
  amountCell->SetInvalid(false);
}

bool TDepreciationMonthsFrame::RowToObject(TSmartListItem* AItem, bool Validate)
{
  Zkdataspace::TDepreciationMonth* month = MonthOfRow(AItem);
  if (month == nullptr) return true;
  month->Booked = AItem->Values(MonthsColumnBooked) == true;
  // A month shown as after the sale keeps its stored amount.
  if (!AItem->Cells(MonthsColumnAmount)->Editable()) return true;
  const QString text = AItem->Values(MonthsColumnAmount).AsString();
  Currency amount;
  const TNumberTextResult result = ReadAmountText(text, MonthsGrosze, amount);
  if (result == TNumberTextResult::Valid) {
    // An amount other than the month holds is the user's: the plan keeps
    // it as typed from then on.
    if (amount != static_cast<Currency>(month->Amount)) {
      month->Amount = amount;
      month->Typed = true;
    }
    return true;
  }
  if (!Validate) return true;
  ErrorMsg(AmountRefusal(AItem));
  AItem->Cells(MonthsColumnAmount)->SetFocus();
  return false;
}

QString TDepreciationMonthsFrame::AmountRefusal(const TSmartListItem* AItem) const
{
  const Zkdataspace::TDepreciationMonth* month = MonthOfRow(AItem);
  const QString text = AItem->Values(MonthsColumnAmount).AsString();
  Currency amount;
  const TNumberTextResult result = ReadAmountText(text, MonthsGrosze, amount);
  if (result == TNumberTextResult::Valid || month == nullptr) return {};
  const int number = static_cast<int>(static_cast<std::uint32_t>(month->MonthNo));
  const QString field = ListView()->Columns()->Columns(MonthsColumnAmount)->Caption() + QStringLiteral(" (") +
                        VRT_GetListItemW2("NUMBERS", "Months", static_cast<std::uint32_t>(number - 1)) + u')';
  return NumberTextMessage(result, field, text, MonthsGrosze, "InvalidAmount", -MaxTypedAmount, MaxTypedAmount);
}

void TDepreciationMonthsFrame::SetupColumns()
{
  TSmartListColumns* columns = ListView()->Columns();
  ListView()->BeginUpdate();
  columns->Clear();
  TSmartListColumn* month = columns->Add();
  month->SetCaption(MonthsSectionText("ColumnMonth"));
  month->SetDataType(dtInt);
  month->SetAlignment(Qt::AlignCenter);
  month->Editable = false;
  TSmartListColumn* amount = columns->Add();
  amount->SetCaption(MonthsSectionText("ColumnAmount"));
  amount->SetDataType(dtStr);
  amount->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
  TSmartListColumn* booked = columns->Add();
  booked->SetCaption(MonthsSectionText("ColumnBooked"));
  booked->SetDataType(dtBool);
  booked->SetAlignment(Qt::AlignCenter);
  booked->EditMode = emCheckBox;
  ListView()->EndUpdate();
  SetColumnProportions({0.15, 0.25, 0.15});
}

void TDepreciationMonthsFrame::SetObjectList(TBasicObjectList* AList)
{
  if (AList != nullptr && dynamic_cast<Zkdataspace::TDepreciationMonthsList*>(AList) == nullptr) return;
  if (AList == nullptr) {
    TUpdating updating(*this);
    ListView()->Items()->Clear();
  }
  TObjectsFrame::SetObjectList(AList);
}

void TDepreciationMonthsFrame::DoValueChanged(TSmartListItem* AItem, int AIndex)
{
  if (AIndex == MonthsColumnAmount) {
    const QString refusal = AmountRefusal(AItem);
    AItem->Cells(AIndex)->SetInvalid(!refusal.isEmpty(), refusal);
  }
  TObjectsFrame::DoValueChanged(AItem, AIndex);
}
