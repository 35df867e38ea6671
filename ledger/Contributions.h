#pragma once
// The taxpayer's own social-insurance and health contributions by month, and
// the income-tax options that go with them.
//
// TContributions (type 38) is owned by a company (link 350) or a partner
// (link 420); it owns its months in a TContributionMonthsList linked by the
// months' property 767, made with it unless it is made bare (then null).
// TContributionMonth (type 37) is one month. Nothing here throws.
#include "datacore/BasicDataObject.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"

#include <cstdint>

namespace Zkdataspace {

class TContributionMonth : public TBasicDataObject {
public:
  explicit TContributionMonth(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TUnsignedIntegerProperty MonthNo;        // 762: 1-12
  TCurrencyProperty SocialContributions;   // 763: paid and not booked as costs
  TCurrencyProperty HealthContribution;    // 764: the part deductible from the tax
  TCurrencyProperty ManualAdvance;         // 765: whole złoty; 0 = computed
  TCurrencyProperty Property766;           // stored, never read
  TUnsignedIntegerProperty ContributionsId;  // 767: the owner (link of its months list)
};

class TContributionMonthsList : public TItemsListBase<TContributionMonth, 37, 37> {
public:
  // Starts with the twelve months (CreateMonths), so a new taxpayer has
  // twelve zero months.
  explicit TContributionMonthsList(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0);

  // The first active month numbered n, or null (a month the settlement does
  // not find contributes nothing).
  virtual TContributionMonth* FindMonth(std::uint32_t n) const;
  // Drops the months never stored, marks the others deleted, then appends
  // the months 1-12 marked inserted.
  virtual void CreateMonths();

  // The first active month, in month order, that holds a negative social or
  // health contribution or a negative advance fixed by hand; null when none.
  // Paid amounts are never below zero, and a negative one would lower the
  // contributions deducted in the year.
  TContributionMonth* FirstNegativeMonth() const;
};

// How the income tax is computed (property 782).
namespace IncomeTaxForm {
constexpr std::uint32_t ProgressiveScale = 1;
constexpr std::uint32_t FlatRate = 2;
}  // namespace IncomeTaxForm

class TContributions : public TBasicDataObject {
public:
  explicit TContributions(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TUnsignedIntegerProperty TaxationForm;   // 782: IncomeTaxForm
  TBooleanProperty ApplyTaxFreeAmount;     // 783: with the progressive scale
  TBooleanProperty DeductLoss;             // 784: loss of earlier years
  TCurrencyProperty LossAmount;            // 785

  TContributionMonthsList* Months = nullptr;  // owned as sub-object; null when bare
};

}  // namespace Zkdataspace
