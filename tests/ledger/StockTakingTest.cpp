// Stock-taking tables built from a book: the lines, the opening total, the
// stock the year closes with, the latest mid-year value and the order by
// date.
#include "foundation/DateTime.h"
#include "ledger/BookSummary.h"
#include "ledger/LedgerCodes.h"
#include "ledger/StockTaking.h"
#include "ledger/YearClosingStock.h"
#include "tests/ledger/LedgerBookFixture.h"

#include <vector>

namespace {

using namespace Zkdataspace;
using namespace LedgerTest;

class StockTakingTest : public LedgerBookTest {
protected:
  StockTakingTest() { Book->Year = 2018; }

  TBookItem& AddStockTaking(std::int32_t monthNo, std::uint32_t type, TDateTime date, Currency amount) {
    TBookItem& entry = AddEntry(Month(monthNo), BookAccount::GoodsAcquisition, amount);
    entry.StockTaking = true;
    entry.StockTakingType = type;
    entry.EventDate = date;
    entry.Id = ++LastId;
    return entry;
  }

  // A year of stock-takings: the opening one, three during
  // the year (two of them on one day) and the closing one.
  void EnterTheYear() {
    AddStockTaking(1, StockTakingType::Beginning, EncodeDate(2018, 1, 1), Zl(10000.00)).EventDescription = "opening";
    AddStockTaking(6, StockTakingType::MidYear, EncodeDate(2018, 6, 30), Zl(4000.00));
    AddStockTaking(9, StockTakingType::MidYear, EncodeDate(2018, 9, 30), Zl(1500.00));
    AddStockTaking(9, StockTakingType::MidYear, EncodeDate(2018, 9, 30), Zl(500.00));
    AddStockTaking(12, StockTakingType::End, EncodeDate(2018, 12, 31), Zl(12000.00));
  }

  static std::vector<Currency> Values(const TStockTakingTable& table) {
    std::vector<Currency> values;
    for (int i = 0; i < table.Items->GetCount(); ++i) {
      values.push_back(table.Items->GetItem(i)->Value);
    }
    return values;
  }

