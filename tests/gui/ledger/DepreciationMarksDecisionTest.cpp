// What deleted entries of column 13 do to their month's depreciation marks:
// the charges they booked when one choice of them makes what they held,
// every mark when nothing else may hold them, a question between two
// choices when several make it and another entry stays. Entries deleted
// together are decided at once, the same in either order. The entries are recognised by the
// built-in texts of the depreciation booking, so the texts are loaded.
#include "ledger/DepreciationEntries.h"

#include "ledger/BookItem.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "tests/foundation/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace {

using Zkdataspace::TBookedCharge;
using Zkdataspace::TBookItem;
using Zkdataspace::TMarksDecision;
namespace BookAccount = Zkdataspace::BookAccount;

// February 2017: the machine's 555,56, the van's 1 333,33 and the laptop's
// 120,00 marked booked (2 008,89 together); with the printer, another
// 120,00.
const std::vector<Currency> FebruaryCharges{Currency(555.56), Currency(1333.33), Currency(120)};
const std::vector<Currency> WithPrinterCharges{Currency(555.56), Currency(1333.33), Currency(120), Currency(120)};

// An entry of column 13 as a row of the decision table gives it.
struct TEntryRow {
  const char* Document;
  const char* Title;
  double Amount;
  std::uint32_t Account = BookAccount::OtherExpenses;
  const char* Contractor = "";
};

void FillEntry(TBookItem& entry, const TEntryRow& row) {
  entry.Account = row.Account;
  entry.DocumentSeqNo = QString::fromUtf8(row.Document);
  entry.EventDescription = QString::fromUtf8(row.Title);
  entry.Amount = Currency(row.Amount);
  if (entry.Customer != nullptr) entry.Customer->Name = QString::fromUtf8(row.Contractor);
}

const TEntryRow FebruaryBooking{"Tabela amortyzacyjna 02/2017", "Amortyzacja 02.2017", 1888.89};
const TEntryRow FebruaryRent{"FV 7/2017", "Czynsz 02.2017", 120.00};
const TEntryRow RetitledLaptop{"PK 2/2017", "Amortyzacja laptopa", 120.00};
const TEntryRow LaptopUnderTheTable{"Tabela amortyzacyjna 02/2017", "Amortyzacja laptopa", 120.00};

using TMarksKind = TMarksDecision::TKind;

struct TDecisionCase {
  const char* Name;
  bool Printer;
  TEntryRow Deleted;
  std::vector<TEntryRow> Staying;
  TMarksKind Kind;
  // The plans' months cleared, or the two choices offered: the machine's
  // is 1, the van's 2, the laptop's 3, the printer's 4.
  std::vector<std::vector<std::uint32_t>> Months;
  // Deleted together with the entry above.
  std::vector<TEntryRow> AlsoDeleted = {};
};

