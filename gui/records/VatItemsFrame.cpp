/*
 * Edits VAT lines in a grid of text cells and keeps each TVatItem in step with what is typed.
 * DoValueChanged checks a typed cell, ReadCells writes it into the line, and FollowTypedValue then
 * computes the other amounts again or only marks the line as typed. The recalculating methods
 * write cells under TUpdating, so that their own texts are not taken for typing. Rows reach their
 * lines through raw Data pointers, so the rows must go before the lines are deleted.
 */
#include "gui/records/VatItemsFrame.h"

#include "foundation/AmountText.h"
#include "foundation/BaseForm.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "foundation/VatArithmetic.h"
#include "foundation/VatRateTexts.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/framework/grid/AmountCells.h"
#include "ledger/BookItem.h"
#include "ledger/Classifiers.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace {

constexpr const char* VatItemsSection = "VATITEMSFRAME";
constexpr int VatGrosze = 2;
constexpr int MaxVatRatePercent = 100;

QString VatItemsText(const char* key)
{
  // When the section gives no text the key itself is shown, so a caption or hint is not left
  // blank.
  const QString text = VRT_LngStrW(VatItemsSection, key);
  return text.isEmpty() ? QLatin1String(key) : text;
}

Zkdataspace::TVatItem* VatLineOfRow(const TSmartListItem* item)
{
  return static_cast<Zkdataspace::TVatItem*>(item->Data);
}

TCurrencyProperty& VatLineAmount(Zkdataspace::TVatItem& line, int column)
{
  // Any column but VAT and gross falls through to the net value, so callers must handle the rate
  // column before coming here.
  switch (column) {
  case TVatItemsFrame::ColumnVat: return line.Vat;
  case TVatItemsFrame::ColumnGross: return line.Gross;
  default: return line.Net;
  }
}

// A rate cell: one of the language's reserved rate texts, or a percentage
// (a "%" after it and a minus before it are allowed; the minus is dropped).
TNumberTextResult ReadVatRateCell(const QString& text, double& rate)
{
  // Negative numbers stand for the reserved rates, which is why a percentage read further down
  // loses its minus: a value of -5 read there is stored as 5 and cannot be mistaken for a reserved
  // rate.
  const double reserved = StrToVatRate(text.trimmed().toUtf8());
  if (reserved < 0) {
    rate = reserved;
    return TNumberTextResult::Valid;
  }
  QString number = text.trimmed();
  if (number.endsWith(u'%')) number.chop(1);
  double value = 0;
  const TNumberTextResult result = ReadFloatText(number, value);
  // No VAT rate reaches past the whole net: a percentage above 100 is a
  // slip of the keyboard (an amount typed into the rate), never a rate.
  if (result == TNumberTextResult::Valid && std::fabs(value) > MaxVatRatePercent) return TNumberTextResult::OutOfRange;
  // The caller's rate is set only by a valid reading; a refused text leaves it as it was passed
  // in.
  if (result == TNumberTextResult::Valid) rate = std::fabs(value);
  return result;
}

TNumberTextResult CheckVatCell(const TSmartListItem* item, int column)
{
  // The value read is thrown away: this only judges the text and changes neither the line nor the
  // row.
  const QString text = item->Values(column).AsString();
  if (column == TVatItemsFrame::ColumnRate) {
    double rate = 0;
    return ReadVatRateCell(text, rate);
  }
  Currency amount;
  return ReadAmountText(text, VatGrosze, amount);
}

// The rate a new line gets for the qualification.
double RateOfQualification(std::uint32_t qualification, bool asInBook)
{
  namespace Q = Zkdataspace::VatQualification;
  if (Zkdataspace::IsRateTaxedQualification(qualification)) return Settings()->BookItemVatRate();
  if (qualification == Q::Abroad) return -2.0;
  if (qualification == Q::SaleTaxedAtBuyer) return -3.0;
  // The one case where the two ways of adding differ: for Other, a line added as in the book gets
  // -3, while one added with the plain button falls through to 0.
  if (asInBook && qualification == Q::Other) return -3.0;
  return 0.0;
}

}  // namespace

