/*
 * Answers questions about the years of stored books by walking the rows of one query. The public
 * functions share a walker that hands each row to a callback, whose answer decides whether the
 * walk goes on. Nothing is kept between calls: each runs the query anew.
 */
#include "gui/ledger/StoredBookYears.h"

#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"

#include <algorithm>
#include <functional>
#include <set>

namespace {

constexpr std::int32_t StoredBooksQuery = 26;
constexpr std::int32_t StoredBookYearColumn = 302;
constexpr std::int32_t StoredBookCompanyColumn = 305;

// Hands each stored book's row to `visit` with its year, until it answers
// false.
void ForEachBook(const std::function<bool(const TSelectRecord&, std::int32_t year, const TSelectResult&)>& visit)
{
  // The query lives only as long as this call, so a visitor must copy what it needs and keep no
  // reference to a record or the result.
  TSelectQuery query;
  query.SetQueryId(StoredBooksQuery);
  query.Execute(0);
  const TSelectResult& result = *query.Result;
  const int yearColumn = result.IndexOfColumn(StoredBookYearColumn);
  // A result without the year column is treated like one without books: no row is visited.
  if (yearColumn < 0) return;
  for (int row = 0; row < result.GetRecordCount(); ++row) {
    const TSelectRecord& record = *result.GetRecord(static_cast<unsigned>(row));
    if (!visit(record, record.GetValue(static_cast<unsigned>(yearColumn)).toInt(), result)) return;
  }
}

}  // namespace

std::int32_t FreeBookYear(const Zkdataspace::TYearRange& years, std::int32_t year)
{
  std::set<std::int32_t> taken;
  ForEachBook([&taken](const TSelectRecord&, std::int32_t stored, const TSelectResult&) {
    taken.insert(stored);
    return true;
  });
  const std::int32_t nearest = years.Nearest(year);
  if (!taken.contains(nearest)) return nearest;
  // The set holds at least `nearest` here, so there is a last element to read. With years 2010 to
  // 2026 and 2024 and 2025 taken, a call for 2024 gives 2026.
  if (const std::int32_t next = *taken.rbegin() + 1; years.Holds(next)) return next;
  // Reached when the year after the latest book is out of range. If 2026 is taken too in that
  // example, the search runs down from 2026 and gives 2023.
  for (std::int32_t free = years.Last; free >= years.First; --free)
    if (!taken.contains(free)) return free;
  return nearest;
}

Zkdataspace::TYearRange BookYears()
{
  Zkdataspace::TYearRange years = Zkdataspace::LedgerYears();
  ForEachBook([&years](const TSelectRecord&, std::int32_t stored, const TSelectResult&) {
    years = years.Including(stored);
    return true;
  });
  return years;
}

std::optional<QString> StoredBookOfYear(std::int32_t year)
{
  std::optional<QString> found;
  ForEachBook([&](const TSelectRecord& record, std::int32_t stored, const TSelectResult& result) {
    if (stored != year) return true;
    const int company = result.IndexOfColumn(StoredBookCompanyColumn);
    // A missing company column still reports the book as found, with an empty name; no value at
    // all is left to mean no book.
    found = company >= 0 ? record.GetValue(static_cast<unsigned>(company)) : QString();
    return false;
  });
  return found;
}
