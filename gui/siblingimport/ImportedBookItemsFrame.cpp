#include "gui/siblingimport/ImportedBookItemsFrame.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/TextOrder.h"
#include "gui/framework/grid/SmartListView.h"
#include "gui/framework/windows/WaitCursor.h"
#include "ledger/BookItem.h"
#include "ledger/CodeAliases.h"
#include "ledger/Customer.h"
#include "ledger/VatRecord.h"

#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace {

using Zkdataspace::TBookItem;

TBookItem* RowEntry(const TSmartListItem* item)
{
  return item != nullptr ? dynamic_cast<TBookItem*>(static_cast<TBasicDataObject*>(item->Data)) : nullptr;
}

// The sums of the entry's VAT lines not marked deleted.
Currency SumOf(const TBookItem& entry, Currency (Zkdataspace::TVatItemsList::*sum)() const)
{
  if (entry.VatRecord == nullptr || entry.VatRecord->Items == nullptr) return Currency();
  return (entry.VatRecord->Items->*sum)();
}

QString CustomerName(const TBookItem& entry)
{
  return entry.Customer != nullptr ? static_cast<QString>(entry.Customer->Name) : QString();
}

// None for a document kept out of the VAT register (a bill, a margin
// invoice): the column names only how the register carries a document.
std::uint32_t Qualification(const TBookItem& entry)
{
  return entry.VatRecord != nullptr && !entry.VatRecord->NoVatSettlement
             ? static_cast<std::uint32_t>(entry.VatRecord->Qualification)
             : 0;
}

int CompareMoney(Currency a, Currency b)
{
  return a > b ? 1 : (a == b ? 0 : -1);
}

// Column captions (keys of the frame's language section), alignments and
// relative widths. The widths add up to a little more than 1; they are
// scaled to fill the view exactly, so that no column hides behind the
// scroll bar.
struct TColumnLayout {
  const char* Key;
  Qt::Alignment Alignment;
  double Proportion;
};
const TColumnLayout Columns[] = {
    {nullptr, Qt::AlignCenter, 0.03},
    {"ColDocument", Qt::AlignCenter, 0.09},
    {"ColEventDate", Qt::AlignCenter, 0.08},
    {"ColCustomer", Qt::AlignLeft | Qt::AlignVCenter, 0.15},
    {"ColDescription", Qt::AlignLeft | Qt::AlignVCenter, 0.14},
    {"ColAccount", Qt::AlignCenter, 0.15},
    {"ColQualification", Qt::AlignCenter, 0.15},
    {"ColAmount", Qt::AlignRight | Qt::AlignVCenter, 0.07},
    {"ColNet", Qt::AlignRight | Qt::AlignVCenter, 0.07},
    {"ColVat", Qt::AlignRight | Qt::AlignVCenter, 0.07},
    {"ColGross", Qt::AlignRight | Qt::AlignVCenter, 0.07},
};

}  // namespace

TImportedBookItemsFrame::TImportedBookItemsFrame(QWidget* parent)
  : TObjectsCheckFrame(parent)
{
  setObjectName(QStringLiteral("ImportedBookItemsFrame"));
  for (QWidget* button : std::initializer_list<QWidget*>{SBPick, BUp, BDown, BDelete, BAdd})
    if (button != nullptr) button->hide();
  FListView->SetColumnClick(true);
  FListView->OnColumnClick = [this](TSmartListView*, TSmartListColumn* column) { ColumnClick(column); };
  FListView->OnCompare = [this](TSmartListView*, TSmartListItem* a, TSmartListItem* b, int& result) {
    CompareRows(a, b, result);
  };
  SetupColumns();
}

