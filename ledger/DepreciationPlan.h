#pragma once
// The depreciation plan of a fixed asset: its years, each with its twelve
// months, and ComputeDepreciationYear, which fills one year's months.
//
// TDepreciationYear (type 41) owns its months in a TDepreciationMonthsList
// linked by the months' property 875, made with it unless it is made bare
// (then null); a new months list starts with the twelve months 1-12, amount 0,
// unbooked. A year the years list loads from the store starts with an empty
// months list instead, which its loading fills with the stored months. TDepreciationMonth (type 42) is one month's charge. A fixed asset
// holds its years in a TDepreciationYearsList. Only active items (not marked
// deleted) take part in the lookups and totals. Only ComputeDepreciationYear
// throws (Currency's range errors).
#include "datacore/BasicDataObject.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"
#include "foundation/Currency.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Zkdataspace {

class TFixedAsset;
class TDepreciationYear;

// A yearly rate of depreciation: the rate as a fraction and its
// multiplier (art. 22i ust. 2).
struct TRateSetting {
  double Rate = 0;        // the yearly rate as a fraction
  double Multiplier = 1;  // its multiplier
};

class TDepreciationMonth : public TBasicDataObject {
public:
  explicit TDepreciationMonth(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TUnsignedIntegerProperty MonthNo;              // 872: 1-12
  TCurrencyProperty Amount;                      // 873: charged in the month
  TBooleanProperty Booked;                       // 874: entered in the ledger
  TUnsignedIntegerProperty DepreciationYearId;   // 875: the owning year (link of its months list)
  // 1020: the amount is the one the user typed in the plan, kept since
  // ZK670KRV19. A typed month keeps its amount through every computation of
  // the plan and counts as charged; only the user's answer to a change
  // that reaches it (compute it again) clears the mark. A month of an
  // earlier format reads false: the program that wrote it kept no mark, so
  // no month of it is known to be typed.
  TBooleanProperty Typed;
};

// Whether the plan keeps the month's amount as the user typed it: typed
// and not booked (a booked month holds what the book holds, whoever typed
// it).
bool KeptAsTyped(const TDepreciationMonth& month);

class TDepreciationMonthsList : public TItemsListBase<TDepreciationMonth, 42, 40> {
public:
  // Starts with the twelve months (CreateMonths).
  explicit TDepreciationMonthsList(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0);
  // Starts empty: for a year whose months are about to be loaded.
  struct TEmpty {};
  TDepreciationMonthsList(TBasicDataObject* parent, std::uint16_t linkColumn, TEmpty);

  // Drops the months never stored, marks the others deleted, then appends
  // the months 1-12 marked inserted.
  virtual void CreateMonths();
  // The amounts of the booked months.
  virtual Currency GetBookedTotal() const;
  // The amounts of all months, booked or not.
  virtual Currency GetTotal() const;
  // False as soon as a month has an amount and is not booked; a month after
  // the month of its asset's liquidation does not count (none does while
  // the liquidation has no date). False too while months a former sale left
  // without a charge are charged again (FirstMonthLeftUncharged).
  virtual bool IsFullyBooked() const;
  virtual TDepreciationYear* GetDepreciationYear() const;
  // The first month numbered n, or null.
  virtual TDepreciationMonth* FindMonth(std::uint32_t n) const;
};

class TDepreciationYear : public TBasicDataObject {
public:
  explicit TDepreciationYear(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
  // A year about to be loaded from the store: its months list starts empty.
  static TDepreciationYear* NewToLoad();

  // The asset whose year list holds this year; null outside one.
  virtual TFixedAsset* GetFixedAsset() const;
  // The asset's depreciation before the record (835) plus the charged
  // amounts (GetChargedTotal), booked or not, of every year of the asset up
  // to this one. Only this year's own months when it belongs to no asset.
  virtual Currency GetAccumulatedDepreciation() const;
  // The planned amounts, booked or not, of the months whose charge counts
  // (TFixedAsset::CountsCharge): none after the month of the asset's
  // liquidation; while the liquidation has no date, the booked months only.
  // Every month when the year belongs to no asset.
  virtual Currency GetChargedTotal() const;

  TUnsignedIntegerProperty Year;          // 852: calendar year
  TUnsignedIntegerProperty FixedAssetId;  // 853: the owning asset (link of its years list)
  // What the year's charges were made with, kept since ZK640KRV19. A known
  // rate always has a multiplier above 0 (0 % is a rate: 0 / 1); 0 / 0
  // means not known (a year stored by an earlier format, or made before the
  // asset had a rate).
  TDoubleProperty Rate;             // 854: the yearly rate, as a fraction
  TDoubleProperty RateMultiplier;   // 855: its multiplier
  TCurrencyProperty GrossValue;     // 856: the gross value the charges were last computed from
  // 857: the format ZK640KRV19's mark of a change of rate, the last tax
  // year a changed rate left at this year's rate (the new rate counting from
  // the year after); 0 = none. Read only to seed the asset's kept changes
  // (841) while they are empty (RateChangesOf, AssetRateHistory.h); cleared
  // when they are written, never written otherwise.
  TUnsignedIntegerProperty RateKeptThrough;
  // 858: the values the months before a recalculation were charged from,
  // where the value rose within the year (PlanMonthValues.h); empty: every
  // month at 856.
  TTextProperty MonthValues;

  TDepreciationMonthsList* Months = nullptr;  // owned as sub-object; null when bare

private:
  struct TToLoad {};
  explicit TDepreciationYear(TToLoad);
};

class TDepreciationYearsList : public TItemsListBase<TDepreciationYear, 41, 39> {
public:
  explicit TDepreciationYearsList(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0);

