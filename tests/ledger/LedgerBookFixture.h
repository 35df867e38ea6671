#pragma once
// A book in memory for the tests of entries and months: the ledger's factory
// is the registry's default (entries lists make their entries through it),
// the clock is pinned, and small helpers add entries and read columns.
#include "foundation/Clock.h"
#include "foundation/Currency.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

namespace LedgerTest {

// An amount in złoty with at most two decimals, as a bookkeeper writes it.
inline Currency Zl(double amount) { return Currency(amount); }

// A new entry (marked Inserted) at the end of the month's entries.
Zkdataspace::TBookItem& AddEntry(Zkdataspace::TBookMonth& month, std::uint32_t account, Currency amount);

// The nine column kinds of an entry or a month, by kind - 1.
using TColumns = std::array<Currency, 9>;
TColumns ColumnsOf(const Zkdataspace::TBookItem& entry);

class LedgerBookTest : public testing::Test {
protected:
  LedgerBookTest();

  Zkdataspace::TBookMonth& Month(std::int32_t number);
  // The months 1 .. firstMonth - 1 not applicable and the book kept from
  // firstMonth on.
  void StartBookAt(std::int32_t firstMonth, bool continuesRecord);

  TPinnedClock Clock;
  std::unique_ptr<Zkdataspace::TBook> Book;
};

}  // namespace LedgerTest
