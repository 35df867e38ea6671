// The book's part of a JPK_PKPIR(2) document.
#include "declarations/JpkPkpirRows.h"

#include "declarations/JpkPkpirParams.h"
#include "declarations/internal/JpkValues.h"
#include "foundation/Currency.h"
#include "foundation/DateTime.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Customer.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/StockTaking.h"
#include "xsd/JpkPkpir2.h"

namespace Zkdataspace {

namespace {

using namespace JpkPkpir_v2_0;
using namespace JpkValues;

bool WithinPeriod(TDateTime date, const TJpkPkpirParams& params) {
  const TDateTime day = DateOf(date);
  return day >= DateOf(params.DateFrom) && day <= DateOf(params.DateTo);
}

// A child of the list, and so written with it; unlike a ledger row it is not
// entered among the list's items.
void AddStockTakingRow(TJpkPkpir_JPK& jpk, const TBookItem& entry) {
  auto* row = TXsdAtom::Make<TJpkPkpir_PKPIRSpis>(jpk.PKPIRSpis, jpk.PKPIRSpis->GetName());
  PutRowDate(row->P_5A, entry.EventDate, entry.DocumentSeqNo, true);
  PutMoney(row->P_5B, entry.GetStockTakingValue());
}

// A stock-taking during the year made by the file's last day: one taken
// later had not been made when the period ended, whatever the file's period
// otherwise. The opening stock-taking is P_1 and the year-end one P_2: the
// rows are the ones the schema calls made during the tax year.
bool IsStockTakingRow(const TBookItem& entry, int year, TDateTime last) {
  const TDateTime day = DateOf(entry.EventDate);
  return entry.StockTaking && entry.StockTakingType == StockTakingType::MidYear && YearOf(day) == year &&
         day <= DateOf(last);
}

// Adds the entry's ledger row; returns its revenue (column 9).
Currency AddLedgerRow(TJpkPkpir_JPK& jpk, const TBookItem& entry) {
  auto* row = TXsdAtom::Make<TJpkPkpir_PKPIRWiersz>(jpk.PKPIRWiersz, jpk.PKPIRWiersz->GetName());
  PutNumber(row->K_1, static_cast<std::int32_t>(entry.ItemPos));
  PutRowDate(row->K_2, entry.EventDate, entry.DocumentSeqNo, true);
  PutRowText(row->K_3, entry.DocumentSeqNo);
  PutRowText(row->K_4, entry.Customer != nullptr ? entry.Customer->Name.AsString() : QString());
  PutRowText(row->K_5, entry.Customer != nullptr ? entry.Customer->Address.AsString() : QString());
  PutRowText(row->K_6, entry.EventDescription);
  TXsdElement* const columns[] = {row->K_7,  row->K_8,  row->K_9,  row->K_10,
                                  row->K_11, row->K_12, row->K_13, row->K_14};
  for (TXsdElement* column : columns) {
    PutMoney(column, Currency());
  }
  PutMoney(row->K_15, entry.FreeColumn);
  row->K_16A->FOmitted = true;
  row->K_16B->FOmitted = true;

  const Currency amount = entry.Amount;
  Currency revenue;
  switch (static_cast<std::uint32_t>(entry.Account)) {
    case BookAccount::Sales:
      PutMoney(row->K_7, amount);
      PutMoney(row->K_9, amount);
      revenue = amount;
      break;
    case BookAccount::OtherRevenues:
      PutMoney(row->K_8, amount);
      PutMoney(row->K_9, amount);
      revenue = amount;
      break;
    case BookAccount::GoodsAcquisition:
      PutMoney(row->K_10, amount);
      break;
    case BookAccount::AcquisitionSideCosts:
      PutMoney(row->K_11, amount);
      break;
    case BookAccount::Wages:
      PutMoney(row->K_12, amount);
      PutMoney(row->K_14, amount);
      break;
    case BookAccount::OtherExpenses:
      PutMoney(row->K_13, amount);
      PutMoney(row->K_14, amount);
      break;
    case BookAccount::ResearchAndDevelopment:
      row->K_16A->FOmitted = false;
      row->K_16B->FOmitted = false;
      PutRowText(row->K_16A, entry.ResearchDescription);
      PutMoney(row->K_16B, entry.GetResearchCosts());
      break;
    default:
      break;
  }

  PutOptionalText(row->K_17, entry.Remarks);
  jpk.PKPIRWiersz->Append(row);
  return revenue;
}

// The income figures of the book's year from its first day through the
// file's last day: revenue (column 9) and the costs of columns 10, 11 and 14.
struct TYearToDate {
  Currency Revenue;
  Currency Costs;

