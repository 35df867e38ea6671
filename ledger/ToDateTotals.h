#pragma once
// Running totals of one book, computed once for a pass that reads many of
// them (a month's printout, a list of a month's entries with their values to
// date).
//
// Asked one by one, the running total of an entry sums the column values of
// every earlier month and the entries of its own month up to it, so the
// totals of a month of n entries in a book of N cost n × N. A
// TToDateTotalsScope opened on the book's months list makes the entries and
// months of that book read their totals to date from one TToDateTotals
// instead: the column values of every month are computed once, and the
// entries of a month once per month asked, sorted by position with their
// prefix sums, so that each total is a few additions and a binary search.
//
// The totals are a snapshot. While a scope is open the caller changes neither
// the entries nor the months of the book, except through the operations of
// TBookItemsList and TBookMonthsList that renumber, reset, append or switch
// the closed-months-only flag: they drop the snapshot, and it is computed
// again at the next question. The values read are always those the
// computation without a scope gives.
//
// Ownership: the months list owns its snapshot; the scope holds the list,
// which must outlive it. Nothing here throws except the Currency range errors
// of the sums.
#include "foundation/Currency.h"
#include "ledger/BookItem.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace Zkdataspace {

class TBookMonth;
class TBookMonthsList;

class TToDateTotals {
public:
  // The sums by kind of a month's entries (as TBookItemsList::SumColumns
  // gives them), for a book whose entries are summed from elsewhere than the
  // months' lists, such as the store's copies.
  using TEntrySums = std::function<TColumnValues(const TBookMonth&)>;

  // Takes the column values of the list's months that are not deleted; with
  // entrySums a month's entries count by what it gives, not by its list. The
  // running totals of single entries always read the months' lists.
  explicit TToDateTotals(const TBookMonthsList& months, const TEntrySums& entrySums = {});

  // The column kind (ColumnKind) summed over the months whose number is below
  // monthNo (before), or not above it (up to).
  Currency MonthsBefore(std::int32_t monthNo, unsigned kind) const;
  Currency MonthsUpTo(std::int32_t monthNo, unsigned kind) const;
  // The column kind summed over every month: the annual sum.
  Currency AllMonths(unsigned kind) const;
  // The running total of the kind of an entry at the position in the
  // entries of month monthNo of this book.
  Currency EntryToDate(const TBookItemsList& entries, std::int32_t position, std::int32_t monthNo,
                       unsigned kind) const;

private:
  struct TMonthValues {
    std::int32_t Number;
    TColumnValues Values;
  };
  // The entries of one month that count in totals, sorted by position, with
  // the sums of their values up to and including each.
  struct TEntryPrefix {
    std::vector<std::int32_t> Positions;
    std::vector<TColumnValues> Sums;
  };

  Currency SumMonths(std::int32_t monthNo, unsigned kind, bool including) const;
  // Computed at the first question for the list.
  const TEntryPrefix& PrefixOf(const TBookItemsList& entries) const;

  std::vector<TMonthValues> FMonths;  // in list order
  mutable std::unordered_map<const TBookItemsList*, TEntryPrefix> FPrefixes;
};

// Opens the snapshot of a book's running totals for its lifetime; scopes may
// nest. The snapshot is computed at the first question, not here.
class TToDateTotalsScope {
public:
  explicit TToDateTotalsScope(TBookMonthsList& months);
  // A scope whose snapshot takes the months' entry sums from entrySums (see
  // TToDateTotals); they serve until the outermost scope closes.
  TToDateTotalsScope(TBookMonthsList& months, TToDateTotals::TEntrySums entrySums);
  ~TToDateTotalsScope();
  TToDateTotalsScope(const TToDateTotalsScope&) = delete;
  TToDateTotalsScope& operator=(const TToDateTotalsScope&) = delete;

private:
  TBookMonthsList& FMonths;
};

}  // namespace Zkdataspace