const TDecisionCase DecisionCases[] = {
    // 1 888,89 is the machine's 555,56 and the van's 1 333,33 only.
    {"BesideARent", false, FebruaryBooking, {FebruaryRent}, TMarksKind::Clear, {{1, 2}}},
    {"BesideTheRetitledLaptop", false, FebruaryBooking, {RetitledLaptop}, TMarksKind::Clear, {{1, 2}}},
    // Still recognised by its document: its 120,00 is the charge left.
    {"BesideTheLaptopUnderTheTable", false, FebruaryBooking, {LaptopUnderTheTable}, TMarksKind::Clear, {{1, 2}}},
    // No entry of column 13 left in February: the laptop's mark, which no
    // entry holds, goes too.
    {"Alone", false, FebruaryBooking, {}, TMarksKind::Clear, {{1, 2, 3}}},
    {"BesideAPurchase", false, FebruaryBooking, {{"FV 9/2017", "Towar", 120.00, BookAccount::GoodsAcquisition}},
     TMarksKind::Clear, {{1, 2, 3}}},
    // The rent's 120,00 is the laptop's charge, but the booking of 2 008,89
    // that stays could not be made of the machine's and the van's alone.
    {"ARentBesideTheWholeBooking", false, FebruaryRent, {{"Tabela amortyzacyjna 02/2017", "Amortyzacja 02.2017", 2008.89}},
     TMarksKind::Keep, {}},
    // The same rent beside the booking of 2 008,89 the user retitled: it
    // counts by its amount, and the laptop's charge stays marked.
    {"ARentBesideTheRetitledWholeBooking", false, FebruaryRent, {{"PK 2/2017", "Amortyzacja lutego", 2008.89}},
     TMarksKind::Keep, {}},
    // With the printer's 120,00 too the rent's amount is the laptop's or
    // the printer's charge; the retitled booking of all four (2 128,89)
    // leaves neither to it, so nothing is asked and every mark stays.
    {"ARentBesideTheRetitledWholeBookingOfTwoEqualCharges", true, FebruaryRent,
     {{"PK 2/2017", "Amortyzacja lutego", 2128.89}}, TMarksKind::Keep, {}},
    // The laptop's own retitled entry beside the retitled booking of the
    // machine and the van: the 1 888,89 left is theirs.
    {"RetitledLaptopBesideTheRetitledBooking", false, RetitledLaptop, {{"PK 2/2017", "Amortyzacja lutego", 1888.89}},
     TMarksKind::Clear, {{3}}},
    // Its amount changed by hand: no choice makes 1 900,00.
    {"AnAmountNoChoiceMakes", false, {"Tabela amortyzacyjna 02/2017", "Amortyzacja 02.2017", 1900.00},
     {RetitledLaptop}, TMarksKind::Keep, {}},
    {"AnAmountNoChoiceMakesAlone", false, {"Tabela amortyzacyjna 02/2017", "Amortyzacja 02.2017", 1900.00},
     {{"FV 8/2017", "Czynsz", 50.00}}, TMarksKind::Clear, {{1, 2, 3}}},
    {"ARentOfNoCharge", false, {"FV 8/2017", "Czynsz", 50.00}, {FebruaryBooking}, TMarksKind::Unrelated, {}},
    {"AnotherColumn", false, {"FV 9/2017", "Towar", 1888.89, BookAccount::GoodsAcquisition}, {}, TMarksKind::Unrelated, {}},
    // 2 008,89 is the machine's, the van's and the laptop's, or the
    // machine's, the van's and the printer's.
    {"SeveralBesideTheRetitledPrinter", true, {"Tabela amortyzacyjna 02/2017", "Amortyzacja 02.2017", 2008.89},
     {{"PK 3/2017", "Amortyzacja drukarki", 120.00}}, TMarksKind::Choose, {{1, 2, 3}, {1, 2, 4}}},
    {"SeveralAlone", true, {"Tabela amortyzacyjna 02/2017", "Amortyzacja 02.2017", 2008.89}, {}, TMarksKind::Clear,
     {{1, 2, 3, 4}}},
    // Deleted together with a rent of the laptop's 120,00 beside the
    // laptop's own entry: the laptop's entry keeps its charge, the 1 888,89
    // left to the booking is the machine's and the van's (decided entry by
    // entry, the rent once took the laptop's charge as well).
    {"TheBookingAndARentBesideTheRetitledLaptop", false, FebruaryBooking, {RetitledLaptop}, TMarksKind::Clear,
     {{1, 2}}, {FebruaryRent}},
    // The laptop's and the printer's retitled entries together held 240,00,
    // which only both their charges make (each alone once asked which of
    // the two 120,00 it was).
    {"TwoRetitledBesideTheBooking", true, RetitledLaptop, {FebruaryBooking}, TMarksKind::Clear, {{3, 4}},
     {{"PK 3/2017", "Amortyzacja drukarki", 120.00}}},
    // The same rent deleted first, alone: the booking and the laptop's entry
    // that stay hold every charge; the booking deleted after it clears the
    // machine's and the van's (BesideTheRetitledLaptop), as both together do.
    {"TheRentAloneBesideTheBookingAndTheRetitledLaptop", false, FebruaryRent, {FebruaryBooking, RetitledLaptop},
     TMarksKind::Keep, {}},
    // The laptop's own entry deleted beside a contractor's rent of its
    // amount: the entry that reads as a depreciation entry (no contractor,
    // no invoice, "Amortyzacja" in its title) held the laptop's 120,00,
    // not the rent; the mark goes and the next booking proposes it again.
    {"TheRetitledLaptopBesideAContractorsRentOfItsAmount", false, RetitledLaptop,
     {FebruaryBooking, {"FV 12/2017", "Czynsz za garaż", 120.00, BookAccount::OtherExpenses, "Garaże Nowak"}},
     TMarksKind::Clear, {{3}}},
    // The word alone decides nothing: a contractor's entry naming it reads
    // as none, and the laptop's entry still holds first.
    {"TheRetitledLaptopBesideAContractorsEntryOfTheWord", false, RetitledLaptop,
     {FebruaryBooking, {"FV 13/2017", "Amortyzatory do auta", 120.00, BookAccount::OtherExpenses, "Auto-Serwis"}},
     TMarksKind::Clear, {{3}}},
    // The other way round: the contractor's rent deleted beside the laptop's
    // entry leaves the laptop's mark with it.
    {"AContractorsRentBesideTheRetitledLaptop", false,
     {"FV 12/2017", "Czynsz za garaż", 120.00, BookAccount::OtherExpenses, "Garaże Nowak"},
     {FebruaryBooking, RetitledLaptop}, TMarksKind::Keep, {}},
};

class DepreciationMarksDecisionTest : public testing::TestWithParam<TDecisionCase> {
protected:
  WindowTest::TBuiltinTexts Texts;
};

