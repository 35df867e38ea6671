// The ledger part of a JPK_PKPIR(2) document, filled from one book: kept apart
// from Book.cpp because it is the book's only tie to the document bindings.
#include "ledger/Book.h"

#include "declarations/JpkPkpirParams.h"
#include "foundation/Currency.h"
#include "foundation/DateTime.h"
#include "foundation/MultiVar.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/ItemLists.h"
#include "ledger/BookSummary.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "ledger/StockTaking.h"
#include "xsd/JpkPkpir2.h"

namespace Zkdataspace {

namespace {

using namespace JpkPkpir_v2_0;

// The text the file carries for a required text the entry leaves blank.
const QString MissingText = QStringLiteral("BRAK");

void SetMoney(TXsdElement* element, Currency value) {
  TMultiVar v;
  v.SetCurrency(value);
  element->GetValue()->SetValue(v);
}

void SetDay(TXsdElement* element, TDateTime value) {
  TMultiVar v;
  v.SetDateTime(value);
  element->GetValue()->SetValue(v);
}

void SetNumber(TXsdElement* element, qint64 value) {
  TMultiVar v;
  v.SetInt64(value);
  element->GetValue()->SetValue(v);
}

void SetText(TXsdElement* element, const QString& value) {
  TMultiVar v;
  v.SetString(value);
  element->GetValue()->SetValue(v);
}

// Blank: nothing but characters up to the space, as the ledger's own texts
// count it.
bool IsBlankText(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() > 32) {
      return false;
    }
  }
  return true;
}

// A required text: the value as it stands (line breaks of an address kept),
// or the placeholder when it is blank.
void SetRequiredText(TXsdElement* element, const QString& value) {
  SetText(element, IsBlankText(value) ? MissingText : value);
}

bool WithinPeriod(TDateTime date, const TJpkPkpirParams& params) {
  const TDateTime day = DateOf(date);
  return day >= DateOf(params.DateFrom) && day <= DateOf(params.DateTo);
}

// A child of the list, and so written with it; unlike a ledger row it is not
// entered among the list's items.
void AddStockTakingRow(TJpkPkpir_JPK& jpk, const TBookItem& entry) {
  auto* row = new TJpkPkpir_PKPIRSpis(jpk.PKPIRSpis, jpk.PKPIRSpis->GetName());
  SetDay(row->P_5A, entry.EventDate);
  SetMoney(row->P_5B, entry.Amount + entry.FreeColumn);
}

// Adds the entry's ledger row; returns its revenue (column 9).
Currency AddLedgerRow(TJpkPkpir_JPK& jpk, const TBookItem& entry) {
  auto* row = new TJpkPkpir_PKPIRWiersz(jpk.PKPIRWiersz, jpk.PKPIRWiersz->GetName());
  SetNumber(row->K_1, static_cast<std::int32_t>(entry.ItemPos));
  SetDay(row->K_2, entry.EventDate);
  SetRequiredText(row->K_3, entry.DocumentSeqNo);
  SetRequiredText(row->K_4, entry.Customer != nullptr ? entry.Customer->Name.AsString() : QString());
  SetRequiredText(row->K_5, entry.Customer != nullptr ? entry.Customer->Address.AsString() : QString());
  SetRequiredText(row->K_6, entry.EventDescription);
  TXsdElement* const columns[] = {row->K_7,  row->K_8,  row->K_9,  row->K_10,
                                  row->K_11, row->K_12, row->K_13, row->K_14};
  for (TXsdElement* column : columns) {
    SetMoney(column, Currency());
  }
  SetMoney(row->K_15, entry.FreeColumn);
  row->K_16A->FOmitted = true;
  row->K_16B->FOmitted = true;

  const Currency amount = entry.Amount;
  Currency revenue;
  switch (static_cast<std::uint32_t>(entry.Account)) {
    case BookAccount::Sales:
      SetMoney(row->K_7, amount);
      SetMoney(row->K_9, amount);
      revenue = amount;
      break;
    case BookAccount::OtherRevenues:
      SetMoney(row->K_8, amount);
      SetMoney(row->K_9, amount);
      revenue = amount;
      break;
    case BookAccount::GoodsAcquisition:
      SetMoney(row->K_10, amount);
      break;
    case BookAccount::AcquisitionSideCosts:
      SetMoney(row->K_11, amount);
      break;
    case BookAccount::Wages:
      SetMoney(row->K_12, amount);
      SetMoney(row->K_14, amount);
      break;
    case BookAccount::OtherExpenses:
      SetMoney(row->K_13, amount);
      SetMoney(row->K_14, amount);
      break;
    case BookAccount::ResearchAndDevelopment:
      row->K_16A->FOmitted = false;
      row->K_16B->FOmitted = false;
      SetText(row->K_16A, entry.ResearchDescription);
      SetMoney(row->K_16B, entry.GetResearchCosts());
      break;
    default:
      break;
  }

  if (IsBlankText(entry.Remarks)) {
    row->K_17->FOmitted = true;
  } else {
    SetText(row->K_17, entry.Remarks);
  }
  jpk.PKPIRWiersz->Append(row);
  return revenue;
}

}  // namespace

void TBook::FillJpkPkpir(const TJpkPkpirParams& params) const {
  const int year = Year;
  if (YearOf(params.DateFrom) != year || YearOf(params.DateTo) != year) {
    return;
  }
  TJpkPkpir_JPK* jpk = params.Document != nullptr ? params.Document->GetJPK() : nullptr;
  if (jpk == nullptr) {
    return;
  }

  TStockTakingTable table;
  table.BuildFromBook(*this);
  TBookSummary summary;
  summary.Compute(*this, table);

  qint64 rowCount = 0;
  Currency revenueSum;
  for (int m = 0; Months != nullptr && m < Months->GetCount(); ++m) {
    const TBookMonth* month = Months->GetItem(m);
    if (month == nullptr || month->Items == nullptr) {
      continue;
    }
    for (const TBookItem* entry : ActiveItems<TBookItem>(*month->Items)) {
      // Every stock-taking during the year belongs to the file, whatever its
      // period: the yearly values depend on all of them.
      if (entry->StockTaking && entry->StockTakingType == StockTakingType::MidYear) {
        AddStockTakingRow(*jpk, *entry);
      }
      if (entry->IsLedgerEntry() && WithinPeriod(entry->EventDate, params)) {
        revenueSum += AddLedgerRow(*jpk, *entry);
        ++rowCount;
      }
    }
  }

  SetNumber(jpk->PKPIRCtrl->LiczbaWierszy, rowCount);
  SetMoney(jpk->PKPIRCtrl->SumaPrzychodow, revenueSum);
  SetMoney(jpk->PKPIRInfo->P_1, table.OpeningTotal);
  SetMoney(jpk->PKPIRInfo->P_2, table.ClosingTotal);
  SetMoney(jpk->PKPIRInfo->P_3, summary.TotalCosts);
  SetMoney(jpk->PKPIRInfo->P_4, summary.Income);
}

}  // namespace Zkdataspace
