// The income-tax settlement of a book's months and of its year: golden
// tables of each month's income, contributions, basis, tax, tax due and
// advance for the owner and for the partners of a partnership.
#include "foundation/DateTime.h"
#include "ledger/Company.h"
#include "ledger/Contributions.h"
#include "ledger/LedgerCodes.h"
#include "ledger/Partner.h"
#include "ledger/StockTaking.h"
#include "tests/ledger/LedgerBookFixture.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace Zkdataspace;
using namespace LedgerTest;

// One month of a taxpayer's settlement, as the months list shows it.
struct TSettlementRow {
  Currency Income;
  Currency Social;
  Currency Health;
  Currency Basis;
  Currency Tax;
  Currency TaxDue;
  Currency Installment;
  bool operator==(const TSettlementRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TSettlementRow& row) {
  for (const Currency value : {row.Income, row.Social, row.Health, row.Basis, row.Tax, row.TaxDue, row.Installment}) {
    out << QString::number(value.ToDouble(), 'f', 2).toStdString() << " ";
  }
  return out;
}

TSettlementRow Row(double income, double social, double health, double basis, double tax, double taxDue,
                   double installment) {
  return {Zl(income), Zl(social), Zl(health), Zl(basis), Zl(tax), Zl(taxDue), Zl(installment)};
}

// Twelve rows: the rows given for the first months, the last one repeated up
// to December.
std::vector<TSettlementRow> Year(std::initializer_list<TSettlementRow> first, const TSettlementRow& rest) {
  std::vector<TSettlementRow> rows(first);
  rows.resize(12, rest);
  return rows;
}

using TRowOf = std::function<TSettlementRow(const TBookMonth&)>;

TSettlementRow OwnerRow(const TBookMonth& month) {
  return {month.GetCachedIncome(), month.GetSocialContributions(), month.GetHealthContribution(),
          month.GetTaxationBasis(), month.GetOwnerTax(),           month.GetOwnerTaxDue(),
          month.GetInstallment()};
}

TRowOf PartnerRow(const TPartner& partner) {
  return [&partner](const TBookMonth& month) -> TSettlementRow {
    return {month.GetPartnerIncome(partner),         month.GetPartnerSocialContributions(partner),
            month.GetPartnerHealthContribution(partner), month.GetPartnerTaxationBasis(partner),
            month.GetPartnerTax(partner),            month.GetPartnerTaxDue(partner),
            month.GetPartnerInstallment(partner)};
  };
}

class MonthlySettlementTest : public LedgerBookTest {
protected:
  MonthlySettlementTest() { Book->Year = 2018; }

  TContributions& Owner() { return *Book->Company->Contributions; }

  static TContributionMonth& ContributionMonth(TContributions& taxpayer, std::int32_t number) {
    return *taxpayer.Months->FindMonth(static_cast<std::uint32_t>(number));
  }

  static void Pay(TContributions& taxpayer, std::int32_t number, double social, double health) {
    ContributionMonth(taxpayer, number).SocialContributions = Zl(social);
    ContributionMonth(taxpayer, number).HealthContribution = Zl(health);
  }

  TBookItem& Earn(std::int32_t number, double amount, std::uint32_t status = MonthStatus::Open) {
    Month(number).Status = status;
    return AddEntry(Month(number), BookAccount::Sales, Zl(amount));
  }

  TPartner& AddPartner(std::uint32_t id, double share) {
    TPartner& partner = *Book->Company->Partners->AddNewItem();
    partner.Id = id;
    partner.Share.SetValue(share);
    partner.Inserted = true;
    return partner;
  }

  // The owner's quarter: income to date 10,000.00, social contributions to
  // date 2,000.00 and health contributions to date 800.00 by March.
  void EnterOwnersQuarter() {
    Earn(1, 3000.00);
    Earn(2, 4000.00);
    Earn(3, 3000.00);
    Pay(Owner(), 1, 1000.00, 200.00);
    Pay(Owner(), 2, 500.00, 184.00);
    Pay(Owner(), 3, 500.00, 416.00);
  }

