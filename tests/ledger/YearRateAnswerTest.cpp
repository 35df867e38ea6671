// What a year's booked charges rule out: a charge more than its period's
// share of the most a rate charges in the year, or more booked than that
// year, whatever the frequency; December (the year's last charge, the
// rest) and a value raised since are no contradiction.
#include "ledger/YearRateAnswer.h"

#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace YearRateAnswer {

using namespace Zkdataspace;

Currency Grosze(qint64 grosze) { return Currency::FromRaw(grosze * 100); }

// The van: 80 000,00 (86 000,00 with an improvement of 6 000,00), 2016's
// charges booked as given, month by month; the year keeps no rate.
// {frequency, method, improvement, booked charges, rate} against what
// BookedAgainstRate finds, worked by hand:
// - monthly, January-June 1 333,33 (20 %): at 20 % the year is 16 000,00,
//   a month 1 333,33, booked 7 999,98: none more; at 8 % 6 400,00 and
//   533,33: each month more.
// - quarterly, March and June 4 000,00: at 20 % a quarter is 16 000,00 x
//   3 / 12 = 4 000,00; at 10 % 2 000,00.
// - all twelve months, 11 x 1 333,33 and December 1 333,37 = 16 000,00:
//   December takes the rest, and the year is not more than 16 000,00.
// - improved to 86 000,00 since January-June were charged from 80 000,00:
//   at 20 % a month is 86 000,00 x 20 % / 12 = 1 433,33.
// - declining, January-June 2 666,67 (80 000,00 x 20 % x 2 / 12): at
//   x 2 the year is at most 32 000,00, a month 2 666,67; at x 1,5
//   24 000,00 and 2 000,00.
TEST(YearRateAnswerTest, TheBookedChargesRuleOutARateThatChargesLess)
{
  LedgerTest::UseLedgerFactory();
  struct TCase {
    const char* Name;
    std::uint32_t Frequency, Method;
    qint64 Improvement;
    std::vector<std::pair<std::uint32_t, qint64>> Booked;  // month, grosze
    TRateSetting Rate;
    bool Contradicted;
    qint64 Total, Yearly, Charge;
  };
  const auto months = [](std::uint32_t first, std::uint32_t last, qint64 grosze, qint64 december = 0) {
    std::vector<std::pair<std::uint32_t, qint64>> booked;
    for (std::uint32_t m = first; m <= last; ++m) booked.push_back({m, m == 12 && december != 0 ? december : grosze});
    return booked;
  };
  const std::uint32_t straight = DepreciationMethod::StraightLine;
  const std::uint32_t declining = DepreciationMethod::DecliningBalance;
  const TCase cases[] = {
      {"MonthlyAtItsRate", 1, straight, 0, months(1, 6, 133333), {0.2, 1.0}, false, 799998, 1600000, 133333},
      {"MonthlyLower", 1, straight, 0, months(1, 6, 133333), {0.08, 1.0}, true, 799998, 640000, 53333},
      {"QuarterlyAtItsRate", 2, straight, 0, {{3, 400000}, {6, 400000}}, {0.2, 1.0}, false, 800000, 1600000, 400000},
      {"QuarterlyLower", 2, straight, 0, {{3, 400000}, {6, 400000}}, {0.1, 1.0}, true, 800000, 800000, 200000},
      {"DecemberTheRest", 1, straight, 0, months(1, 12, 133333, 133337), {0.2, 1.0}, false, 1600000, 1600000, 133333},
      {"ImprovedSince", 1, straight, 600000, months(1, 6, 133333), {0.2, 1.0}, false, 799998, 1720000, 143333},
      {"DecliningAtItsCoefficient", 1, declining, 0, months(1, 6, 266667), {0.2, 2.0}, false, 1600002, 3200000, 266667},
      {"DecliningLowerCoefficient", 1, declining, 0, months(1, 6, 266667), {0.2, 1.5}, true, 1600002, 2400000, 200000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFixedAssetsRecord record;
    TFixedAsset* van = record.Assets->AddNewItem();
    van->InitialValue = Grosze(8000000);
    van->ImprovementValue = Grosze(c.Improvement);
    van->Method = c.Method;
    van->Frequency = c.Frequency;
    van->Rate.SetValue(0.2);
    van->RateMultiplier.SetValue(1.0);
    van->EntryDate = EncodeDate(2015, 12, 15);
    van->DepreciationStartDate = EncodeDate(2016, 1, 31);
    TDepreciationYear* year = van->Years->AddNewItem();
    year->Year = 2016;
    for (const auto& [month, grosze] : c.Booked) {
      year->Months->FindMonth(month)->Amount = Grosze(grosze);
      year->Months->FindMonth(month)->Booked = true;
    }
    const TBookedAgainstRate found = BookedAgainstRate(*van, *year, c.Rate);
    EXPECT_EQ(found.Contradicted, c.Contradicted);
    EXPECT_EQ(found.Booked, Grosze(c.Total));
    EXPECT_EQ(found.Yearly, Grosze(c.Yearly));
    EXPECT_EQ(found.Charge, Grosze(c.Charge));
  }
}

}  // namespace YearRateAnswer
