#pragma once
// The annual income calculation of a book, computed on demand and never
// stored: revenue, the costs of earning it (opening stock plus purchases plus
// side costs minus closing stock plus other expenses, less wages in kind
// booked elsewhere) and income, revenue minus costs. Income may be negative;
// no value is clamped or rounded.
//
// TBookSummary (type 60) owns no sub-objects. Nothing here throws except the
// Currency range error (ECurrencyOverflow) of sums beyond its range.
#include "datacore/BasicDataObject.h"
#include "datacore/TypedProperties.h"
#include "foundation/DateTime.h"

#include <cstdint>

namespace Zkdataspace {

class TBook;
class TStockTakingTable;

class TBookSummary : public TBasicDataObject {
public:
  explicit TBookSummary(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // Fills all ten values from the book and its stock-taking table, which the
  // caller has built from that same book. The closing stock is the stock
  // the year closes with (the table's GetYearEnd): the end-of-year
  // stock-takings, else the latest one during the year (0 without one). A book
  // made bare (no months) has no revenue or costs; a table made bare no
  // stock-takings.
  virtual void Compute(const TBook& book, const TStockTakingTable& table);

  TUnsignedIntegerProperty Year;           // 1142: tax year
  TCurrencyProperty Revenue;               // 1143: ledger column 9
  TCurrencyProperty OpeningStock;          // 1144: stock-taking at the beginning of the year
  TCurrencyProperty GoodsPurchase;         // 1145: column 10
  TCurrencyProperty SideCosts;             // 1146: column 11
  TCurrencyProperty ClosingStock;          // 1147: stock-taking at the end of the year
  TCurrencyProperty OtherExpenses;         // 1148: column 14
  TCurrencyProperty WagesInKind;           // 1149: booked in other columns
  TCurrencyProperty TotalCosts;            // 1150
  TCurrencyProperty Income;                // 1151

  // Which stock-taking the closing stock is (StockTakingType::End or
  // MidYear; 0 without one) and the day it was taken, so that the summary
  // can say so. Working values, not properties: the summary is never stored.
  std::uint32_t ClosingStockType = 0;
  TDateTime ClosingStockDate = 0.0;
  // The day of the opening stock-taking (the latest of several); ZeroDate
  // without one.
  TDateTime OpeningStockDate = 0.0;
};

}  // namespace Zkdataspace