TVatItemsFrame::TVatItemsFrame(QWidget* parent)
  : TObjectsFrame(parent)
{
  setObjectName(QStringLiteral("VatItemsFrame"));
  SBPick->hide();
  BAsInBook = MakeComponent<QPushButton>(this, "BAsInBook");
  BAsInBook->setText(VatItemsText("BAsInBook"));
  BAsInBook->setAutoDefault(false);
  ButtonRow()->insertWidget(0, BAsInBook);
  // The base's "Dodaj" adds without asking the host first.
  BAdd->disconnect(this);
  connect(BAdd, &QPushButton::clicked, this, &TVatItemsFrame::BAddClick);
  connect(BAsInBook, &QPushButton::clicked, this, &TVatItemsFrame::BAsInBookClick);
  ListView()->AllowUp = false;
  ListView()->AllowDown = false;
  const struct {
    const char* Caption;
    const char* Hint;
    int Image;
    void (TVatItemsFrame::*Operation)(TSmartListItem*);
  } actions[] = {{"ActionNet", "HintNet", 4, &TVatItemsFrame::CalculateFromNet},
                 {"ActionGross", "HintGross", 5, &TVatItemsFrame::CalculateFromGross}};
  for (const auto& def : actions) {
    TSmartListUserAction* action = ListView()->UserActions()->Add();
    action->ImageIndex = def.Image;
    action->Caption = VatItemsText(def.Caption);
    action->Hint = VatItemsText(def.Hint);
    // Copied out of the table because the callback outlives it: the array and def are gone once
    // the constructor returns.
    const auto operation = def.Operation;
    action->OnTrigger = [this, operation](TSmartListView*, TSmartListItem* item, TSmartListUserAction*) {
      (this->*operation)(item);
    };
  }
  const auto read = [](const QString& text, Currency& amount) { return ReadAmountText(text, VatGrosze, amount); };
  const auto show = [](Currency amount) { return QString::fromUtf8(CurrToDisplayStr(amount, VatGrosze, true, false)); };
  // Shown as money, an amount is not typed again: the line stays as it is.
  ShowTypedAmountsOnLeave(*ListView(), {{ColumnNet, read, show}, {ColumnVat, read, show}, {ColumnGross, read, show}},
                          [this](const std::function<void()>& show) {
                            TUpdating updating(*this);
                            show();
                          });
  // The row buttons from the keyboard, while a cell of the row is edited.
  ListView()->OnItemKeyDown = [this](TSmartListView*, TSmartListItem* item, int, int& key,
                                     Qt::KeyboardModifiers shift) {
    // Only the Control bit is tested, so Ctrl+Shift+N computes from net just as Ctrl+N does.
    if (!(shift & Qt::ControlModifier) || item == nullptr) return;
    if (key == Qt::Key_N) {
      key = 0;
      CalculateFromNet(item);
    } else if (key == Qt::Key_B) {
      key = 0;
      CalculateFromGross(item);
    }
  };
}

void TVatItemsFrame::SetEnabled(bool value)
{
  TObjectsFrame::SetEnabled(value);
  // The base does not know this added button, so it is switched here together with the base's own
  // controls.
  BAsInBook->setEnabled(value);
}

void TVatItemsFrame::ObjectToRow(TSmartListItem* AItem)
{
  const Zkdataspace::TVatItem* line = VatLineOfRow(AItem);
  if (line == nullptr) return;
  const auto amount = [](Currency value) { return QString::fromUtf8(CurrToDisplayStr(value, VatGrosze, true, false)); };
  AItem->SetValues(ColumnNet, amount(line->Net));
  AItem->SetValues(ColumnRate, QString::fromUtf8(VatRateToStr(line->Rate, true, false)));
  AItem->SetValues(ColumnVat, amount(line->Vat));
  AItem->SetValues(ColumnGross, amount(line->Gross));
  // The texts now come from the line, so a mark left by an earlier refused typing no longer
  // applies.
  for (int column : {ColumnNet, ColumnRate, ColumnVat, ColumnGross}) AItem->Cells(column)->SetInvalid(false);
}

