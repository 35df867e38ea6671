#pragma once
// The depreciation figures of a fixed asset as the register of fixed assets
// and its printout show them, always adding up to the value they come from.
//
// The depreciation ("Umorzono") is the depreciation before the record plus
// the charges that count, and the value left ("Pozostało") the gross value
// less it: for an asset in use the booked charges count (its net value);
// for one sold or liquidated, every charge of its plan up to and including
// the month of the sale, booked or not (the value the sale leaves
// undepreciated, ValueLeftToCharge). Such a charge the plan does not mark
// booked is in the book by a hand entry or still to be booked; a charge
// marked booked for a month after the month of the sale is in the book but
// in no figure (MonthsBookedAfterLiquidation). The figures name both kinds
// of months, so the register says so rather than differ from the book
// silently. Pure functions; nothing here throws.
#include "foundation/Currency.h"
#include "ledger/AssetSale.h"

#include <cstdint>
#include <vector>

namespace Zkdataspace {

class TFixedAsset;

struct TAssetRegisterFigures {
  Currency YearCharges;  // the charges that count of the year asked for
  Currency Depreciated;  // at the end of that year
  Currency Left;         // the gross value less Depreciated
  // Charges that count though the plan does not mark them booked, of that
  // year and the years before it, in calendar order.
  std::vector<TBookedMonth> Unmarked;
  // Charges marked booked for months after the month of the sale, which no
  // figure counts, of that year and the years before it, in calendar order.
  std::vector<TBookedMonth> BookedAfterSale;

  // An asset in use, asked for one year: the figures count the charges
  // booked so far, the last of them in BookedThroughMonth of
  // BookedThroughYear (both 0 when none is booked). NotYetBooked is what the
  // plan charges up to that year's end and is not booked yet, which the
  // figures leave out; NotYetBookedByYear the same by the year it is
  // charged in, in calendar order (a year with none left out), and
  // NotYetBookedInYear the part of it of the year itself.
  struct TYearCharges {
    std::uint32_t Year = 0;
    Currency Amount;
  };
  std::uint32_t Year = 0;  // the year asked for; 0 for every year
  std::uint32_t BookedThroughYear = 0;
  std::uint32_t BookedThroughMonth = 0;
  Currency NotYetBooked;
  std::vector<TYearCharges> NotYetBookedByYear;
  Currency NotYetBookedInYear;

  // The figures count booked charges only while the plan has more up to the
  // year's end: the register names the month they reach.
  bool CountsBookedSoFar() const { return !NotYetBooked.IsZero(); }
  // The register marks the figures and names the months.
  bool HasNotedMonths() const { return !Unmarked.empty() || !BookedAfterSale.empty() || CountsBookedSoFar(); }
  // Whether a named month is of the year.
  bool NotesYear(std::uint32_t year) const;
};

// The asset's figures at the end of the year; the default year takes every
// year of the plan, as the register's window shows them (YearCharges is
// then 0).
TAssetRegisterFigures AssetRegisterFiguresOf(const TFixedAsset& asset, std::uint32_t year = UINT32_MAX);

}  // namespace Zkdataspace
