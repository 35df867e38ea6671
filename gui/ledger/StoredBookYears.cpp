#include "gui/ledger/StoredBookYears.h"

#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"

#include <algorithm>
#include <functional>

namespace {

constexpr std::int32_t StoredBooksQuery = 26;
constexpr std::int32_t StoredBookYearColumn = 302;
constexpr std::int32_t StoredBookCompanyColumn = 305;

// Hands each stored book's row to `visit` with its year, until it answers
// false.
void ForEachBook(const std::function<bool(const TSelectRecord&, std::int32_t year, const TSelectResult&)>& visit)
{
  TSelectQuery query;
  query.SetQueryId(StoredBooksQuery);
  query.Execute(0);
  const TSelectResult& result = *query.Result;
  const int yearColumn = result.IndexOfColumn(StoredBookYearColumn);
  if (yearColumn < 0) return;
  for (int row = 0; row < result.GetRecordCount(); ++row) {
    const TSelectRecord& record = *result.GetRecord(static_cast<unsigned>(row));
    if (!visit(record, record.GetValue(static_cast<unsigned>(yearColumn)).toInt(), result)) return;
  }
}

}  // namespace

std::int32_t FreeBookYear(std::int32_t year)
{
  bool taken = false;
  std::int32_t latest = 0;
  ForEachBook([&](const TSelectRecord&, std::int32_t stored, const TSelectResult&) {
    taken = taken || stored == year;
    latest = std::max(latest, stored);
    return true;
  });
  return taken ? latest + 1 : year;
}

std::optional<QString> StoredBookOfYear(std::int32_t year)
{
  std::optional<QString> found;
  ForEachBook([&](const TSelectRecord& record, std::int32_t stored, const TSelectResult& result) {
    if (stored != year) return true;
    const int company = result.IndexOfColumn(StoredBookCompanyColumn);
    found = company >= 0 ? record.GetValue(static_cast<unsigned>(company)) : QString();
    return false;
  });
  return found;
}
