#pragma once
// Shows amounts in failure messages as their decimal value and held integer.
#include "foundation/Currency.h"

#include <ostream>

inline void PrintTo(const Currency& value, std::ostream* os) {
  const std::int64_t raw = value.Raw();
  const std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  *os << (raw < 0 ? "-" : "") << magnitude / 10000 << '.';
  const auto fraction = magnitude % 10000;
  *os << fraction / 1000 << fraction / 100 % 10 << fraction / 10 % 10 << fraction % 10;
}
