#pragma once
// TSelectQuery: a run of one of the store's predefined queries, named by its
// number, with its parameters, and the result of its last execution.
//
// Executing hands the query number, the direction, the two range numbers and
// a copy of the parameters to the server's DirectSelect (no request text) and
// loads the answer into Result. The columns, text, order settings and option
// stay with the query: they are state for its holders (the list view reads
// the order settings to sort what it shows) and reach the store by no road.
//
// Ownership: the query owns Result, which every execution clears and refills,
// so rows and cells taken from it are invalid after the next execution.
//
// Throws: Execute raises the server's EDatabaseError when the store refuses
// the query, and EInvalidResponse for an answer of the wrong structure; the
// result is then unchanged and OnAfterExecute is not called.
#include "datacore/SelectResult.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TSelectQuery {
public:
  struct TColumn {
    std::int32_t Symbol = 0;
    QString Alias;
  };
  using TExecuteEvent = std::function<void(TSelectQuery*)>;

  TSelectQuery();
  TSelectQuery(const TSelectQuery&) = delete;
  TSelectQuery& operator=(const TSelectQuery&) = delete;

  // Runs the query and loads Result; the argument plays no part.
  virtual void Execute(int argument);
  virtual ~TSelectQuery() = default;
  virtual void AddColumn(std::int32_t symbol, const QString& alias);
  // The index of the first entry of Columns with the symbol; -1 when none.
  virtual int IndexOfColumn(std::int32_t symbol) const;
  virtual void SetText(const QString& text) { Text = text; }
  virtual void SetRange(std::int32_t first, std::int32_t second);
  // Order by the column's symbol (order mode 1).
  virtual void SetOrderByColumn(std::uint32_t symbol);
  // Order by the column's index (order mode 2).
  virtual void SetOrderByIndex(std::int32_t index);
  virtual std::int32_t GetOrderMode() const { return OrderMode; }
  virtual void SetOrderMode(std::int32_t mode) { OrderMode = mode; }
  // The symbol in mode 1, the index in mode 2, else 0.
  virtual std::int32_t GetOrderValue() const;
  virtual void SetAscending(bool ascending) { Ascending = ascending; }
  virtual bool GetAscending() const { return Ascending; }
  virtual void SetOption(std::int32_t option) { Option = option; }
  virtual void SetQueryId(std::uint32_t queryId) { QueryId = queryId; }
  virtual std::uint32_t GetQueryId() const { return QueryId; }
  // A copy of the lines; null empties the parameters.
  virtual void SetParams(const QStringList* params);
  virtual void ExecuteDefault() { Execute(0); }
  virtual void ExecuteWith(int argument) { Execute(argument); }
  // Empties Columns and Text and puts the order settings, the range and the
  // direction back (order mode 0: none); the query number, option,
  // parameters, events and result stay.
  virtual void Reset();

  // Read after an execution; valid as long as the query.
  const std::unique_ptr<TSelectResult> Result;
  std::vector<TColumn> Columns;
  QString Text;
  std::uint32_t QueryId = 0;
  std::uint32_t OrderByColumn = 0;
  std::int32_t OrderByIndex = 1;
  std::int32_t OrderMode = 2;  // 0 none, 1 by OrderByColumn, 2 by OrderByIndex
  std::int32_t RangeFirst = 0;
  std::int32_t RangeSecond = 0;
  bool Ascending = true;
  std::int32_t Option = 0;
  QStringList Params;
  TExecuteEvent OnBeforeExecute;  // at the start of every execution
  TExecuteEvent OnAfterExecute;   // after the result has been loaded
};