  void Add(const TColumnValues& values) {
    Revenue += values[ColumnKind::TotalRevenues - 1];
    Costs += values[ColumnKind::GoodsPurchase - 1] + values[ColumnKind::PurchaseSideCosts - 1] +
             values[ColumnKind::TotalExpenses - 1];
  }
};

// The values a book continuing an earlier record carries in stand for the
// months before its first one.
bool CarriesIn(const TBookMonth& month, int lastMonth) {
  return month.Status == MonthStatus::NotApplicable && month.IsOpeningMonth() &&
         static_cast<std::int32_t>(month.MonthNo) <= lastMonth;
}

}  // namespace

void FillJpkPkpir(const TBook& book, const TJpkPkpirParams& params) {
  const int year = book.Year;
  if (YearOf(params.DateFrom) != year || YearOf(params.DateTo) != year) {
    return;
  }
  TJpkPkpir_JPK* jpk = params.Document != nullptr ? params.Document->GetJPK() : nullptr;
  if (jpk == nullptr) {
    return;
  }

  TStockTakingTable table;
  table.BuildFromBook(book);

  int lastYear = 0;
  int lastMonth = 0;
  int lastDay = 0;
  DecodeDate(params.DateTo, lastYear, lastMonth, lastDay);
  qint64 rowCount = 0;
  Currency revenueSum;
  TYearToDate toDate;
  for (int m = 0; book.Months != nullptr && m < book.Months->GetCount(); ++m) {
    const TBookMonth* month = book.Months->GetItem(m);
    if (month != nullptr && !month->Deleted && CarriesIn(*month, lastMonth)) {
      toDate.Add(month->GetColumnValues());
    }
    if (month == nullptr || month->Items == nullptr) {
      continue;
    }
    for (const TBookItem* entry : ActiveItems<TBookItem>(*month->Items)) {
      if (IsStockTakingRow(*entry, year, params.DateTo)) {
        AddStockTakingRow(*jpk, *entry);
      }
      if (!entry->CountsInTotals()) {
        continue;
      }
      if (WithinPeriod(entry->EventDate, params)) {
        revenueSum += AddLedgerRow(*jpk, *entry);
        ++rowCount;
      }
      if (DateOf(entry->EventDate) <= DateOf(params.DateTo)) {
        toDate.Add(entry->GetColumnValues());
      }
    }
  }

  if (rowCount == 0) {
    Report(jpk->PKPIRCtrl->LiczbaWierszy, QStringLiteral("0"));
  } else {
    PutNumber(jpk->PKPIRCtrl->LiczbaWierszy, rowCount);
  }
  PutMoney(jpk->PKPIRCtrl->SumaPrzychodow, revenueSum);
  // One computation by the ledger's explanations, for the year through the
  // file's last day: P_3 = P_1 + columns 10, 11 and 14 - P_2, P_4 = column 9
  // - P_3. P_2 is the stock the book summary closes the year with, by the
  // same rule: the end-of-year stock-takings, or without one the latest
  // stock-taking during the year (also a PKPIRSpis row), so that the file's
  // income is the summary's.
  const Currency opening = table.OpeningTotal;
  const Currency closing = table.GetYearEndBy(params.DateTo).Value;
  const Currency costs = opening + toDate.Costs - closing;
  PutMoney(jpk->PKPIRInfo->P_1, opening);
  PutMoney(jpk->PKPIRInfo->P_2, closing);
  PutMoney(jpk->PKPIRInfo->P_3, costs);
  PutMoney(jpk->PKPIRInfo->P_4, toDate.Revenue - costs);
}

TYearEnd JpkPkpirClosingStock(const TBook& book, TDateTime dateTo) {
  TStockTakingTable table;
  table.BuildFromBook(book);
  return table.GetYearEndBy(dateTo);
}

}  // namespace Zkdataspace