void TImportedBookItemsFrame::ObjectToRow(TSmartListItem* AItem)
{
  const TBookItem* entry = RowEntry(AItem);
  if (entry == nullptr) return;
  AItem->SetValues(ColDocument, static_cast<QString>(entry->DocumentSeqNo));
  AItem->SetValues(ColEventDate, DateToScreenStr(entry->EventDate));
  AItem->SetValues(ColCustomer, CustomerName(*entry));
  AItem->SetValues(ColDescription, static_cast<QString>(entry->EventDescription));
  AItem->SetValues(ColAccount, Zkdataspace::BookAccountAlias(entry->Account));
  AItem->SetValues(ColQualification, Zkdataspace::VatQualificationAlias(Qualification(*entry)));
  AItem->SetValues(ColAmount, MoneyText(entry->Amount));
  AItem->SetValues(ColNet, MoneyText(SumOf(*entry, &Zkdataspace::TVatItemsList::SumNet)));
  AItem->SetValues(ColVat, MoneyText(SumOf(*entry, &Zkdataspace::TVatItemsList::SumVat)));
  AItem->SetValues(ColGross, MoneyText(SumOf(*entry, &Zkdataspace::TVatItemsList::SumGross)));
}

bool TImportedBookItemsFrame::RowToObject(TSmartListItem*, bool)
{
  return true;
}

void TImportedBookItemsFrame::SetupColumns()
{
  FListView->BeginUpdate();
  TSmartListColumns* columns = FListView->Columns();
  columns->Clear();
  std::vector<double> proportions;
  double total = 0;
  for (const TColumnLayout& layout : Columns) total += layout.Proportion;
  for (const TColumnLayout& layout : Columns) {
    TSmartListColumn* column = columns->Add();
    if (layout.Key == nullptr) {
      column->SetDataType(dtCheck);
    } else {
      column->SetCaption(VRT_LngStrW("IMPORTEDBOOKITEMSFRAME", layout.Key));
      column->Editable = false;
    }
    column->SetAlignment(layout.Alignment);
    proportions.push_back(layout.Proportion / total);
  }
  FListView->EndUpdate();
  SetColumnProportions(proportions);
}

void TImportedBookItemsFrame::ColumnClick(TSmartListColumn* AColumn)
{
  if (AColumn == nullptr || AColumn->Index() == ColCheck) return;
  if (AColumn->Index() == FSortColumn) {
    FAscending = !FAscending;
  } else {
    FSortColumn = AColumn->Index();
    FAscending = true;
  }
  {
    TWaitCursor wait;
    struct TUpdateBracket {
      TSmartListView* View;
      ~TUpdateBracket() { View->EndUpdate(); }
    } bracket{FListView};
    FListView->BeginUpdate();
    FListView->Sort();
  }
  UpdateButtons();
}

void TImportedBookItemsFrame::CompareRows(TSmartListItem* AItem1, TSmartListItem* AItem2, int& ACompare)
{
  const TBookItem* first = RowEntry(AItem1);
  const TBookItem* second = RowEntry(AItem2);
  if (first == nullptr || second == nullptr) return;
  const auto texts = [&ACompare](const QString& a, const QString& b) { ACompare = CompareTextOrder(a, b); };
  const auto sums = [&](Currency (Zkdataspace::TVatItemsList::*sum)() const) {
    ACompare = CompareMoney(SumOf(*first, sum), SumOf(*second, sum));
  };
  switch (FSortColumn) {
  case ColDocument:
    texts(first->DocumentSeqNo, second->DocumentSeqNo);
    break;
  case ColEventDate: {
    const double days = std::floor(static_cast<double>(first->EventDate)) - std::floor(static_cast<double>(second->EventDate));
    ACompare = days > 0 ? 1 : (days < 0 ? -1 : 0);
    break;
  }
  case ColCustomer:
    texts(CustomerName(*first), CustomerName(*second));
    break;
  case ColDescription:
    texts(first->EventDescription, second->EventDescription);
    break;
  case ColAccount:
    texts(Zkdataspace::BookAccountAlias(first->Account), Zkdataspace::BookAccountAlias(second->Account));
    break;
  case ColQualification:
    texts(Zkdataspace::VatQualificationAlias(Qualification(*first)),
          Zkdataspace::VatQualificationAlias(Qualification(*second)));
    break;
  case ColAmount:
    ACompare = CompareMoney(first->Amount, second->Amount);
    break;
  case ColNet:
    sums(&Zkdataspace::TVatItemsList::SumNet);
    break;
  case ColVat:
    sums(&Zkdataspace::TVatItemsList::SumVat);
    break;
  case ColGross:
    sums(&Zkdataspace::TVatItemsList::SumGross);
    break;
  default:
    return;
  }
  if (!FAscending) ACompare = -ACompare;
}
