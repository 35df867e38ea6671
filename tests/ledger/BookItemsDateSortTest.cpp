// The date sort of a month's entries against the plain pairwise exchange it
// stands for: same values at the same places, same numbers, same equipment
// references, for dates with ties and entries without a number.
#include "ledger/BookItemsDateSort.h"

#include "ledger/BookItem.h"
#include "ledger/Customer.h"
#include "ledger/EquipmentRecord.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using namespace Zkdataspace;

struct TMonthFixture {
  TBookItemsList Items;
  TEquipmentRecord Record;

  TMonthFixture(const std::vector<int>& days, const std::vector<int>& positions)
  {
    for (std::size_t k = 0; k < days.size(); ++k) {
      TBookItem* entry = Items.AddNewItem();
      entry->Id = static_cast<std::uint32_t>(100 + k);
      entry->EventDate = EncodeDate(2019, 3, days[k]);
      entry->ItemPos = positions[k];
      entry->EventDescription = QStringLiteral("wpis %1").arg(k);
      entry->Customer->Name = QStringLiteral("kontrahent %1").arg(k);
      // Every third entry is in the equipment record; one item is by hand.
      if (k % 3 == 0) AddRef(entry->Id, positions[k]);
    }
    AddRef(0, 0);
  }
  void AddRef(std::uint32_t id, std::int32_t pos)
  {
    TEquipmentRecordItem* item = Record.Items->AddNewItem();
    item->BookItemId = id;
    item->BookItemPos = static_cast<std::uint32_t>(pos);
  }
  std::vector<TBookItem*> Entries() const
  {
    std::vector<TBookItem*> entries;
    for (int k = 0; k < Items.GetCount(); ++k) entries.push_back(Items.GetItem(k));
    return entries;
  }
  // What each place shows and what the record refers to.
  std::vector<QString> State() const
  {
    std::vector<QString> state;
    for (const TBookItem* entry : Entries())
      state.push_back(QStringLiteral("%1|%2|%3|%4|%5")
                          .arg(entry->Id)
                          .arg(static_cast<std::int32_t>(entry->ItemPos))
                          .arg(static_cast<QString>(entry->EventDescription))
                          .arg(static_cast<QString>(entry->Customer->Name))
                          .arg(static_cast<double>(static_cast<TDateTime>(entry->EventDate))));
    for (int k = 0; k < Record.Items->GetCount(); ++k) {
      const TEquipmentRecordItem* item = Record.Items->GetItem(k);
      state.push_back(QStringLiteral("ref %1 #%2")
                          .arg(static_cast<std::uint32_t>(item->BookItemId))
                          .arg(static_cast<std::uint32_t>(item->BookItemPos)));
    }
    return state;
  }

  // The exchanges made one by one, as the frame's rows would make them.
  void SortPairwise()
  {
    const std::vector<TBookItem*> entries = Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      for (std::size_t j = i + 1; j < entries.size(); ++j) {
        TBookItem* a = entries[i];
        TBookItem* b = entries[j];
        if (!(static_cast<TDateTime>(b->EventDate) < static_cast<TDateTime>(a->EventDate))) continue;
        Items.SwapItemValues(a, b);
        const std::int32_t posA = a->ItemPos;
        const std::int32_t posB = b->ItemPos;
        if (posA != 0 && posB != 0) {
          a->ItemPos = posB;
          b->ItemPos = posA;
        }
        for (int k = 0; k < Record.Items->GetCount(); ++k) {
          TEquipmentRecordItem* item = Record.Items->GetItem(k);
          if (static_cast<std::uint32_t>(item->BookItemId) == a->Id) {
            item->BookItemId = b->Id;
            item->BookItemPos = static_cast<std::uint32_t>(static_cast<std::int32_t>(b->ItemPos));
          } else if (static_cast<std::uint32_t>(item->BookItemId) == b->Id) {
            item->BookItemId = a->Id;
            item->BookItemPos = static_cast<std::uint32_t>(static_cast<std::int32_t>(a->ItemPos));
          }
        }
      }
    }
    // Then the month's numbers run on in place order, and the references
    // take the numbers of the entries they refer to.
    std::vector<std::int32_t> numbers;
    for (const TBookItem* entry : entries)
      if (entry->ItemPos != 0) numbers.push_back(entry->ItemPos);
    std::sort(numbers.begin(), numbers.end());
    auto next = numbers.begin();
    for (TBookItem* entry : entries)
      if (entry->ItemPos != 0) entry->ItemPos = *next++;
    for (int k = 0; k < Record.Items->GetCount(); ++k) {
      TEquipmentRecordItem* item = Record.Items->GetItem(k);
      for (const TBookItem* entry : entries)
        if (static_cast<std::uint32_t>(item->BookItemId) == entry->Id)
          item->BookItemPos = static_cast<std::uint32_t>(static_cast<std::int32_t>(entry->ItemPos));
    }
  }
  void SortPlanned()
  {
    const std::vector<TBookItem*> entries = Entries();
    ApplyDateSort(PlanDateSort(entries), Items, entries, &Record);
  }
};

class BookItemsDateSortTest : public testing::Test {
protected:
  BookItemsDateSortTest() { LedgerTest::UseLedgerFactory(); }
};

