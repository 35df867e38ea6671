/*
 * Lists the ids of the stored books whose year lies in a given range, both ends included, by
 * running a stored query and filtering its rows here.
 */
#include "ledger/StoredBooks.h"

#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"

#include <algorithm>
#include <utility>

namespace Zkdataspace {

namespace {

constexpr std::int32_t StoredBooksQuery = 26;
constexpr std::int32_t StoredBookYearColumn = 302;

}  // namespace

std::vector<std::uint32_t> StoredBooksOfYears(int first, int last) {
  TSelectQuery query;
  query.SetQueryId(StoredBooksQuery);
  query.Execute(0);
  const TSelectResult& result = *query.Result;
  const int yearColumn = result.IndexOfColumn(StoredBookYearColumn);
  std::vector<std::pair<int, std::uint32_t>> books;
  // Without the year column no row can be judged, so the list is empty.
  if (yearColumn < 0) return {};
  for (int row = 0; row < result.GetRecordCount(); ++row) {
    const TSelectRecord& record = *result.GetRecord(static_cast<unsigned>(row));
    const int year = record.GetValue(static_cast<unsigned>(yearColumn)).toInt();
    if (year >= first && year <= last) books.emplace_back(year, record.GetValue(0).toUInt());
  }
  // Books of one year keep the query's order: (2024, 7), (2023, 9), (2024, 3) gives 9, 7, 3.
  std::stable_sort(books.begin(), books.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::uint32_t> ids;
  for (const auto& book : books) ids.push_back(book.second);
  return ids;
}

}  // namespace Zkdataspace