  void Settle(bool closedMonthsOnly = false, bool includeStockTakings = true) {
    Book->Months->SetClosedMonthsOnly(closedMonthsOnly);
    Book->Months->SyncAllPartnerValues(includeStockTakings);
  }

  void ExpectTable(const TRowOf& rowOf, const std::vector<TSettlementRow>& expected) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE("month " + std::to_string(i + 1));
      EXPECT_EQ(rowOf(Month(static_cast<std::int32_t>(i + 1))), expected[i]);
    }
  }
};

TEST_F(MonthlySettlementTest, OwnerOnTheScale) {
  EnterOwnersQuarter();
  Settle();
  // March: basis 8,000; 18 % is 1,440.00 less the reducing amount 556.02;
  // less health 800.00 is 83.98, 84 in whole złoty; February settled 50.
  ExpectTable(OwnerRow, Year({Row(3000, 1000, 200, 2000, 0, 0, 0),
                              Row(4000, 500, 184, 5500, 433.98, 50, 50),
                              Row(3000, 500, 416, 8000, 883.98, 84, 34)},
                             Row(0, 0, 0, 8000, 883.98, 84, 0)));
  EXPECT_EQ(Month(3).GetIncomeToDate(), Zl(10000.00));
  EXPECT_EQ(Month(3).GetSocialContributionsToDate(), Zl(2000.00));
  EXPECT_EQ(Month(3).GetHealthContributionToDate(), Zl(800.00));
  EXPECT_EQ(Month(2).GetHealthContributionToDate(), Zl(384.00));

  const TBookMonthsList& months = *Book->Months;
  EXPECT_EQ(months.GetAnnualSocialContributions(), Zl(2000.00));
  EXPECT_EQ(months.GetAnnualHealthContribution(), Zl(800.00));
  // The year's return takes the reducing amount of 2018's return: 1,440.00
  // up to a basis of 8,000, which leaves no tax.
  EXPECT_EQ(months.GetAnnualTaxationBasis(), Zl(8000.00));
  EXPECT_EQ(months.GetAnnualTax(), Currency());
  EXPECT_EQ(months.GetAnnualTaxDue(), Currency());
}

TEST_F(MonthlySettlementTest, FlatRateAndRoundingToWholeZloty) {
  Owner().TaxationForm = IncomeTaxForm::FlatRate;
  Earn(1, 1234.56);
  Pay(Owner(), 1, 0, 12.34);
  Earn(2, 1000.40);
  Settle();
  // 1,234.56 is 1,235 in whole złoty; 19 % is 234.65, less 12.34 is 222.31.
  // 2,234.96 is 2,235: 424.65 less 12.34 is 412.31.
  ExpectTable(OwnerRow, {Row(1234.56, 0, 12.34, 1235, 234.65, 222, 222),
                         Row(1000.40, 0, 0, 2235, 424.65, 412, 190)});
  EXPECT_EQ(Book->Months->GetAnnualTaxationBasis(), Zl(2235.00));
  EXPECT_EQ(Book->Months->GetAnnualTax(), Zl(424.65));
  EXPECT_EQ(Book->Months->GetAnnualTaxDue(), Zl(412.00));
}

// February's loss lowers the tax due to date below what January paid: the
// month's advance is nothing, never a refund, and March owes nothing either.
TEST_F(MonthlySettlementTest, AdvanceIsNeverNegative) {
  Owner().TaxationForm = IncomeTaxForm::FlatRate;
  Earn(1, 10000.00);
  Month(2).Status = MonthStatus::Open;
  AddEntry(Month(2), BookAccount::OtherExpenses, Zl(6000.00));
  Settle();
  ExpectTable(OwnerRow, Year({Row(10000, 0, 0, 10000, 1900, 1900, 1900),
                              Row(-6000, 0, 0, 4000, 760, 760, 0)},
                             Row(0, 0, 0, 4000, 760, 760, 0)));
}