  std::uint32_t LastId = 100;
};

TEST_F(StockTakingTest, BuildsLinesAndTotalsOfTheYear) {
  EnterTheYear();
  AddEntry(Month(3), BookAccount::Sales, Zl(700.00));  // no stock-taking
  Book->Id = 7;
  TStockTakingTable table;
  table.BuildFromBook(*Book);

  ASSERT_EQ(table.Items->GetCount(), 5);
  EXPECT_EQ(Values(table), (std::vector<Currency>{Zl(10000.00), Zl(4000.00), Zl(1500.00), Zl(500.00), Zl(12000.00)}));
  EXPECT_EQ(table.OpeningTotal, Zl(10000.00));
  EXPECT_EQ(table.GetYearEnd().Value, Zl(12000.00));
  EXPECT_EQ(table.Items->GetLatestMidYearValue(), Zl(2000.00));
  EXPECT_TRUE(table.Items->HasBeginningStockTaking());
  EXPECT_TRUE(table.Items->HasMidYearStockTaking());
  EXPECT_TRUE(table.Items->HasEndStockTaking());

  const TStockTakingInfoItem& first = *table.Items->GetItem(0);
  EXPECT_EQ(first.BookItemId, 101U);
  EXPECT_EQ(first.BookId, 7U);
  EXPECT_EQ(first.Type, StockTakingType::Beginning);
  EXPECT_EQ(first.EntryDate, EncodeDate(2018, 1, 1));
  EXPECT_EQ(static_cast<QString>(first.Description), QString("opening"));
  EXPECT_TRUE(first.Inserted);
}

TEST_F(StockTakingTest, ValueAddsTheFreeColumn) {
  AddStockTaking(1, StockTakingType::Beginning, EncodeDate(2018, 1, 1), Zl(100.00)).FreeColumn = Zl(50.00);
  TStockTakingTable table;
  table.BuildFromBook(*Book);
  EXPECT_EQ(Values(table), std::vector<Currency>{Zl(150.00)});
  EXPECT_EQ(table.OpeningTotal, Zl(150.00));
}

TEST_F(StockTakingTest, TakesOnlyFlaggedEntriesOfLiveMonths) {
  AddStockTaking(2, StockTakingType::Beginning, EncodeDate(2018, 2, 1), Zl(1.00));
  AddStockTaking(4, StockTakingType::Beginning, EncodeDate(2018, 4, 1), Zl(2.00)).Deleted = true;
  TBookItem& unflagged = AddEntry(Month(5), BookAccount::Sales, Zl(4.00));
  unflagged.StockTakingType = StockTakingType::Beginning;  // a type without the flag
  AddStockTaking(7, StockTakingType::End, EncodeDate(2018, 7, 1), Zl(8.00));
  Month(7).Deleted = true;
  // A type outside 1-3 is a line of its own that enters neither total.
  AddStockTaking(8, 5, EncodeDate(2018, 8, 1), Zl(16.00));

  TStockTakingTable table;
  table.BuildFromBook(*Book);
  EXPECT_EQ(Values(table), (std::vector<Currency>{Zl(1.00), Zl(16.00)}));
  EXPECT_EQ(table.OpeningTotal, Zl(1.00));
  EXPECT_EQ(table.GetYearEnd().Value, Currency());
  EXPECT_FALSE(table.Items->HasMidYearStockTaking());
  EXPECT_FALSE(table.Items->HasEndStockTaking());
  EXPECT_EQ(table.Items->GetLatestMidYearValue(), Currency());
}

TEST_F(StockTakingTest, RebuildingStartsAfresh) {
  EnterTheYear();
  TStockTakingTable table;
  table.BuildFromBook(*Book);
  table.BuildFromBook(*Book);
  EXPECT_EQ(table.Items->GetCount(), 5);
  EXPECT_EQ(table.OpeningTotal, Zl(10000.00));
  EXPECT_EQ(table.GetYearEnd().Value, Zl(12000.00));

  Book->Months->ResetMonths();
  table.BuildFromBook(*Book);
  EXPECT_EQ(table.Items->GetCount(), 0);
  EXPECT_EQ(table.OpeningTotal, Currency());
  EXPECT_EQ(table.GetYearEnd().Value, Currency());

  TStockTakingTable bare(nullptr, 0, true);
  EnterTheYear();
  bare.BuildFromBook(*Book);  // no lines to hold: the opening total alone
  EXPECT_EQ(bare.OpeningTotal, Zl(10000.00));
  EXPECT_EQ(bare.GetYearEnd().Type, 0u);
}

TEST_F(StockTakingTest, SortByDateKeepsLinesOfOneDayInOrder) {
  AddStockTaking(9, StockTakingType::MidYear, EncodeDate(2018, 9, 30), Zl(1.00));
  AddStockTaking(9, StockTakingType::MidYear, EncodeDate(2018, 3, 31), Zl(2.00));
  AddStockTaking(9, StockTakingType::MidYear, EncodeDate(2018, 9, 30), Zl(3.00));
  AddStockTaking(9, StockTakingType::Beginning, EncodeDate(2018, 1, 1), Zl(4.00));
  TStockTakingTable table;
  table.BuildFromBook(*Book);
  table.Items->SortByDate();
  EXPECT_EQ(Values(table), (std::vector<Currency>{Zl(4.00), Zl(2.00), Zl(1.00), Zl(3.00)}));
  EXPECT_EQ(table.Items->GetLatestMidYearValue(), Zl(4.00));

  TStockTakingInfoItemsList empty;
  empty.SortByDate();
  EXPECT_EQ(empty.GetCount(), 0);
}

TEST_F(StockTakingTest, LatestMidYearValueSkipsDeletedLines) {
  EnterTheYear();
  TStockTakingTable table;
  table.BuildFromBook(*Book);
  table.Items->GetItem(2)->Deleted = true;
  table.Items->GetItem(3)->Deleted = true;
  EXPECT_EQ(table.Items->GetLatestMidYearValue(), Zl(4000.00));
  table.Items->GetItem(1)->Deleted = true;
  EXPECT_FALSE(table.Items->HasMidYearStockTaking());
  EXPECT_EQ(table.Items->GetLatestMidYearValue(), Currency());
}

// The kind a stock-taking's date proposes: the first day of the year or of
// the business the beginning, the last day the end, any other day during
// the year. A book kept from October without an earlier record started the
// business on 1 October; one that continues a record kept elsewhere did not.
TEST_F(StockTakingTest, ProposedTypeFollowsTheDate) {
  const struct {
    const char* Name;
    std::int32_t FirstMonth;
    bool ContinuesRecord;
    TDateTime Date;
    std::uint32_t Type;
  } cases[] = {
      {"1 January", 1, false, EncodeDate(2018, 1, 1), StockTakingType::Beginning},
      {"31 December", 1, false, EncodeDate(2018, 12, 31), StockTakingType::End},
      {"30 June", 1, false, EncodeDate(2018, 6, 30), StockTakingType::MidYear},
      {"2 January", 1, false, EncodeDate(2018, 1, 2), StockTakingType::MidYear},
      {"business begun on 1 October", 10, false, EncodeDate(2018, 10, 1), StockTakingType::Beginning},
      {"its second day", 10, false, EncodeDate(2018, 10, 2), StockTakingType::MidYear},
      {"its 31 December", 10, false, EncodeDate(2018, 12, 31), StockTakingType::End},
      {"record continued from 1 October", 10, true, EncodeDate(2018, 10, 1), StockTakingType::MidYear},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Book = std::make_unique<TBook>();
    Book->Year = 2018;
    StartBookAt(c.FirstMonth, c.ContinuesRecord);
    EXPECT_EQ(ProposedStockTakingType(c.Date, ActivityPeriodOf(*Book)), c.Type);
  }
  // A business that ended on 15 August: its last day is the end, the day
  // before it during the year.
  const TActivityPeriod closed{EncodeDate(2018, 1, 1), EncodeDate(2018, 8, 15)};
  EXPECT_EQ(ProposedStockTakingType(EncodeDate(2018, 8, 15), closed), StockTakingType::End);
  EXPECT_EQ(ProposedStockTakingType(EncodeDate(2018, 8, 14), closed), StockTakingType::MidYear);
}

// A business begun on another day than the 1st: its book, kept from the
// start of the business, stores the month, not the day. The first entry
// dated in that month opens the business whatever its day; an entry of an
// earlier day of the month (a stock-taking too) means it was going on. A
// book from January that continues no earlier record looks the same for a
// business begun in January as for one going on from an earlier year; the
// latter has its opening stock-taking in the book, and where one is dated on
// another day the day alone decides (a line of the same day is part of the
// same stock-taking). A book from October keeps its proposal whatever the
// book holds.
TEST_F(StockTakingTest, FirstEntryOfTheFirstMonthOpensTheBusiness) {
  using Reason = TStockTakingReason;
  constexpr std::uint32_t Opening = StockTakingType::Beginning;
  struct TOther {
    TDateTime Date;
    std::uint32_t StockTakingType = 0;  // 0: no stock-taking
    bool Deleted = false;
  };
  const struct {
    const char* Name;
    std::int32_t FirstMonth;
    bool ContinuesRecord;
    std::vector<TOther> Others;
    TDateTime Date;
    std::uint32_t Type;
    Reason Why;
    TDateTime EntryBefore;
  } cases[] = {
      {"book from January, stock-taking on 15.01 first", 1, false, {}, EncodeDate(2018, 1, 15),
       StockTakingType::Beginning, Reason::OpensActivity, ZeroDate},
      {"on 1.01", 1, false, {}, EncodeDate(2018, 1, 1), StockTakingType::Beginning, Reason::OpensActivity, ZeroDate},
      {"after a sale of 10.01", 1, false, {{EncodeDate(2018, 1, 10)}}, EncodeDate(2018, 1, 15), StockTakingType::MidYear,
       Reason::EntryBefore, EncodeDate(2018, 1, 10)},
      {"book from October as today", 10, false, {}, EncodeDate(2018, 10, 15), StockTakingType::Beginning,
       Reason::OpensActivity, ZeroDate},
      {"January: a sale later in the month", 1, false, {{EncodeDate(2018, 1, 20)}}, EncodeDate(2018, 1, 15),
       StockTakingType::Beginning, Reason::OpensActivity, ZeroDate},
      {"January: a purchase of December 2017 booked in January", 1, false, {{EncodeDate(2017, 12, 28)}},
       EncodeDate(2018, 1, 15), StockTakingType::Beginning, Reason::OpensActivity, ZeroDate},
      {"January: the opening stock-taking of 31.12.2017 already in the book", 1, false,
       {{EncodeDate(2017, 12, 31), Opening}}, EncodeDate(2018, 1, 15), StockTakingType::MidYear, Reason::Date, ZeroDate},
      {"January: the opening stock-taking of 20.01 already in the book", 1, false, {{EncodeDate(2018, 1, 20), Opening}},
       EncodeDate(2018, 1, 15), StockTakingType::MidYear, Reason::Date, ZeroDate},
      {"January: the opening stock-taking of 1.01 before it", 1, false, {{EncodeDate(2018, 1, 1), Opening}},
       EncodeDate(2018, 1, 15), StockTakingType::MidYear, Reason::EntryBefore, EncodeDate(2018, 1, 1)},
      {"January: a further line of the opening stock-taking of the same day", 1, false,
       {{EncodeDate(2018, 1, 15), Opening}}, EncodeDate(2018, 1, 15), StockTakingType::Beginning, Reason::OpensActivity,
       ZeroDate},
      {"January: a stock-taking during the year of 20.01 in the book", 1, false,
       {{EncodeDate(2018, 1, 20), StockTakingType::MidYear}}, EncodeDate(2018, 1, 15), StockTakingType::Beginning,
       Reason::OpensActivity, ZeroDate},
      {"February of a book from January", 1, false, {}, EncodeDate(2018, 2, 15), StockTakingType::MidYear,
       Reason::Date, ZeroDate},
      {"record continued from January", 1, true, {}, EncodeDate(2018, 1, 15), StockTakingType::MidYear, Reason::Date,
       ZeroDate},
      {"1 October", 10, false, {}, EncodeDate(2018, 10, 1), StockTakingType::Beginning, Reason::OpensActivity, ZeroDate},
      {"a sale of the same day", 10, false, {{EncodeDate(2018, 10, 15)}}, EncodeDate(2018, 10, 15),
       StockTakingType::Beginning, Reason::OpensActivity, ZeroDate},
      {"a purchase of September booked in October", 10, false, {{EncodeDate(2018, 9, 28)}}, EncodeDate(2018, 10, 15),
       StockTakingType::Beginning, Reason::OpensActivity, ZeroDate},
      {"a deleted sale before it", 10, false, {{EncodeDate(2018, 10, 12), 0, true}}, EncodeDate(2018, 10, 15),
       StockTakingType::Beginning, Reason::OpensActivity, ZeroDate},
      {"a later entry, a sale before it", 10, false, {{EncodeDate(2018, 10, 16)}, {EncodeDate(2018, 10, 12)}},
       EncodeDate(2018, 10, 20), StockTakingType::MidYear, Reason::EntryBefore, EncodeDate(2018, 10, 12)},
      {"the opening stock-taking before it", 10, false, {{EncodeDate(2018, 10, 15), Opening}},
       EncodeDate(2018, 10, 20), StockTakingType::MidYear, Reason::EntryBefore, EncodeDate(2018, 10, 15)},
      {"October: an opening stock-taking of 20.10 in the book", 10, false, {{EncodeDate(2018, 10, 20), Opening}},
       EncodeDate(2018, 10, 15), StockTakingType::Beginning, Reason::OpensActivity, ZeroDate},
      {"31 October, the month's last day", 10, false, {}, EncodeDate(2018, 10, 31), StockTakingType::Beginning,
       Reason::OpensActivity, ZeroDate},
      {"November", 10, false, {}, EncodeDate(2018, 11, 15), StockTakingType::MidYear, Reason::Date, ZeroDate},
      {"31 December", 10, false, {}, EncodeDate(2018, 12, 31), StockTakingType::End, Reason::Date, ZeroDate},
      {"record continued from October", 10, true, {}, EncodeDate(2018, 10, 15), StockTakingType::MidYear,
       Reason::Date, ZeroDate},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Book = std::make_unique<TBook>();
    Book->Year = 2018;
    StartBookAt(c.FirstMonth, c.ContinuesRecord);
    for (const TOther& other : c.Others) {
      TBookItem& entry = AddEntry(Month(c.FirstMonth), BookAccount::Sales, Zl(100.00));
      entry.EventDate = other.Date;
      entry.StockTaking = other.StockTakingType != 0;
      entry.StockTakingType = other.StockTakingType;
      entry.Deleted = other.Deleted;
    }
    TBookItem& edited = AddStockTaking(c.FirstMonth, StockTakingType::MidYear, c.Date, Zl(30000.00));
    const TStockTakingProposal proposal = ProposeStockTaking(*Book, c.Date, &edited);
    EXPECT_EQ(proposal.Type, c.Type);
    EXPECT_EQ(proposal.Reason, c.Why);
    EXPECT_EQ(proposal.EntryBefore != nullptr ? DateOf(proposal.EntryBefore->EventDate) : ZeroDate, c.EntryBefore);
    // Only a first month after January shows the start of the business.
    EXPECT_EQ(proposal.StartShownByTheBook, c.FirstMonth > 1 && !c.ContinuesRecord);
  }
}

// A business begun on 15 January 2018, its book kept from January: the
// opening stock-taking of 30 000,00 that day (accepted as proposed),
// purchases of 20 000,00, sales of 25 000,00 and the closing stock-taking of
// 30 000,00. Income 25 000 - (30 000 + 20 000 - 30 000) = 5 000,00; kept
// during the year, as it was proposed before, the stock-taking opened no
// stock and the income was 25 000 - (20 000 - 30 000) = 35 000,00.
TEST_F(StockTakingTest, ABusinessBegunInJanuaryEarnsWhatTheLawSays) {
  TBookItem& opening = AddStockTaking(1, StockTakingType::MidYear, EncodeDate(2018, 1, 15), Zl(30000.00));
  opening.StockTakingType = ProposeStockTaking(*Book, opening.EventDate, &opening).Type;
  AddEntry(Month(1), BookAccount::GoodsAcquisition, Zl(20000.00)).EventDate = EncodeDate(2018, 1, 16);
  AddEntry(Month(6), BookAccount::Sales, Zl(25000.00)).EventDate = EncodeDate(2018, 6, 10);
  AddStockTaking(12, StockTakingType::End, EncodeDate(2018, 12, 31), Zl(30000.00));
  TStockTakingTable table;
  table.BuildFromBook(*Book);
  TBookSummary summary;
  summary.Compute(*Book, table);
  EXPECT_EQ(static_cast<std::uint32_t>(opening.StockTakingType), StockTakingType::Beginning);
  EXPECT_EQ(static_cast<Currency>(summary.Income), Zl(5000.00));
}

// Only a beginning kind on an end day and an end kind on a beginning day
// contradict the date; the kind during the year fits any day.
TEST_F(StockTakingTest, TypeContradictsOnlyTheOppositeDay) {
  StartBookAt(10, false);
  const TActivityPeriod activity = ActivityPeriodOf(*Book);
  EXPECT_TRUE(StockTakingTypeContradictsDate(StockTakingType::Beginning, EncodeDate(2018, 12, 31), activity));
  EXPECT_TRUE(StockTakingTypeContradictsDate(StockTakingType::End, EncodeDate(2018, 10, 1), activity));
  EXPECT_FALSE(StockTakingTypeContradictsDate(StockTakingType::Beginning, EncodeDate(2018, 10, 1), activity));
  EXPECT_FALSE(StockTakingTypeContradictsDate(StockTakingType::End, EncodeDate(2018, 11, 30), activity));
  EXPECT_FALSE(StockTakingTypeContradictsDate(StockTakingType::MidYear, EncodeDate(2018, 12, 31), activity));
}

TEST_F(StockTakingTest, StockTakingsOfTypeLeaveOutTheEntryAndWhatIsDeleted) {
  EnterTheYear();
  TBookItem& closing = AddStockTaking(11, StockTakingType::End, EncodeDate(2018, 11, 30), Zl(1.00));
  AddStockTaking(10, StockTakingType::End, EncodeDate(2018, 10, 31), Zl(2.00)).Deleted = true;
  AddStockTaking(8, StockTakingType::End, EncodeDate(2018, 8, 31), Zl(4.00));
  Month(8).Deleted = true;
  const std::vector<const TBookItem*> ends = StockTakingsOfType(*Book, StockTakingType::End, &closing);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]->Amount, Zl(12000.00));
  EXPECT_EQ(StockTakingsOfType(*Book, StockTakingType::End, nullptr).size(), 2u);
  EXPECT_EQ(StockTakingsOfType(*Book, StockTakingType::MidYear, nullptr).size(), 3u);
}

