#include "ledger/PayrollRates.h"

#include <cstdint>

namespace Zkdataspace {

namespace {

constexpr Currency Grosze(std::int64_t grosze) { return Currency::FromRaw(grosze * 100); }

struct TRatesPeriod {
  std::uint32_t FromYear;
  std::uint32_t FromMonth;
  TPayrollRates Rates;
};

// Ascending by the first month of each period. October 2019 changed the flat
// costs and the tax-reducing amount; the contribution rates stayed.
const TRatesPeriod RatesPeriods[] = {
    {0, 1, {0.0976, 0.0976, 0.015, 0.065, 0.0245, 0.0245, 0.001, 0.0775, 0.0125,
            Grosze(11125), Grosze(13906), Grosze(4633)}},
    {2019, 10, {0.0976, 0.0976, 0.015, 0.065, 0.0245, 0.0245, 0.001, 0.0775, 0.0125,
                Grosze(25000), Grosze(30000), Grosze(4376)}},
};

}  // namespace

void FillPayrollRates(std::uint32_t year, std::uint32_t month, TPayrollRates& rates) {
  const TRatesPeriod* found = &RatesPeriods[0];
  for (const TRatesPeriod& period : RatesPeriods) {
    if (year > period.FromYear || (year == period.FromYear && month >= period.FromMonth)) {
      found = &period;
    }
  }
  rates = found->Rates;
}

}  // namespace Zkdataspace