// Without contribution rules the owner is settled as a new taxpayer: on the
// scale with the tax-reducing amount, not at the flat rate nor without it.
TEST_F(MonthlySettlementTest, CompanyWithoutContributionRules) {
  delete Book->Company->Contributions;
  Book->Company->Contributions = nullptr;
  Earn(1, 10000.00);
  Settle();
  // 18 % of 10,000 is 1,800.00, less 556.02.
  ExpectTable(OwnerRow, Year({Row(10000, 0, 0, 10000, 1243.98, 1244, 1244)}, Row(0, 0, 0, 10000, 1243.98, 1244, 0)));
  // The year's return: the reducing amount 1,440.00 - 883.98 x 2,000 / 5,000
  // = 1,440.00 - 353.59 = 1,086.41; 1,800.00 - 1,086.41 = 713.59.
  EXPECT_EQ(Book->Months->GetAnnualTax(), Zl(713.59));
  EXPECT_EQ(Book->Months->GetAnnualTaxDue(), Zl(714.00));
}

// The advances of 2019 by the act in force for each month: 18 % less
// 556.02 up to September; from October 17 % less 525.12, and above 85,528
// 14,539.76 (17 % of 85,528) plus 32 % of the excess, not reduced. The
// year's return keeps 17.75 % and its own reducing amount. By hand, the tax
// on the income to date, the tax due in whole złoty and the month's advance
// (the tax due less the advances before it):
//   Below (5,000.00 a month): September 45,000: 8,100.00 - 556.02 = 7,543.98,
//     7,544 less August's 12,960.00 - 556.02 -> 6,644: 900; October 50,000:
//     8,500.00 - 525.12 = 7,974.88, 7,975 - 7,544 = 431; December 60,000:
//     10,200.00 - 525.12 = 9,674.88, 9,675 - 8,825 = 850. Return: 60,000 x
//     17.75 % = 10,650.00 - 548.30 = 10,101.70.
//   Crossing (9,000.00 a month to September, then 10,000.00): September
//     81,000: 14,580.00 - 556.02 = 14,023.98, 14,024 - 12,404 = 1,620;
//     October 91,000: 14,539.76 + 32 % x 5,472 (1,751.04) = 16,290.80,
//     16,291 - 14,024 = 2,267; December 111,000: 14,539.76 + 8,151.04 =
//     22,690.80, 22,691 - 19,491 = 3,200. Return: 15,181.22 + 8,151.04 =
//     23,332.26 less 548.30 - 548.30 x 25,472 / 41,472 (336.76) = 211.54:
//     23,120.72.
//   Above (87,031.00 in January, 8,560.00 in October, 10,000.00 in
//     December): September 87,031: 15,395.04 + 32 % x 1,503 (480.96) =
//     15,876.00, nothing more than January paid; October 95,591: 14,539.76 +
//     32 % x 10,063 (3,220.16) = 17,759.92, 17,760 - 15,876 = 1,884;
//     December 105,591: 14,539.76 + 6,420.16 = 20,959.92, 20,960 - 17,760 =
//     3,200. Return: 15,181.22 + 6,420.16 = 21,601.38 less 548.30 - 548.30 x
//     20,063 / 41,472 (265.25) = 283.05: 21,318.33.
//   October alone (10,000.00): 1,700.00 - 525.12 = 1,174.88, 1,175; the
//     return: 1,775.00 less 1,420.00 - 871.70 x 2,000 / 5,000 = 1,071.32:
//     703.68.
struct TAdvanceCase {
  const char* Name;
  std::vector<std::pair<std::int32_t, double>> Income;
  // September, October and December: the tax on the income to date, the
  // tax due and the month's advance.
  double Tax[3], TaxDue[3], Advance[3];
  double YearTax;
};