// The stock a year closes with, which the next year's book opens with, is
// the stock-taking of the book's last day: the end-of-year lines of
// 31.12.2018, or in a book without any end-of-year line those during the
// year of that day. An end-of-year line of another day (a business ended
// on 30.06) closes no year.
// The stock a year closes with, which the next year's book is offered and
// compared with, is the stock its summary takes off the year's costs (line
// d), of whichever day: the end-of-year lines of every day (one of 30.12, or
// of a business ended on 30.06, closes the year as one of 31.12 does), else
// the lines during the year of the latest day.
TEST_F(StockTakingTest, TheYearClosesWithTheStockItsSummaryTakes) {
  struct TStock {
    int Month, Day;
    std::uint32_t Type;
    double Value;
  };
  constexpr std::uint32_t End = StockTakingType::End;
  constexpr std::uint32_t MidYear = StockTakingType::MidYear;
  const struct {
    const char* Name;
    std::vector<TStock> Stock;
    double Closing;
    std::size_t Lines;  // 0: none found
    std::uint32_t Type;
    int Month, Day;     // the latest day of its lines
  } cases[] = {
      {"TwoLinesOfTheLastDay", {{12, 31, End, 7000}, {12, 31, End, 5000}}, 12000, 2, End, 12, 31},
      {"TheLastDayBesideAnEndOfAnotherDay", {{6, 30, End, 3000}, {12, 31, End, 12000}}, 15000, 2, End, 12, 31},
      {"AnEndTheDayBeforeTheLast", {{12, 30, End, 25000}}, 25000, 1, End, 12, 30},
      {"AnEndOfABusinessEndedInJune", {{6, 30, End, 3000}}, 3000, 1, End, 6, 30},
      {"DuringTheYearOnTheLastDay", {{6, 30, MidYear, 3000}, {12, 31, MidYear, 5000}}, 5000, 1, MidYear, 12, 31},
      {"DuringTheYearOnlyInJune", {{6, 30, MidYear, 3000}, {6, 30, MidYear, 500}}, 3500, 2, MidYear, 6, 30},
      {"DuringTheYearBesideAnEndLine", {{6, 30, End, 3000}, {12, 31, MidYear, 5000}}, 3000, 1, End, 6, 30},
      {"TheOpeningOnly", {{1, 1, StockTakingType::Beginning, 10000}}, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Book->Months->ResetMonths();
    for (const TStock& stock : c.Stock)
      AddStockTaking(stock.Month, stock.Type, EncodeDate(2018, stock.Month, stock.Day), Zl(stock.Value));
    const TYearClosingStock closing = YearClosingStock(*Book);
    EXPECT_EQ(closing.Lines.size(), c.Lines);
    EXPECT_EQ(closing.Value, Zl(c.Closing));
    EXPECT_EQ(closing.Type, c.Type);
    EXPECT_EQ(closing.Date, c.Lines != 0 ? EncodeDate(2018, c.Month, c.Day) : ZeroDate);
    TStockTakingTable table;
    table.BuildFromBook(*Book);
    TBookSummary summary;
    summary.Compute(*Book, table);
    EXPECT_EQ(static_cast<Currency>(summary.ClosingStock), closing.Value);
    EXPECT_EQ(summary.ClosingStockType, closing.Type);
    EXPECT_EQ(summary.ClosingStockDate, closing.Date);
  }
}

// The opening stock-taking made the closing one of the year before: the
// book's opening entries take the lines in their order where they are (a
// stored one keeps its place, day and id), those left over are deleted (a
// stored one marked, a new one dropped), and lines left over go to the head
// of the book's first month, dated 1 January.
TEST_F(StockTakingTest, TheOpeningStockTakingIsMadeTheClosingOne) {
  const auto line = [](const char* document, double value) {
    return TClosingStockLine{document, QStringLiteral("Spis z natury towarów"), EncodeDate(2017, 12, 31), Zl(value), 3};
  };
  const auto closing = [](std::vector<TClosingStockLine> lines) {
    TYearClosingStock stock;
    stock.Year = 2017;
    stock.Type = StockTakingType::End;
    for (const TClosingStockLine& l : lines) stock.Value += l.Value;
    stock.Lines = std::move(lines);
    return stock;
  };
  const auto describe = [](const TClosingStockLine& l) { return QStringLiteral("z ") + l.Document; };
  const auto openings = [this] { return StockTakingsOfType(*Book, StockTakingType::Beginning, nullptr); };

  // One stored line of 25 000,00, then 26 000,00: the same entry, changed.
  TBookItem& stored = AddStockTaking(1, StockTakingType::Beginning, EncodeDate(2018, 1, 2), Zl(25000.00));
  stored.Inserted = false;
  stored.FreeColumn = Zl(100.00);
  AddEntry(Month(1), BookAccount::Sales, Zl(700.00)).EventDate = EncodeDate(2018, 1, 5);
  SetOpeningStockTaking(*Book, closing({line("SN 2/2017", 26000.00)}), describe);
  ASSERT_EQ(openings().size(), 1u);
  EXPECT_EQ(openings()[0], &stored);
  EXPECT_EQ(stored.GetStockTakingValue(), Zl(26000.00));
  EXPECT_EQ(static_cast<TDateTime>(stored.EventDate), EncodeDate(2018, 1, 2));
  EXPECT_EQ(stored.DocumentSeqNo.AsString(), QStringLiteral("SN 2/2017"));
  EXPECT_EQ(stored.EventDescription.AsString(), QStringLiteral("z SN 2/2017"));
  EXPECT_TRUE(stored.Changed);

  // Two lines: the second at the head of January, numbered first.
  SetOpeningStockTaking(*Book, closing({line("SN 2/2017", 16000.00), line("SN 3/2017", 10000.00)}), describe);
  ASSERT_EQ(openings().size(), 2u);
  EXPECT_EQ(OpeningStockValue(*Book), Zl(26000.00));
  const TBookItem& added = *Month(1).Items->GetItem(0);
  EXPECT_EQ(added.DocumentSeqNo.AsString(), QStringLiteral("SN 3/2017"));
  EXPECT_EQ(static_cast<TDateTime>(added.EventDate), EncodeDate(2018, 1, 1));
  EXPECT_EQ(added.StockTakingType, StockTakingType::Beginning);
  EXPECT_TRUE(added.Inserted);
  EXPECT_EQ(static_cast<std::int32_t>(added.ItemPos), 1);

  // No closing stock-taking: the stored entry is marked deleted, the new one
  // dropped; the sale stays.
  SetOpeningStockTaking(*Book, TYearClosingStock{}, describe);
  EXPECT_TRUE(openings().empty());
  EXPECT_TRUE(stored.Deleted);
  EXPECT_EQ(Month(1).Items->GetCount(), 2);
  EXPECT_EQ(OpeningStockValue(*Book), Currency());

  // A book kept from March gets it in March, opened, dated 1 January.
  Book->Months->ResetMonths();
  StartBookAt(3, false);
  SetOpeningStockTaking(*Book, closing({line("SN 2/2017", 25000.00)}), describe);
  ASSERT_EQ(openings().size(), 1u);
  EXPECT_EQ(openings()[0]->GetBookMonth(), &Month(3));
  EXPECT_EQ(static_cast<TDateTime>(openings()[0]->EventDate), EncodeDate(2018, 1, 1));
  EXPECT_EQ(static_cast<std::uint32_t>(Month(3).Status), MonthStatus::Open);
}

}  // namespace