QString TVatItemsFrame::CellRefusal(const TSmartListItem* AItem, int column) const
{
  // An empty result means the cell is accepted, and the callers test for that. The row is named
  // counting from 1, so index 0 is told to the user as 1.
  const TNumberTextResult result = CheckVatCell(AItem, column);
  if (result == TNumberTextResult::Valid) return {};
  const QString field = LngTextWithArgs(VatItemsSection, "LineField",
                                        {ListView()->Columns()->Columns(column)->Caption(),
                                         QString::number(AItem->Index() + 1)});
  // The limits passed on follow the column: a rate is told with the limit of 100, an amount with
  // MaxTypedAmount on both sides of zero.
  const bool rate = column == ColumnRate;
  return NumberTextMessage(result, field, AItem->Values(column).AsString(), VatGrosze,
                           rate ? "InvalidNumber" : "InvalidAmount", rate ? Currency() : -MaxTypedAmount,
                           rate ? Currency(MaxVatRatePercent) : MaxTypedAmount);
}

bool TVatItemsFrame::ReadCells(TSmartListItem* AItem, std::initializer_list<int> columns, bool report)
{
  Zkdataspace::TVatItem* line = VatLineOfRow(AItem);
  if (line == nullptr) return true;
  // With report set, the first refused cell stops the call before anything is written to the line,
  // shows its message and takes the focus. Without it, readable cells are written and the others
  // are skipped silently.
  if (report) {
    for (int column : columns) {
      const QString refusal = CellRefusal(AItem, column);
      if (refusal.isEmpty()) continue;
      ErrorMsg(refusal);
      AItem->Cells(column)->SetFocus();
      return false;
    }
  }
  // A refused cell leaves the line's value as it was.
  for (int column : columns) {
    const QString text = AItem->Values(column).AsString();
    if (column == ColumnRate) {
      double rate = 0;
      if (ReadVatRateCell(text, rate) == TNumberTextResult::Valid) line->Rate.SetValue(rate);
    } else {
      Currency amount;
      if (ReadAmountText(text, VatGrosze, amount) == TNumberTextResult::Valid) VatLineAmount(*line, column) = amount;
    }
  }
  return true;
}

bool TVatItemsFrame::RowToObject(TSmartListItem* AItem, bool Validate)
{
  return ReadCells(AItem, {ColumnNet, ColumnVat, ColumnRate, ColumnGross}, Validate);
}

bool TVatItemsFrame::StoreRows(bool Validate)
{
  // Without a list there is nothing to store, and that counts as success.
  if (FObjectList == nullptr) return true;
  if (Validate) {
    // Every row is checked before any is written.
    TSmartListItems* rows = ListView()->Items();
    for (int i = 0; i < rows->Count(); ++i) {
      TSmartListItem* row = rows->Items(i);
      // The check runs in the order the columns are shown, so the user is told of the leftmost
      // refused cell in the topmost bad row. ReadCells is then called for that one column to show
      // the message and set the focus.
      for (int column : {ColumnNet, ColumnRate, ColumnVat, ColumnGross})
        if (CheckVatCell(row, column) != TNumberTextResult::Valid) return ReadCells(row, {column}, true);
    }
  }
  // The check, when asked for, is finished by now, so the base stores without repeating it. If
  // none was asked for, a cell that cannot be read keeps the line's old value.
  return TObjectsFrame::StoreRows(false);
}

void TVatItemsFrame::SetupColumns()
{
  TSmartListColumns* columns = ListView()->Columns();
  // Lets the setup run again: columns from an earlier call are removed first, and the header
  // setting is put back as it was found.
  if (columns->Count() > 0) {
    const bool headers = ListView()->ShowColumnHeaders();
    ListView()->SetShowColumnHeaders(false);
    columns->Clear();
    ListView()->SetShowColumnHeaders(headers);
  }
  ListView()->BeginUpdate();
  const struct {
    const char* Caption;
    Qt::Alignment Alignment;
    TDataType Type;
  } defs[] = {{"ColumnNet", Qt::AlignRight | Qt::AlignVCenter, dtStr},
              {"ColumnRate", Qt::AlignCenter, dtStr},
              {"ColumnVat", Qt::AlignRight | Qt::AlignVCenter, dtStr},
              {"ColumnGross", Qt::AlignRight | Qt::AlignVCenter, dtStr},
              {nullptr, Qt::AlignCenter, dtActions}};
  // The table's order must match the ColumnNet to ColumnGross constants, because cells are read
  // and written by those indexes.
  for (const auto& def : defs) {
    TSmartListColumn* column = columns->Add();
    column->SetCaption(def.Caption != nullptr ? VatItemsText(def.Caption) : QString());
    column->SetDataType(def.Type);
    column->SetAlignment(def.Alignment);
  }
  ListView()->EndUpdate();
  // One share for each of the five columns, the last being the row buttons; a column added to the
  // table needs a share here too.
  SetColumnProportions({0.21, 0.13, 0.18, 0.21, 0.24});
}