const TAdvanceCase AdvanceCases[] = {
    {"Below",
     {{1, 5000}, {2, 5000}, {3, 5000}, {4, 5000}, {5, 5000}, {6, 5000},
      {7, 5000}, {8, 5000}, {9, 5000}, {10, 5000}, {11, 5000}, {12, 5000}},
     {7543.98, 7974.88, 9674.88}, {7544, 7975, 9675}, {900, 431, 850}, 10101.70},
    {"CrossingInOctober",
     {{1, 9000}, {2, 9000}, {3, 9000}, {4, 9000}, {5, 9000}, {6, 9000},
      {7, 9000}, {8, 9000}, {9, 9000}, {10, 10000}, {11, 10000}, {12, 10000}},
     {14023.98, 16290.80, 22690.80}, {14024, 16291, 22691}, {1620, 2267, 3200}, 23120.72},
    {"AboveAllTheTime", {{1, 87031}, {10, 8560}, {12, 10000}},
     {15876.00, 17759.92, 20959.92}, {15876, 17760, 20960}, {0, 1884, 3200}, 21318.33},
    {"OctoberAlone", {{10, 10000}}, {0, 1174.88, 1174.88}, {0, 1175, 1175}, {0, 1175, 0}, 703.68},
};

class AdvancesOf2019Test : public MonthlySettlementTest, public testing::WithParamInterface<TAdvanceCase> {};

TEST_P(AdvancesOf2019Test, EachMonthByTheActInForce) {
  const TAdvanceCase& row = GetParam();
  Book->Year = 2019;
  for (std::int32_t number = 1; number <= 12; ++number) {
    Month(number).Status = MonthStatus::Open;
  }
  for (const auto& [number, amount] : row.Income) {
    Earn(number, amount);
  }
  Settle();
  const std::int32_t months[] = {9, 10, 12};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("month " + std::to_string(months[i]));
    const TBookMonth& month = Month(months[i]);
    EXPECT_EQ(month.GetOwnerTax(), Zl(row.Tax[i]));
    EXPECT_EQ(month.GetOwnerTaxDue(), Zl(row.TaxDue[i]));
    EXPECT_EQ(month.GetInstallment(), Zl(row.Advance[i]));
  }
  EXPECT_EQ(Book->Months->GetAnnualTax(), Zl(row.YearTax));
}

