#pragma once
// TSelectRequest: the record of one run of a predefined query. A select query
// fills the query number, its settings and its parameters, hands the record to
// the store, and reads back the columns and rows the store filled in.
//
// Output lists (empty when a run starts): per column its symbol (the column
// id in decimal), its title (UTF-8) and its type code (decimal); then Values,
// the cells row after row in column order, as UTF-8 value texts. A plain
// record: the caller owns it and its lists.
#include <QByteArrayList>
#include <QStringList>

#include <cstdint>

struct TSelectRequest {
  std::uint32_t QueryId = 0;
  bool Ascending = true;
  std::int32_t RangeFirst = 0;
  std::int32_t RangeSecond = 0;
  QStringList Params;  // the query's parameters, by position
  QByteArrayList Symbols;
  QByteArrayList Aliases;
  QByteArrayList Types;
  QByteArrayList Values;
};