void TVatItemsFrame::SetObjectList(TBasicObjectList* AList)
{
  auto* items = dynamic_cast<Zkdataspace::TVatItemsList*>(AList);
  // A list of another type is ignored and the present one stays; null is accepted and detaches the
  // frame.
  if (AList != nullptr && items == nullptr) return;
  if (AList == nullptr) {
    // No row may outlive the lines it shows.
    TUpdating updating(*this);
    // The pointers are cleared before the rows, so a handler that runs during the removal finds
    // null, on which ReadCells, ObjectToRow and Recalculate return at once.
    for (int i = 0; i < ListView()->Items()->Count(); ++i) ListView()->Items()->Items(i)->Data = nullptr;
    ListView()->Items()->Clear();
  }
  FVatItems = items;
  TObjectsFrame::SetObjectList(AList);
}

bool TVatItemsFrame::DoNewObject(TBasicDataObject* AObject)
{
  auto* line = dynamic_cast<Zkdataspace::TVatItem*>(AObject);
  // An object that is no VAT line, or one added while no list is set, is left as it came.
  if (line == nullptr || FVatItems == nullptr) return true;
  const auto* record = dynamic_cast<const Zkdataspace::TVatRecord*>(FVatItems->Parent);
  const std::uint32_t qualification = record != nullptr ? static_cast<std::uint32_t>(record->Qualification) : 0u;
  if (AddingAsInBook) {
    const Zkdataspace::TBookItem* entry = FVatItems->GetBookItem();
    // The net and the rate must both be in place before ComputeFrom below, which works out the
    // other amounts from them. An entry of 100.00 gives the new line a net of 100.00.
    line->Net = entry != nullptr ? static_cast<Currency>(entry->Amount) : Currency();
    line->Rate.SetValue(RateOfQualification(qualification, true));
  } else {
    // The settlement's free list takes the default rate whatever it holds.
    line->Rate.SetValue(FVatItems->Parent == nullptr ? Settings()->BookItemVatRate()
                                                     : RateOfQualification(qualification, false));
  }
  // A new line is the program's: what the user types into its net value
  // computes it.
  line->ComputeFrom(Zkdataspace::TVatItem::FromNet);
  return true;
}

void TVatItemsFrame::RefreshRows()
{
  TObjectsFrame::RefreshRows();
  // The button takes up ShowAsInBook here, so a host that changes the flag sees the effect at the
  // next refresh.
  BAsInBook->setVisible(ShowAsInBook);
}

void TVatItemsFrame::Recalculate(TSmartListItem* AItem, int mode, std::initializer_list<int> columns)
{
  Zkdataspace::TVatItem* line = AItem != nullptr ? VatLineOfRow(AItem) : nullptr;
  if (line == nullptr) return;
  // Nothing is computed from a cell that holds no number.
  if (!ReadCells(AItem, columns, true)) return;
  // The line is computed first and the row is then filled from it, so the cells show the line's
  // own values and the typed texts are replaced by their money form.
  line->ComputeFrom(mode);
  {
    TUpdating updating(*this);
    ObjectToRow(AItem);
  }
  // The base is called directly, after the updating scope has ended: this class's own override
  // would take the computed net for a typed one and follow it again. Listeners are told of the net
  // column even when the line was computed from gross.
  TObjectsFrame::DoValueChanged(AItem, ColumnNet);
}

void TVatItemsFrame::CalculateFromNet(TSmartListItem* AItem)
{
  // Only the cells the calculation starts from are read, so an unreadable VAT or gross does not
  // stop it and is overwritten by the result.
  Recalculate(AItem, Zkdataspace::TVatItem::FromNet, {ColumnNet, ColumnRate});
}

void TVatItemsFrame::CalculateFromGross(TSmartListItem* AItem)
{
  // Here the net and the VAT are the results, so whatever their cells hold is not read.
  Recalculate(AItem, Zkdataspace::TVatItem::FromGross, {ColumnRate, ColumnGross});
}

