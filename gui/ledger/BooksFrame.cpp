/*
 * Shows ledger books as a checklist: SetupColumns lays out check box, company and year,
 * ObjectToRow writes a book's texts into its row, and CanAddObjects decides which books may have
 * one. AcceptsObject and DoCanAddPicked both apply that one test on top of the base class's own.
 * CheckBooksOfYear and CheckBook set the checks from code under a TUpdating guard and refresh the
 * buttons once at the end.
 */
#include "gui/ledger/BooksFrame.h"

#include "foundation/GuiTalvero.h"
#include "gui/framework/grid/SmartListView.h"
#include "ledger/Book.h"
#include "ledger/Company.h"

#include <QPushButton>
#include <QToolButton>

namespace {

// Null both for no item and for a row whose object is no TBook, so callers need a single test.
// Only the step to TBook is checked at run time; Data has to point to a TBasicDataObject.
Zkdataspace::TBook* RowBook(const TSmartListItem* item)
{
  return item != nullptr ? dynamic_cast<Zkdataspace::TBook*>(static_cast<TBasicDataObject*>(item->Data)) : nullptr;
}

}  // namespace

TBooksFrame::TBooksFrame(QWidget* parent)
  : TObjectsCheckFrame(parent)
{
  setObjectName(QStringLiteral("BooksFrame"));
  for (QWidget* button : std::initializer_list<QWidget*>{SBPick, BUp, BDown, BDelete, BAdd})
    if (button != nullptr) button->hide();
  // A base constructor cannot reach this override, so it is called here; during construction this
  // class's version runs even for a derived frame.
  SetupColumns();
  // A book's name and year are read-only: a click on them ticks or unticks
  // the book as a click on its check box does, so one click anywhere on the
  // row ticks it, and the owner hears it as any tick.
  FListView->OnItemClick = [](TSmartListView* list, TSmartListItem* item) {
    // The check column is left out because its own click already changes the tick; a second change
    // here would undo it.
    if (item != nullptr && list->ClickColumn() != CheckColumn) item->SetChecked(!item->Checked());
  };
}

void TBooksFrame::ObjectToRow(TSmartListItem* AItem)
{
  const Zkdataspace::TBook* book = RowBook(AItem);
  if (book == nullptr) return;
  AItem->SetValues(CompanyColumn, book->Company != nullptr ? book->Company->GetTaxpayerName() : QString());
  AItem->SetValues(YearColumn, QString::number(static_cast<std::uint32_t>(static_cast<std::int32_t>(book->Year))));
}

bool TBooksFrame::RowToObject(TSmartListItem*, bool)
{
  // Nothing can be edited in a row, so there is nothing to write back or to refuse.
  return true;
}

// Columns must be added in the order of the enum (0 check, 1 company, 2 year), since ObjectToRow
// and the click handler address them by those numbers. Clear lets a repeated call start over.
void TBooksFrame::SetupColumns()
{
  FListView->BeginUpdate();
  TSmartListColumns* columns = FListView->Columns();
  columns->Clear();
  columns->Add()->SetDataType(dtCheck);
  TSmartListColumn* company = columns->Add();
  company->SetCaption(VRT_LngStrW("BOOKSFRAME", "ColCompany"));
  company->Editable = false;
  TSmartListColumn* year = columns->Add();
  year->SetCaption(VRT_LngStrW("BOOKSFRAME", "ColYear"));
  year->SetAlignment(Qt::AlignCenter);
  year->Editable = false;
  FListView->EndUpdate();
  SetColumnProportions({0.1, 0.6, 0.3});
}

void TBooksFrame::SetObjectList(TBasicObjectList* AList)
{
  if (AList == nullptr || dynamic_cast<Zkdataspace::TBooksList*>(AList) != nullptr)
    TObjectsCheckFrame::SetObjectList(AList);
}

bool TBooksFrame::CanAddObjects(TBasicDataObject* AObject) const
{
  const auto* book = dynamic_cast<const Zkdataspace::TBook*>(AObject);
  if (book == nullptr) return false;
  // The flag is read at each call and changing it revisits no row, so it should be set before the
  // list is handed over.
  return !VatBooksOnly || static_cast<bool>(book->VatTaxable);
}

bool TBooksFrame::AcceptsObject(TBasicDataObject* AObject)
{
  return TObjectsCheckFrame::AcceptsObject(AObject) && CanAddObjects(AObject);
}

void TBooksFrame::DoCanAddPicked(TBasicDataObject* AObject, bool& Allow)
{
  TObjectsCheckFrame::DoCanAddPicked(AObject, Allow);
  // The base class's refusal stands; this test can only narrow it.
  Allow = Allow && CanAddObjects(AObject);
}

void TBooksFrame::CheckBooksOfYear(std::int32_t AYear)
{
  TSmartListItem* first = nullptr;
  {
    const TUpdating updating(*this);
    TSmartListItems* items = FListView->Items();
    for (int i = 0; i < items->Count(); ++i) {
      TSmartListItem* item = items->Items(i);
      const Zkdataspace::TBook* book = RowBook(item);
      item->SetChecked(book != nullptr && static_cast<std::int32_t>(book->Year) == AYear);
      // With rows of 2023, 2024 and 2024 and AYear 2024, the second row is kept here and scrolled
      // to once the guard has ended.
      if (first == nullptr && item->Checked()) first = item;
    }
  }
  if (first != nullptr) first->ScrollIntoView();
  UpdateButtons();
}

void TBooksFrame::CheckBook(std::uint32_t AId)
{
  {
    const TUpdating updating(*this);
    TSmartListItems* items = FListView->Items();
    for (int i = 0; i < items->Count(); ++i) {
      TSmartListItem* item = items->Items(i);
      const Zkdataspace::TBook* book = RowBook(item);
      // An id that no row has leaves every row unchecked and the list where it was.
      item->SetChecked(book != nullptr && book->Id == AId);
      if (item->Checked()) {
        item->ScrollIntoView();
        break;
      }
    }
  }
  UpdateButtons();
}