TEST_P(DepreciationMarksDecisionTest, ClearsTheChargesTheDeletedEntriesBooked) {
  const TDecisionCase& row = GetParam();
  std::vector<TBookedCharge> charges;
  const std::vector<Currency>& amounts = row.Printer ? WithPrinterCharges : FebruaryCharges;
  for (std::uint32_t i = 0; i < amounts.size(); ++i) charges.push_back({i + 1, 10 + i, amounts[i]});
  std::deque<TBookItem> entries;
  std::vector<Zkdataspace::TLeavingEntry> leaving;
  std::vector<TEntryRow> deleted{row.Deleted};
  deleted.insert(deleted.end(), row.AlsoDeleted.begin(), row.AlsoDeleted.end());
  for (const TEntryRow& entry : deleted) {
    FillEntry(entries.emplace_back(), entry);
    leaving.push_back(Zkdataspace::LeavingEntryOf(entries.back(), 2017, 2));
  }
  std::vector<const TBookItem*> stays;
  for (const TEntryRow& other : row.Staying) {
    FillEntry(entries.emplace_back(), other);
    stays.push_back(&entries.back());
  }

  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "deleted in the other order" : "deleted in order");
    std::vector<Zkdataspace::TLeavingEntry> order = leaving;
    if (reversed) std::reverse(order.begin(), order.end());
    const std::vector<TMarksDecision> decisions = Zkdataspace::DecideLeaving(2017, 2, charges, order, stays);
    if (row.Kind == TMarksKind::Unrelated) {
      EXPECT_TRUE(decisions.empty());
      continue;
    }
    ASSERT_EQ(decisions.size(), 1u) << "one decision for the entries deleted together";
    const TMarksDecision& decision = decisions.front();
    EXPECT_EQ(decision.Kind, row.Kind);
    std::vector<std::vector<std::uint32_t>> months;
    for (std::vector<std::uint32_t> ids : {decision.Cleared, decision.First, decision.Second}) {
      std::sort(ids.begin(), ids.end());
      if (!ids.empty()) months.push_back(ids);
    }
    std::sort(months.begin(), months.end());
    EXPECT_EQ(months, row.Months);
  }
}

INSTANTIATE_TEST_SUITE_P(February2017, DepreciationMarksDecisionTest, testing::ValuesIn(DecisionCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A month of 60 (and of 120) assets: all but one charging 10 000,00 and
// their place in grosze (10 000,01, 10 000,02, …), the largest 30 000,06,
// which is also 10 000,01 + 10 000,02 + 10 000,03 and no other choice (three
// others add at least 30 000,07 below 40 000,00; two are about 20 000,00).
// The largest on an entry the user retitled, the others' on the booking
// (60: 590 000,00 + 17,70 = 590 017,70, 1 + … + 59 grosze; 120: 1 190 071,40),
// a rent beside. Deleting the booking asks between all but the largest
// (first: one charge left for the retitled entry) and all but the three;
// deleting the retitled entry asks between the largest alone (first) and
// the three. Decided exactly, where sums too many to work out once kept
// every mark.
TEST(DepreciationLargestRetitledTest, TheChoicesAreAskedTheLargestAloneFirst) {
  WindowTest::TBuiltinTexts texts;
  for (const std::uint32_t assets : {60u, 120u}) {
    SCOPED_TRACE(assets);
    std::vector<TBookedCharge> charges;
    std::vector<std::uint32_t> allButLargest;
    std::vector<std::uint32_t> allButThree;
    for (std::uint32_t i = 1; i < assets; ++i) {
      charges.push_back({i, 100 + i, Currency::FromRaw(100000000 + std::int64_t{i} * 100)});
      allButLargest.push_back(i);
      if (i > 3) allButThree.push_back(i);
    }
    charges.push_back({assets, 100 + assets, Currency(30000.06)});
    allButThree.push_back(assets);
    const Currency booked = Currency::FromRaw(std::int64_t{assets - 1} * 100000000 +
                                              std::int64_t{assets - 1} * assets / 2 * 100);
    EXPECT_EQ(booked, Currency(assets == 60 ? 590017.70 : 1190071.40));
    std::deque<TBookItem> entries(3);
    FillEntry(entries[0], {"Tabela amortyzacyjna 02/2017", "Amortyzacja 02.2017", 0});
    entries[0].Amount = booked;
    FillEntry(entries[1], {"PK 2/2017", "Amortyzacja obrabiarki", 30000.06});
    FillEntry(entries[2], {"FV 7/2017", "Czynsz 02.2017", 45.00});

    const TMarksDecision booking = Zkdataspace::DecideMarks(2017, 2, charges, entries[0], {&entries[1], &entries[2]});
    EXPECT_EQ(booking.Kind, TMarksKind::Choose);
    EXPECT_EQ(booking.First, allButLargest);
    EXPECT_EQ(booking.Second, allButThree);
    const TMarksDecision retitled = Zkdataspace::DecideMarks(2017, 2, charges, entries[1], {&entries[0], &entries[2]});
    EXPECT_EQ(retitled.Kind, TMarksKind::Choose);
    EXPECT_EQ(retitled.First, (std::vector<std::uint32_t>{assets}));
    EXPECT_EQ(retitled.Second, (std::vector<std::uint32_t>{1, 2, 3}));
  }
}

}  // namespace