void TVatItemsFrame::BAsInBookClick()
{
  // The host is called before the list is tested, so a list it sets in this callback is the one
  // used below.
  if (OnBeforeAdd) OnBeforeAdd(this);
  if (FVatItems == nullptr) return;
  {
    // The rows go before the lines they show.
    TUpdating updating(*this);
    for (int i = 0; i < ListView()->Items()->Count(); ++i) ListView()->Items()->Items(i)->Data = nullptr;
    ListView()->Items()->Clear();
  }
  // Replaces the whole list: every line goes, and one new line made from the ledger entry is added
  // in their place.
  FVatItems->DeleteAllItems();
  RefreshRows();
  // DoNewObject reads this flag to choose the net and the rate, so it must be set before the line
  // is added.
  AddingAsInBook = true;
  AddNewObject();
}

void TVatItemsFrame::BAddClick()
{
  if (OnBeforeAdd) OnBeforeAdd(this);
  // Lowered on every plain add, because BAsInBookClick leaves it raised.
  AddingAsInBook = false;
  AddNewObject();
}

void TVatItemsFrame::DoValueChanged(TSmartListItem* AItem, int AIndex)
{
  // The range test relies on the four value columns having consecutive indexes; the button column
  // and rows without a line skip straight to the base.
  if (AIndex >= ColumnNet && AIndex <= ColumnGross && AItem->Data != nullptr) {
    const QString refusal = CellRefusal(AItem, AIndex);
    AItem->Cells(AIndex)->SetInvalid(!refusal.isEmpty(), refusal);
    // A refused text is marked but does not reach the line, which keeps its last good value. Under
    // TUpdating the cell is still checked, yet the line does not follow it.
    if (refusal.isEmpty() && !FUpdating) FollowTypedValue(AItem, AIndex);
  }
  TObjectsFrame::DoValueChanged(AItem, AIndex);
}

void TVatItemsFrame::FollowTypedValue(TSmartListItem* AItem, int AIndex)
{
  namespace Made = Zkdataspace::VatLineMade;
  using Zkdataspace::TVatItem;
  TVatItem& line = *VatLineOfRow(AItem);
  // DoValueChanged has already accepted this cell, so it is read without a message.
  ReadCells(AItem, {AIndex}, false);
  // Taken before the switch, whose branches change how the line is marked. In a computed line a
  // new net, rate or gross makes the other amounts follow; in one the user has typed into, they
  // stay and only the mark changes.
  const bool computed = line.IsComputed();
  int mode = 0;
  switch (AIndex) {
  case ColumnNet:
    if (computed)
      mode = TVatItem::FromNet;
    else
      line.Made = Made::TypedNetLast;
    break;
  case ColumnGross:
    if (computed)
      mode = TVatItem::FromGross;
    else
      line.Made = Made::TypedGrossLast;
    break;
  case ColumnRate:
    // A new rate does not say which amount to keep, so the line's own BaseMode chooses between net
    // and gross.
    if (computed)
      mode = line.BaseMode();
    else
      line.MarkTyped();  // a VAT kept against the old rate is asked about again
    break;
  default:
    // A VAT typed is the user's: it stays, and the line follows the value
    // it followed before.
    line.MarkTyped();
    break;
  }
  // Zero means nothing is to be computed, so the modes themselves must differ from 0. The line has
  // only been marked, and the other cells keep their texts.
  if (mode == 0) return;
  line.ComputeFrom(mode);
  // The cell being typed into keeps its text; the others show the line.
  TUpdating updating(*this);
  const auto amount = [](Currency value) { return QString::fromUtf8(CurrToDisplayStr(value, VatGrosze, true, false)); };
  for (int column : {ColumnNet, ColumnVat, ColumnGross}) {
    // Skips the cell being typed into and the amount the calculation started from. A rate typed
    // into a line computed from net rewrites VAT and gross; a gross typed into a computed line
    // rewrites net and VAT.
    if (column == AIndex || (column == ColumnNet && mode == TVatItem::FromNet) ||
        (column == ColumnGross && mode == TVatItem::FromGross))
      continue;
    AItem->SetValues(column, amount(VatLineAmount(line, column)));
    // The cell now holds a computed amount, so a mark from an earlier refused text must not stay
    // on it.
    AItem->Cells(column)->SetInvalid(false);
  }
}
