/*
 * Copies the query's settings into a request on the stack, has the server fill in the answer and
 * loads it into Result, all within the one call. The other methods only change or read what the
 * query holds, and of that just the number, direction, range and parameters go into the request.
 */
#include "datacore/SelectQuery.h"

#include "datacore/ServerInterfaces.h"

TSelectQuery::TSelectQuery() : Result(std::make_unique<TSelectResult>()) {}

void TSelectQuery::Execute(int argument) {
  if (OnBeforeExecute) {
    OnBeforeExecute(this);
  }
  // Filled after OnBeforeExecute, so a handler can still change the number, range, direction or
  // parameters for this very run.
  TSelectRequest request;
  request.QueryId = QueryId;
  request.Ascending = Ascending;
  request.RangeFirst = RangeFirst;
  request.RangeSecond = RangeSecond;
  request.Params = Params;
  Network::DirectServer().DirectSelect(&request);
  Result->LoadFromLists(&request);
  if (OnAfterExecute) {
    OnAfterExecute(this);
  }
}

void TSelectQuery::AddColumn(std::int32_t symbol, const QString& alias) {
  Columns.push_back(TColumn{symbol, alias});
}

int TSelectQuery::IndexOfColumn(std::int32_t symbol) const {
  for (std::size_t i = 0; i < Columns.size(); ++i) {
    if (Columns[i].Symbol == symbol) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void TSelectQuery::SetRange(std::int32_t first, std::int32_t second) {
  RangeFirst = first;
  RangeSecond = second;
}

void TSelectQuery::SetOrderByColumn(std::uint32_t symbol) {
  OrderByColumn = symbol;
  OrderMode = 1;
}

void TSelectQuery::SetOrderByIndex(std::int32_t index) {
  OrderByIndex = index;
  OrderMode = 2;
}

std::int32_t TSelectQuery::GetOrderValue() const {
  switch (OrderMode) {
    case 1:
      return static_cast<std::int32_t>(OrderByColumn);
    case 2:
      return OrderByIndex;
    default:
      return 0;
  }
}

void TSelectQuery::SetParams(const QStringList* params) {
  if (params != nullptr) {
    Params = *params;
  } else {
    Params.clear();
  }
}

// Differs from a new query, which starts in order mode 2 with index 1.
void TSelectQuery::Reset() {
  Columns.clear();
  Text.clear();
  OrderByColumn = 0;
  OrderByIndex = 0;
  OrderMode = 0;
  RangeFirst = 0;
  RangeSecond = 0;
  Ascending = true;
}
