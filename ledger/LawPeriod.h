#pragma once
// A stretch of months whose law the program knows for one kind of figure or
// form: the income tax of the monthly settlement and of the year, the
// payroll's contributions and advances, the VAT-7 and VAT-7K forms, the
// JPK_VAT(3) file. Each kind names its own stretch beside the code that
// applies that law (IncomeTaxLawPeriod in TaxScale.h, PayrollRulesPeriod in
// PayrollRates.h, the declarations' own for their forms). A window asks
// before it computes or makes anything for a period and, for a period
// outside, tells the user which months it knows instead of computing with
// another period's law.
//
// The ledger itself, its registers, lists and the JPK_PKPIR file need no
// law of a period. Pure data; nothing here throws.
#include "foundation/DateTime.h"

#include <cstdint>

namespace Zkdataspace {

struct TLawPeriod {
  std::uint32_t FromYear = 0;
  std::uint32_t FromMonth = 0;
  std::uint32_t ToYear = 0;
  std::uint32_t ToMonth = 0;

  // Months counted as year * 12 + month - 1, so that they compare as plain
  // numbers; the tables of rules by period order their rows by it too.
  static constexpr std::int64_t MonthIndex(std::int64_t year, std::int64_t month) { return year * 12 + month - 1; }

  // Whether the month (1-12) of the year lies in the stretch.
  bool Holds(std::int64_t year, std::int64_t month) const;
  // Whether every month from the one of the first date to the one of the
  // last date lies in it (false for a date that is no date).
  bool HoldsDates(TDateTime first, TDateTime last) const;
  // Whether every month of the year lies in it.
  bool HoldsYear(std::int64_t year) const;
  // The year itself when any of its months lies in the stretch, else the
  // nearest year that has some: a year to propose rather than one whose law
  // the program does not have.
  std::uint32_t NearestYear(std::uint32_t year) const;
};

}  // namespace Zkdataspace
