/*
 * Gathers a book's yearly totals and its stock-taking values into one income calculation. Compute
 * reads its sources into locals first, derives the total costs from them, and then assigns the
 * properties and the working values that describe the two stock-takings. Without a months list,
 * the ledger amounts stay at the default Currency while the stock values still count.
 */
#include "ledger/BookSummary.h"

#include "ledger/Book.h"
#include "ledger/BookMonth.h"
#include "ledger/StockTaking.h"
#include "ledger/ZkObjectTypes.h"

#include <algorithm>

namespace Zkdataspace {

TBookSummary::TBookSummary(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::BookSummary, parent, linkColumn, false, bare),
      Year(this, 0, 1142),
      Revenue(this, Currency(), 1143),
      OpeningStock(this, Currency(), 1144),
      GoodsPurchase(this, Currency(), 1145),
      SideCosts(this, Currency(), 1146),
      ClosingStock(this, Currency(), 1147),
      OtherExpenses(this, Currency(), 1148),
      WagesInKind(this, Currency(), 1149),
      TotalCosts(this, Currency(), 1150),
      Income(this, Currency(), 1151) {}

void TBookSummary::Compute(const TBook& book, const TStockTakingTable& table) {
  const TBookMonthsList* months = book.Months;
  const Currency revenue = months != nullptr ? months->GetAnnualTotalRevenues() : Currency();
  const Currency openingStock = table.OpeningTotal;
  const Currency goodsPurchase = months != nullptr ? months->GetAnnualGoodsPurchase() : Currency();
  const Currency sideCosts = months != nullptr ? months->GetAnnualPurchaseSideCosts() : Currency();
  // Value, type and date are taken from one result, so the closing amount and its description
  // refer to the same stock-taking.
  const TYearEnd yearEnd = table.GetYearEnd();
  const Currency closingStock = yearEnd.Value;
  const Currency otherExpenses = months != nullptr ? months->GetAnnualTotalExpenses() : Currency();
  const Currency wagesInKind;
  // Opening 100 + purchases 500 + side costs 20 - closing 80 + other 60 gives 600; revenue 1000
  // then leaves an income of 400. A range error in this sum leaves the earlier property values
  // untouched, because the assignments follow it.
  const Currency totalCosts = openingStock + goodsPurchase + sideCosts - closingStock + otherExpenses - wagesInKind;

  // A tax year is never negative; an impossible one gives no year.
  Year = static_cast<std::uint32_t>(std::max<std::int32_t>(book.Year, 0));
  Revenue = revenue;
  OpeningStock = openingStock;
  GoodsPurchase = goodsPurchase;
  SideCosts = sideCosts;
  ClosingStock = closingStock;
  OtherExpenses = otherExpenses;
  WagesInKind = wagesInKind;
  TotalCosts = totalCosts;
  Income = revenue - totalCosts;
  ClosingStockType = yearEnd.Type;
  ClosingStockDate = yearEnd.Date;
  OpeningStockDate = table.Items != nullptr ? table.Items->GetLatestDate(StockTakingType::Beginning) : ZeroDate;
}

}  // namespace Zkdataspace
