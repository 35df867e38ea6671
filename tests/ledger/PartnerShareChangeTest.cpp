#include "ledger/PartnerShareChange.h"

#include "ledger/Company.h"
#include "ledger/LedgerCodes.h"
#include "ledger/Partner.h"
#include "tests/ledger/LedgerBookFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Zkdataspace;
using LedgerTest::Zl;

// A 2018 partnership of two partners on the scale, 50 % each, with shared
// sales of 10,000 in January and 4,000 in March. By hand, 18 % less 556.02
// in whole złoty: at 50 % each partner's January 5,000 gives 344, March's
// 7,000 to date 704 less 344 = 360; at 70/30 the first's 7,000 gives 704,
// his 9,800 to date 1,208, March 504; the second's 3,000 nothing, his 4,200
// to date 200, March 200. February owes nothing either way: the advances
// change in January and March.
class PartnerShareChangeTest : public LedgerTest::LedgerBookTest {
protected:
  PartnerShareChangeTest() {
    Book->Year = 2018;
    Book->Company->Partnership = true;
    First = AddPartner(31, 0.5);
    Second = AddPartner(32, 0.5);
  }

  TPartner* AddPartner(std::uint32_t id, double share) {
    TPartner* partner = Book->Company->Partners->AddNewItem();
    partner->Id = id;
    partner->Share.SetValue(share);
    return partner;
  }

  void Earn(std::int32_t number, std::uint32_t account, double amount, std::uint32_t status) {
    Month(number).Status = status;
    LedgerTest::AddEntry(Month(number), account, Zl(amount));
  }

  // The partners as the book holds them before the change.
  void KeepBefore() { Before.Assign(Book->Company, false); }

  TPartner* First = nullptr;
  TPartner* Second = nullptr;
  TCompany Before;
};

TEST_F(PartnerShareChangeTest, NamesTheMonthsWhoseAdvancesChange) {
  constexpr std::uint32_t Open = MonthStatus::Open;
  constexpr std::uint32_t Closed = MonthStatus::Closed;
  const struct {
    const char* Name;
    std::int32_t Year;
    bool Trade;                 // the sales of January and March
    bool LossInClosedJanuary;   // otherwise no closed month
    double FirstShare, SecondShare;
    bool AddThird;              // a third partner of 20 % joins
    TShareChange Expected;      // changed, closed, worked out, advance, months
  } cases[] = {
      {"SharesChangedMidYear", 2018, true, false, 0.7, 0.3, false, {true, false, true, true, {1, 3}}},
      {"SameShares", 2018, true, false, 0.5, 0.5, false, {false, false, false, false, {}}},
      {"NothingSettledYet", 2018, false, false, 0.7, 0.3, false, {true, false, true, false, {}}},
      // A loss leaves no advance, but the closed month is split again.
      {"ClosedMonthWithoutAdvance", 2018, false, true, 0.7, 0.3, false, {true, true, true, false, {}}},
      // 40/40/20: each 4,000 in January gives 720.00 - 556.02, 164; 5,600 to
      // date 452, March 288.
      {"PartnerJoins", 2018, true, false, 0.4, 0.4, true, {true, false, true, true, {1, 3}}},
      // The program shows no advances of a year whose law it lacks: none
      // named, none to ask about.
      {"YearWithoutItsLaw", 2024, true, false, 0.7, 0.3, false, {true, false, false, false, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Book->Year = c.Year;
    Book->Months->ResetMonths();
    Book->Company->Partners->Clear();
    First = AddPartner(31, 0.5);
    Second = AddPartner(32, 0.5);
    if (c.Trade) {
      Earn(1, BookAccount::Sales, 10000, Open);
      Earn(3, BookAccount::Sales, 4000, Open);
    }
    if (c.LossInClosedJanuary) {
      Earn(1, BookAccount::OtherExpenses, 3000, Closed);
    }
    KeepBefore();
    First->Share.SetValue(c.FirstShare);
    Second->Share.SetValue(c.SecondShare);
    if (c.AddThird) {
      AddPartner(0, 0.2);
    }
    const TShareChange change = ShareChangeOf(*Book, *Before.Partners);
    EXPECT_EQ(change.Changed, c.Expected.Changed);
    EXPECT_EQ(change.AnyMonthClosed, c.Expected.AnyMonthClosed);
    EXPECT_EQ(change.AdvancesWorkedOut, c.Expected.AdvancesWorkedOut);
    EXPECT_EQ(change.AnyAdvance, c.Expected.AnyAdvance);
    EXPECT_EQ(change.AdvanceMonths, c.Expected.AdvanceMonths);
    EXPECT_EQ(change.NeedsQuestion(), c.Expected.NeedsQuestion());
    // The partners hold the new shares again, the months are settled by them.
    EXPECT_EQ(static_cast<double>(First->Share), c.FirstShare);
    if (c.Year == 2018 && c.Trade && !c.AddThird && c.FirstShare == 0.7) {
      EXPECT_EQ(Month(1).GetPartnerInstallment(*First), Zl(704));
      EXPECT_EQ(Month(3).GetPartnerInstallment(*First), Zl(504));
      EXPECT_EQ(Month(3).GetPartnerInstallment(*Second), Zl(200));
    }
  }
}

// No keeps the shares of before: every partner there his own, one deleted
// since back in the company; one added since keeps what was typed of him,
// with no share.
TEST_F(PartnerShareChangeTest, RestoreGivesTheOldSharesBack) {
  KeepBefore();
  First->Share.SetValue(0.8);
  Second->Deleted = true;
  TPartner* third = AddPartner(0, 0.2);
  third->LastName = QStringLiteral("Nowak");
  RestoreShares(*Book->Company->Partners, *Before.Partners);
  EXPECT_EQ(static_cast<double>(First->Share), 0.5);
  EXPECT_EQ(static_cast<double>(Second->Share), 0.5);
  EXPECT_FALSE(Second->Deleted);
  EXPECT_EQ(static_cast<double>(third->Share), 0.0);
  EXPECT_FALSE(third->Deleted);
  EXPECT_EQ(third->LastName.AsString(), QStringLiteral("Nowak"));
  EXPECT_FALSE(ShareChangeOf(*Book, *Before.Partners).Changed);
}

}  // namespace