INSTANTIATE_TEST_SUITE_P(Ledger, AdvancesOf2019Test, testing::ValuesIn(AdvanceCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MonthlySettlementTest, LossLargerThanTheIncomeLeavesNothingToPay) {
  EnterOwnersQuarter();
  Owner().DeductLoss = true;
  Owner().LossAmount = Zl(12000.00);
  Settle();
  ExpectTable(OwnerRow, Year({Row(3000, 1000, 200, 0, 0, 0, 0),
                              Row(4000, 500, 184, 0, 0, 0, 0),
                              Row(3000, 500, 416, 0, 0, 0, 0)},
                             Row(0, 0, 0, 0, 0, 0, 0)));
  EXPECT_EQ(Book->Months->GetAnnualTaxationBasis(), Currency());
  EXPECT_EQ(Book->Months->GetAnnualTaxDue(), Currency());

  // The loss counts only while the rules deduct it.
  Owner().DeductLoss = false;
  EXPECT_EQ(Month(3).GetTaxationBasis(), Zl(8000.00));
}

TEST_F(MonthlySettlementTest, PartnershipSettlesEachPartnerAndZeroesTheOwner) {
  EnterOwnersQuarter();  // the owner's contributions must not count
  Book->Months->ResetMonths();
  Book->Company->Partnership = true;
  TPartner& first = AddPartner(31, 0.5);
  TPartner& second = AddPartner(32, 0.5);
  AddPartner(33, 0.5).Deleted = true;
  second.Contributions->TaxationForm = IncomeTaxForm::FlatRate;
  Pay(*first.Contributions, 1, 1000.00, 300.00);
  // Shared revenues of 10,000.00 and 1,000.00 of the first partner's own.
  Earn(1, 10000.00);
  TBookItem& own = Earn(1, 1000.00);
  own.SelectedPartnerOnly = true;
  own.PartnerId = 31;
  Earn(2, 2000.00);
  Settle();

  ASSERT_EQ(Month(1).GetPartnerValues().size(), 2U);
  ExpectTable(OwnerRow, Year({}, Row(0, 0, 0, 0, 0, 0, 0)));
  // The scale: 5,000 × 18 % = 900.00 − 556.02 = 343.98, less health 300.00.
  ExpectTable(PartnerRow(first), Year({Row(6000, 1000, 300, 5000, 343.98, 44, 44),
                                       Row(1000, 0, 0, 6000, 523.98, 224, 180)},
                                      Row(0, 0, 0, 6000, 523.98, 224, 0)));
  ExpectTable(PartnerRow(second), Year({Row(5000, 0, 0, 5000, 950, 950, 950),
                                        Row(1000, 0, 0, 6000, 1140, 1140, 190)},
                                       Row(0, 0, 0, 6000, 1140, 1140, 0)));

  const TBookMonthsList& months = *Book->Months;
  EXPECT_EQ(months.GetAnnualSocialContributions(), Currency());
  EXPECT_EQ(months.GetAnnualHealthContribution(), Currency());
  EXPECT_EQ(months.GetAnnualTaxationBasis(), Currency());
  EXPECT_EQ(months.GetAnnualTax(), Currency());
  EXPECT_EQ(months.GetAnnualTaxDue(), Currency());
  EXPECT_EQ(months.GetAnnualPartnerIncome(first), Zl(7000.00));
  EXPECT_EQ(months.GetAnnualPartnerSocialContributions(first), Zl(1000.00));
  EXPECT_EQ(months.GetAnnualPartnerHealthContribution(first), Zl(300.00));
  EXPECT_EQ(months.GetAnnualPartnerTaxationBasis(first), Zl(6000.00));
  // The year's return: 1,080.00 less 2018's 1,440.00 for a basis up to 8,000.
  EXPECT_EQ(months.GetAnnualPartnerTax(first), Currency());
  EXPECT_EQ(months.GetAnnualPartnerTaxDue(first), Currency());
  EXPECT_EQ(months.GetAnnualPartnerTaxationBasis(second), Zl(6000.00));
  EXPECT_EQ(months.GetAnnualPartnerTax(second), Zl(1140.00));
  EXPECT_EQ(months.GetAnnualPartnerTaxDue(second), Zl(1140.00));

  // A partner the months hold no values of has no basis.
  TPartner stranger;
  stranger.Share.SetValue(0.5);
  EXPECT_EQ(Month(1).GetPartnerTaxationBasis(stranger), Currency());

  // Without partners the owner settles and the partners get nothing.
  Book->Company->Partnership = false;
  Settle();
  EXPECT_TRUE(Month(1).GetPartnerValues().empty());
  EXPECT_EQ(Month(1).GetCachedIncome(), Zl(11000.00));
  for (std::int32_t number = 1; number <= 12; ++number) {
    SCOPED_TRACE(number);
    EXPECT_EQ(Month(number).GetPartnerTaxationBasis(first), Currency());
    EXPECT_EQ(Month(number).GetPartnerInstallment(first), Currency());
  }
}

TEST_F(MonthlySettlementTest, MonthsBeforeAContinuedBookTakeTheEnteredAdvance) {
  StartBookAt(4, true);
  Book->CarriedSales = Zl(9000.00);
  for (std::int32_t number = 1; number <= 4; ++number) {
    Pay(Owner(), number, 300.00, 100.00);
  }
  ContributionMonth(Owner(), 3).ManualAdvance = Zl(120.00);
  Earn(4, 3000.00);
  Settle();
  // March, the opening month, carries January to March in: 9,000 of income
  // and three months of contributions; its advance was paid as entered, and
  // so was its due (1,458 − 556.02 − 300 worked out on the carried-in
  // totals, 602, is no due the book could have paid): April takes the rest,
  // 988 − 120 = 868.
  ExpectTable(OwnerRow, Year({Row(0, 0, 0, 0, 0, 0, 0),
                              Row(0, 0, 0, 0, 0, 0, 0),
                              Row(9000, 900, 300, 8100, 901.98, 120, 120),
                              Row(3000, 300, 100, 10800, 1387.98, 988, 868)},
                             Row(0, 0, 0, 10800, 1387.98, 988, 0)));

  // A month before the start without a contribution month is computed: 9,000
  // less the contributions of January and February, 8,400, gives 1,512.00 −
  // 556.02 − 200.00 = 755.98.
  TContributionMonth& march = ContributionMonth(Owner(), 3);
  march.Deleted = true;
  EXPECT_EQ(Month(3).GetInstallment(), Zl(756.00));

  // A book that continues no record has no opening month and no advances
  // before its first month.
  march.Deleted = false;
  Book->ContinuesRecord = false;
  Settle();
  ExpectTable(OwnerRow, Year({Row(0, 0, 0, 0, 0, 0, 0),
                              Row(0, 0, 0, 0, 0, 0, 0),
                              Row(0, 0, 0, 0, 0, 0, 0),
                              Row(3000, 300, 100, 2700, 0, 0, 0)},
                             Row(0, 0, 0, 2700, 0, 0, 0)));
}

// A 2019 book kept from March: columns 7 and 10 carried in at 8,000.00 and
// 2,000.00 give February, the opening month, 6,000.00; March sells for
// 10,000.00. By hand: February's basis 6,000, 1,080.00 - 556.02 = 523.98,
// which the book could not have paid, so February is due what was entered
// as paid; March's basis 16,000, 2,880.00 - 556.02 = 2,323.98, due 2,324,
// less what February paid.
TEST_F(MonthlySettlementTest, AMonthBeforeAContinuedBookIsDueWhatItsRecordPaid) {
  Book->Year = 2019;
  StartBookAt(3, true);
  Book->CarriedSales = Zl(8000.00);
  Book->CarriedGoodsPurchase = Zl(2000.00);
  Earn(3, 10000.00);
  for (const double paid : {0.0, 300.0}) {
    SCOPED_TRACE(paid);
    ContributionMonth(Owner(), 2).ManualAdvance = Zl(paid);
    Settle();
    ExpectTable(OwnerRow, {Row(0, 0, 0, 0, 0, 0, 0),
                           Row(6000, 0, 0, 6000, 523.98, paid, paid),
                           Row(10000, 0, 0, 16000, 2323.98, 2324, 2324 - paid)});
  }
}

TEST_F(MonthlySettlementTest, PartnerBeforeAContinuedBookTakesTheEnteredAdvance) {
  StartBookAt(3, true);
  Book->Company->Partnership = true;
  TPartner& partner = AddPartner(41, 1.0);
  Book->CarriedSales = Zl(5000.00);
  Pay(*partner.Contributions, 2, 1000.00, 100.00);
  ContributionMonth(*partner.Contributions, 2).ManualAdvance = Zl(200.00);
  Earn(3, 1000.00, MonthStatus::Closed);
  Settle(true);
  // February is the opening month; while only closed months count, the
  // months before the start count all the same. Its due is the advance
  // entered as paid, 200, not the 64 worked out on the carried-in totals.
  ExpectTable(PartnerRow(partner), Year({Row(0, 0, 0, 0, 0, 0, 0),
                                         Row(5000, 1000, 100, 4000, 163.98, 200, 200),
                                         Row(1000, 0, 0, 5000, 343.98, 244, 44)},
                                        Row(0, 0, 0, 5000, 343.98, 244, 0)));

  // The advances entered for the owner or, outside a partnership, for a
  // partner belong to no taxpayer that settles.
  ContributionMonth(Owner(), 2).ManualAdvance = Zl(300.00);
  EXPECT_EQ(Month(2).GetInstallment(), Currency());
  Book->Company->Partnership = false;
  Settle(true);
  EXPECT_EQ(Month(2).GetPartnerInstallment(partner), Currency());
  EXPECT_EQ(Month(2).GetInstallment(), Zl(300.00));
}

TEST_F(MonthlySettlementTest, ClosedMonthsOnly) {
  Earn(1, 5000.00, MonthStatus::Closed);
  Earn(2, 5000.00, MonthStatus::Open);
  Earn(3, 5000.00, MonthStatus::Closed);
  Pay(Owner(), 2, 1000.00, 100.00);

  Settle(false);
  ExpectTable(OwnerRow, Year({Row(5000, 0, 0, 5000, 343.98, 344, 344),
                              Row(5000, 1000, 100, 9000, 1063.98, 964, 620),
                              Row(5000, 0, 0, 14000, 1963.98, 1864, 900)},
                             Row(0, 0, 0, 14000, 1963.98, 1864, 0)));

  // The open month contributes no income and no contributions, and its own
  // advance is 0; the empty months after March are silenced as well.
  Settle(true);
  ExpectTable(OwnerRow, Year({Row(5000, 0, 0, 5000, 343.98, 344, 344),
                              Row(0, 0, 0, 5000, 343.98, 344, 0),
                              Row(5000, 0, 0, 10000, 1243.98, 1244, 900)},
                             Row(0, 0, 0, 10000, 1243.98, 1244, 0)));
}

TEST_F(MonthlySettlementTest, PartnerClosedMonthsOnly) {
  Book->Company->Partnership = true;
  TPartner& partner = AddPartner(51, 1.0);
  Earn(1, 5000.00, MonthStatus::Closed);
  Earn(2, 5000.00, MonthStatus::Open);
  Pay(*partner.Contributions, 2, 1000.00, 100.00);
  Settle(true);
  ExpectTable(PartnerRow(partner), Year({Row(5000, 0, 0, 5000, 343.98, 344, 344),
                                         Row(0, 0, 0, 5000, 343.98, 344, 0)},
                                        Row(0, 0, 0, 5000, 343.98, 344, 0)));
}

TEST_F(MonthlySettlementTest, StockTakingsAdjustTheBasis) {
  const auto stockTaking = [this](std::int32_t number, std::uint32_t type, TDateTime date, double value) {
    TBookItem& entry = AddEntry(Month(number), BookAccount::GoodsAcquisition, Zl(value));
    entry.StockTaking = true;
    entry.StockTakingType = type;
    entry.EventDate = date;
  };
  stockTaking(1, StockTakingType::Beginning, EncodeDate(2018, 1, 1), 10000.00);
  stockTaking(6, StockTakingType::MidYear, EncodeDate(2018, 6, 30), 4000.00);
  stockTaking(9, StockTakingType::MidYear, EncodeDate(2018, 9, 30), 1500.00);
  stockTaking(9, StockTakingType::MidYear, EncodeDate(2018, 9, 30), 500.00);
  stockTaking(10, StockTakingType::MidYear, EncodeDate(2017, 10, 31), 9999.00);  // another year
  stockTaking(12, StockTakingType::End, EncodeDate(2018, 12, 31), 12000.00);
  Earn(1, 20000.00);
  Owner().TaxationForm = IncomeTaxForm::FlatRate;

  // A month counts a stock-taking made in it, none made before: June 10,000
  // - 4,000, September 10,000 - 2,000; December settles the year: the
  // closing stock-taking of 12,000.
  const Currency adjustments[] = {Currency(),     Currency(),     Currency(),  Currency(),
                                  Currency(),     Zl(6000.00),    Currency(),  Currency(),
                                  Zl(8000.00),    Currency(),     Currency(),  Zl(-2000.00)};
  Settle(false, true);
  for (std::int32_t number = 1; number <= 12; ++number) {
    SCOPED_TRACE(number);
    EXPECT_EQ(Month(number).GetStockTakingAdjustment(), adjustments[number - 1]);
    EXPECT_EQ(Month(number).GetCachedStockTakingAdjustment(), adjustments[number - 1]);
    EXPECT_EQ(Month(number).GetTaxationBasis(), Zl(20000.00) - adjustments[number - 1]);
  }
  // The closing stock-taking settles the year; without it, the latest one
  // during the year.
  EXPECT_EQ(Book->Months->GetAnnualStockTakingDifference(), Zl(-2000.00));
  TPartner half;
  half.Share.SetValue(0.5);
  EXPECT_EQ(Book->Months->GetAnnualPartnerStockTakingDifference(half), Zl(-1000.00));
  EXPECT_EQ(Month(9).GetPartnerStockTakingAdjustment(half), Zl(4000.00));
  // The year's basis counts the year's difference, as December does.
  EXPECT_EQ(Book->Months->GetAnnualTaxationBasis(), Zl(22000.00));
  EXPECT_EQ(Book->Months->GetAnnualTaxationBasis(), Month(12).GetTaxationBasis());

  // Left out when the computation asks so, and in a month that is not kept.
  Settle(false, false);
  EXPECT_EQ(Month(9).GetTaxationBasis(), Zl(20000.00));
  Month(9).Status = MonthStatus::NotApplicable;
  EXPECT_EQ(Month(9).GetStockTakingAdjustment(), Currency());
  EXPECT_EQ(Month(9).GetPartnerStockTakingAdjustment(half), Currency());

  Month(12).Items->DeleteAllItems();
  EXPECT_EQ(Book->Months->GetAnnualStockTakingDifference(), Zl(8000.00));
  // Without the opening stock-taking (a first year) the opening stock is 0,
  // and the latest stock-taking still counts: 0 - 2,000.
  Month(1).Items->DeleteAllItems();
  EXPECT_EQ(Book->Months->GetAnnualStockTakingDifference(), Zl(-2000.00));
  EXPECT_EQ(Month(6).GetStockTakingAdjustment(), Zl(-4000.00));
  EXPECT_EQ(Month(10).GetStockTakingAdjustment(), Currency());
  EXPECT_EQ(Month(5).GetStockTakingAdjustment(), Currency());
}

// Each partner's year counts the partner's share of the stock-taking
// difference: opening stock 10 000, closing 12 000 (difference -2 000), a
// shared income of 20 000 and partners of 60 % and 40 % with contributions
// of their own. 60 %: 12 000 + 1 200 - 1 000 = 12 200; 40 %: 8 000 + 800 -
// 500 = 8 300.
TEST_F(MonthlySettlementTest, EachPartnersYearCountsItsShareOfTheStockTaking) {
  Book->Company->Partnership = true;
  TPartner& larger = AddPartner(41, 0.6);
  TPartner& smaller = AddPartner(42, 0.4);
  Pay(*larger.Contributions, 3, 1000.00, 0);
  Pay(*smaller.Contributions, 3, 500.00, 0);
  for (const auto& [number, type, date, value] :
       {std::tuple{1, StockTakingType::Beginning, EncodeDate(2018, 1, 1), 10000.00},
        std::tuple{12, StockTakingType::End, EncodeDate(2018, 12, 31), 12000.00}}) {
    TBookItem& entry = AddEntry(Month(number), BookAccount::GoodsAcquisition, Zl(value));
    entry.StockTaking = true;
    entry.StockTakingType = type;
    entry.EventDate = date;
  }
  Earn(1, 20000.00);
  Settle();

  const TBookMonthsList& months = *Book->Months;
  struct TCase {
    const TPartner* Partner;
    double Income, Difference, Basis;
  };
  for (const TCase& c : {TCase{&larger, 12000, -1200, 12200}, TCase{&smaller, 8000, -800, 8300}}) {
    SCOPED_TRACE(static_cast<std::uint32_t>(c.Partner->Id));
    EXPECT_EQ(months.GetAnnualPartnerIncome(*c.Partner), Zl(c.Income));
    EXPECT_EQ(months.GetAnnualPartnerStockTakingDifference(*c.Partner), Zl(c.Difference));
    EXPECT_EQ(months.GetAnnualPartnerTaxationBasis(*c.Partner), Zl(c.Basis));
    // December's basis is the year's.
    EXPECT_EQ(Month(12).GetPartnerTaxationBasis(*c.Partner), Zl(c.Basis));
  }
}

TEST_F(MonthlySettlementTest, BasesReadTheValuesCachedBySync) {
  Earn(1, 3000.00);
  Settle();
  Earn(1, 1000.00);
  EXPECT_EQ(Month(1).GetTaxationBasis(), Zl(3000.00));
  Settle();
  EXPECT_EQ(Month(1).GetTaxationBasis(), Zl(4000.00));
}

}  // namespace
