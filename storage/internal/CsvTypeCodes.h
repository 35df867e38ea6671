#pragma once
// What both sides of the CSV exchange know of property values: the type
// codes whose texts they convert, and the range of column ids a column set
// can hold. Used by this folder only.
#include <cstdint>

namespace Dataexchange::Csv {

constexpr std::int32_t DoubleTypeCode = 4;
constexpr std::int32_t VarcharTypeCode = 6;
constexpr std::int32_t CurrencyTypeCode = 5;
constexpr std::int32_t DateTimeTypeCode = 7;
constexpr std::int32_t DateTypeCode = 8;
constexpr std::int32_t TimeTypeCode = 9;
constexpr std::int32_t TextTypeCode = 10;

constexpr std::uint32_t FirstColumnId = 1;
constexpr std::uint32_t LastColumnId = 4096;

}  // namespace Dataexchange::Csv