  // Every year fully booked (true for no years).
  virtual bool AreAllYearsBooked() const;
  // The first year numbered y, or null.
  virtual TDepreciationYear* FindYear(std::uint32_t y) const;
  // The year with the highest number (the first of equal ones); never a year
  // numbered 0.
  virtual TDepreciationYear* GetLastYear() const;
  // The highest-numbered year below y (the first of equal ones), or null.
  virtual TDepreciationYear* GetPreviousYear(std::uint32_t y) const;

protected:
  // Loaded years get their months from the store alone (see NewToLoad).
  TBasicDataObject* AddItemToLoad() override;
};

// The first of the year's months that a sale took the charges out of and
// that its plan charges now (the sale unticked, dated later, or waiting for
// its date): the year's months from it through December hold 0 and none is
// booked, it comes at or after the year's first charge, the asset bears a
// sale date (ticked or not) or was sold before (soldBefore: a sale since
// undone or left without its date), the month comes after no sale date (a
// sale waiting for its date has none), and the asset's value not yet
// written off exceeds the unbooked charges its plan holds up to that year (a
// plan that used the value up is no such year; a later year's charges are
// computed again after it). Any year of the plan, the last or an earlier
// one. 0 when there is none, and for a one-off asset.
std::uint32_t FirstMonthLeftUncharged(const TDepreciationYear& year, bool soldBefore = false);

// Fills the months of the year from its asset's values. Without recalculate
// the year is computed as a new one; with it, only the last year of a plan
// whose other years are fully booked is computed again from startMonth (1-12)
// on, when no month from startMonth on is booked. A refused precondition, or
// nothing left to depreciate, leaves the year as it was; so does a year
// before the year of the first charge. An asset sold or liquidated is
// computed as one in use, through the month of its sale (art. 22h ust. 1
// pkt 1); the unbooked months after that month get 0. While the sale has no
// date, no month is known to come after it. No computation writes a month
// the user typed (KeptAsTyped), after the sale either, nor its mark.
//
// The yearly amount, at the year's own rate and multiplier (the asset's
// for a year that has none; see RateOfPlanYear), is the straight-line one
// (gross value x rate x multiplier) or, declining balance, the net value at the start of the year x
// rate x multiplier until that falls below the gross value x rate, and from
// then on the latter. The charges start in the first charge's month (in the
// first year) or in January; a year begun later charges months/12 of the
// yearly amount. Every charge is whole grosze: monthly a twelfth of the
// yearly amount; quarterly (2) equal quarterly instalments, a quarter of the
// yearly amount at the end of each quarter (a quarter the first month cuts
// charges its months' twelfths); yearly (3) the year's amount in December.
// The last charge of the year takes the rest of the year's amount. A
// recalculation from a later month than the year's first charge makes the
// year the law's year of its values, whatever road led to them (for an
// improvement art. 22g ust. 17 with art. 22h ust. 1 pkt 1: the value rises
// from the month after the improvement was put into use, the month the
// user recalculates from): the months before startMonth count
// at the yearly amount they were charged at, the months from it at the
// yearly amount now, the parts added in exact decimals and the year
// rounded once; the months before startMonth keep what they hold, and
// those from it take what they leave of the year, each the charge of the
// yearly amount now, the last the rest (16 500,00 for 80 000,00 at 20 %
// through June and 85 000,00 from July: July-December 16 500,00 - 6 x
// 1 333,33 = 8 500,02, five months of 1 416,67 and December 1 416,67).
// The year is one ordered record's: each kept change of rate counting from
// a later month of it (RateChangesWithinYear) and each kept change of value
// (an improvement's, ValueChangesOf) begins a part of the year from its
// month, the months of a part before a kept change of value computed from
// the value that change left them (ValueHeldAt), each part the law's year
// of its rates and values as below. On the straight line a booked month
// from a kept change of rate on counts at the rate in force in it and the
// value its month was charged from (PlanMonthValues.h), whatever the book
// holds: a month booked before the change reached it keeps its booking,
// and the months after it take up the difference. Beyond those kept
// changes,
// the plan keeps no value for a month: the amount a month was charged at
// is the one whose charge the month holds among the yearly amount now,
// the year as the plan held it when that is the even spread of one amount,
// every other year of the plan held so, and the amount of the value
// without its improvement; the year's last charge is at the amount of the
// one before it. A month the user typed (KeptAsTyped) is known, not
// deduced: before startMonth or from it on, it keeps its amount, counts at
// the rate and value the record gives its month and takes out of the year
// what it holds or, holding less, what that rate charges it (so a month
// typed above the law's charge lowers the months after it and the year
// stays the law's); the months neither booked nor typed share what is
// left, the last of them the rest. Unmarked months no such amount
// explains between two charges of one amount (an earlier format's months
// typed by hand, which it kept no mark of, or months booked at another
// amount) count as a typed month does, at that amount; the one run of
// equal months left unexplained in a year held through December counts
// what the year's total leaves after the others; any other counts what it
// holds. With nothing changed the year comes out the same to the grosz.
//
// When the net value left is no more than what is left to charge, the plan
// ends: the charges stop at the one that uses it up (monthly in the
// month, quarterly at the end of the quarter), which makes the plan add up
// to the value exactly. A frequency other than quarterly or yearly, the unset
// 0 included, charges monthly. One-off (3): the whole value left in the
// month of the first charge of its year, the other unbooked months from
// startMonth (January without recalculate) on emptied; nothing changes when
// that month is booked or typed or comes before startMonth. Throws ECurrencyOverflow
// when an amount of the plan leaves Currency's range.
void ComputeDepreciationYear(TDepreciationYear* year, bool recalculate, std::uint32_t startMonth);

// Recalculates the year from startMonth (1-12) as ComputeDepreciationYear
// does, for any year of the plan, not only its last one, and whatever the
// other years hold: the unbooked charges of the earlier years count as
// charged (they lower the value left and a declining year's start value).
// Refused, as there, when a month from startMonth on is booked. A year the
// earlier years' charges leave nothing to write off charges nothing from
// startMonth on. Each year of a run over the plan (RecalculatePlanFrom).
//
// `rate`, when given, is the rate the year is charged at instead of its
// own (RateOfPlanYear; the asset's, 828 and 830, when it has none): a
// changed rate counts only from the first month of the next tax year
// (art. 22i ust. 5), so a year begun keeps the rate it began with.
//
// `untold`, when given, receives the months before startMonth counted as
// they hold because no amount the plan shows explains their charge (a value
// changed more than once in the year, a month booked or typed by hand in
// an earlier format's plan at an amount nothing explains): the plan keeps no
// value for a month, so the year computed from them may differ from the
// law's by up to half a grosz for each.
void ComputeYearOfPlanFrom(TDepreciationYear& year, std::uint32_t startMonth, const TRateSetting* rate = nullptr,
                           std::vector<std::uint32_t>* untold = nullptr);

// The rate the year is charged at: the one stored with it, or the one its
// own months prove (ProvenYearOf, YearRateProof.h); none when the program
// cannot tell. Every computation of a year's charges stores the
// rate and gross value it used (854-856, KeepRateOfYear); a year computed
// without a rate given is charged at its own, a year whose own the program
// cannot tell (one just added) at the rate the asset's changes give its year
// (RateOfYearToAdd, AssetRateHistory.h).
std::optional<TRateSetting> RateOfPlanYear(const TDepreciationYear& year);

// The month that closes the charging period holding the month (1-12), as
// the plan charges: quarterly (2) the end of its quarter, yearly (3)
// December, any other frequency the month itself.
std::uint32_t ChargePeriodEnd(std::uint32_t frequency, std::uint32_t month);

// The rate a year's months suggest where the program cannot tell it
// (RateOfPlanYear, when it can): for a straight-line year, the share its
// first charge is of the gross value, to a hundredth of a percent. None for
// another method or a year with nothing charged.
std::optional<TRateSetting> RateTheMonthsSuggest(const TDepreciationYear& year);

// Stores with the year the rate its charges are computed at and the gross
// value they are computed from: what ComputeDepreciationYear does, and what
// the user's answer to the rate of a year does.
void KeepRateOfYear(TDepreciationYear& year, TRateSetting setting, Currency gross);

}  // namespace Zkdataspace