TEST_F(BookItemsDateSortTest, GivesWhatThePairwiseExchangesGive)
{
  struct TCase {
    const char* Name;
    std::vector<int> Days;
    std::vector<int> Positions;
  };
  std::vector<TCase> cases = {
      {"reverse order", {9, 8, 7, 6, 5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"ties and unnumbered entries", {5, 3, 5, 1, 3, 5, 2}, {4, 0, 5, 6, 0, 7, 8}},
      {"already ascending", {1, 2, 2, 3}, {1, 2, 3, 4}},
  };
  std::mt19937 random(20190301);
  for (int round = 0; round < 20; ++round) {
    TCase shuffled{"shuffled", {}, {}};
    for (int k = 0; k < 14; ++k) {
      shuffled.Days.push_back(1 + static_cast<int>(random() % 6));
      shuffled.Positions.push_back(random() % 4 == 0 ? 0 : k + 1);
    }
    cases.push_back(shuffled);
  }
  for (const TCase& c : cases) {
    TMonthFixture pairwise(c.Days, c.Positions);
    pairwise.SortPairwise();
    TMonthFixture planned(c.Days, c.Positions);
    planned.SortPlanned();
    EXPECT_EQ(planned.State(), pairwise.State()) << c.Name;
  }
}

// An entry without a number (an investment purchase) carries its 0 past
// numbered entries; the numbers still run on from the top, and the record
// refers to each entry by the number it shows.
TEST_F(BookItemsDateSortTest, NumbersRunOnInPlaceOrderPastEntriesWithoutOne)
{
  struct TCase {
    const char* Name;
    std::vector<int> Days;
    std::vector<int> Positions;
    std::vector<int> Sorted;  // the numbers after the sort, top down
  };
  const TCase cases[] = {
      {"UnnumberedMovesUp", {12, 14, 5, 2}, {1, 2, 0, 3}, {1, 0, 2, 3}},
      {"UnnumberedMovesDown", {12, 3, 14, 5}, {8, 0, 9, 10}, {0, 8, 9, 10}},
      {"NewEntryDatedEarlier", {3, 8, 12, 20, 25, 10}, {8, 9, 10, 11, 12, 13}, {8, 9, 10, 11, 12, 13}},
      // Numbers left out of order are set right although nothing moves.
      {"InDateOrderNumbersNot", {1, 2, 3}, {3, 1, 2}, {1, 2, 3}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMonthFixture month(c.Days, c.Positions);
    month.SortPlanned();
    std::vector<int> numbers;
    std::vector<int> days;
    for (const TBookItem* entry : month.Entries()) {
      numbers.push_back(entry->ItemPos);
      days.push_back(DayOf(entry->EventDate));
    }
    EXPECT_EQ(numbers, c.Sorted);
    EXPECT_TRUE(std::is_sorted(days.begin(), days.end()));
    for (int k = 0; k < month.Record.Items->GetCount(); ++k) {
      const TEquipmentRecordItem* item = month.Record.Items->GetItem(k);
      for (const TBookItem* entry : month.Entries()) {
        if (static_cast<std::uint32_t>(item->BookItemId) != entry->Id) continue;
        EXPECT_EQ(static_cast<std::int32_t>(static_cast<std::uint32_t>(item->BookItemPos)),
                  static_cast<std::int32_t>(entry->ItemPos));
      }
    }
  }
}

TEST_F(BookItemsDateSortTest, LeavesAscendingEntriesAndTheRecordUntouched)
{
  TMonthFixture month({1, 1, 4}, {1, 2, 3});
  const std::vector<QString> before = month.State();
  const TDateSortPlan plan = PlanDateSort(month.Entries());
  EXPECT_EQ(plan.Exchanges, 0u);
  for (std::size_t place = 0; place < 3; ++place) EXPECT_FALSE(plan.Moves(place));
  ApplyDateSort(plan, month.Items, month.Entries(), &month.Record);
  EXPECT_EQ(month.State(), before);
}

// Which entry of a month stands out of date order: the day of each entry in
// list order, with "i" for an investment kept for VAT only and "d" for one
// deleted, and for each entry whether it breaks the order.
TEST_F(BookItemsDateSortTest, TellsWhichEntryBreaksTheMonthsDateOrder)
{
  struct TOrderCase {
    const char* Name;
    std::vector<const char*> Entries;
    std::vector<bool> Breaks;
  };
  const TOrderCase cases[] = {
      {"InOrderWithTies", {"3", "15", "15", "31"}, {false, false, false, false}},
      {"BookedAfterALaterEntry", {"3", "31", "15"}, {false, true, true}},
      {"TypedBeforeAnEarlierEntry", {"20", "3", "25"}, {true, true, false}},
      {"VatOnlyEntriesDoNotCount", {"3", "31i", "15"}, {false, false, false}},
      {"OutOfOrderVatOnlyEntryNeither", {"15", "3i", "20"}, {false, false, false}},
      {"DeletedEntriesDoNotCount", {"3", "31d", "15"}, {false, false, false}},
      {"OnlyEntry", {"31"}, {false}},
  };
  for (const TOrderCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TBookItemsList items;
    for (const char* text : c.Entries) {
      const QString entryText = QString::fromLatin1(text);
      const bool investment = entryText.endsWith(QLatin1Char('i'));
      const bool deleted = entryText.endsWith(QLatin1Char('d'));
      TBookItem* entry = items.AddNewItem();
      entry->EventDate = EncodeDate(2019, 3, entryText.chopped(investment || deleted ? 1 : 0).toInt());
      entry->Investment = investment;
      entry->Deleted = deleted;
    }
    for (int k = 0; k < items.GetCount(); ++k)
      EXPECT_EQ(BreaksDateOrder(items, *items.GetItem(k)), c.Breaks[static_cast<std::size_t>(k)]) << k;
  }
  TBookItemsList items;
  items.AddNewItem()->EventDate = EncodeDate(2019, 3, 31);
  TBookItem outside;
  outside.EventDate = EncodeDate(2019, 3, 1);
  EXPECT_FALSE(BreaksDateOrder(items, outside));
}

}  // namespace
