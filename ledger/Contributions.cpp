/*
 * Keeps a taxpayer's monthly contributions together with the income-tax options. Making a non-bare
 * TContributions makes its months list, whose constructor fills in the twelve months at once, so
 * they exist before any caller sees the object. Months are then found by their number, not by
 * their place in the list.
 */
#include "ledger/Contributions.h"

#include "ledger/ItemLists.h"
#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

TContributionMonth::TContributionMonth(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::ContributionMonth, parent, linkColumn, false, bare),
      MonthNo(this, 0, 762),
      SocialContributions(this, Currency(), 763),
      HealthContribution(this, Currency(), 764),
      ManualAdvance(this, Currency(), 765),
      Property766(this, Currency(), 766),
      ContributionsId(this, 0, 767) {}

TContributionMonthsList::TContributionMonthsList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TContributionMonth, 37, 37>(parent, linkColumn, 0) {
  // The qualified name fixes the call to this class's version; virtual dispatch from a constructor
  // would not reach an override in a derived class.
  TContributionMonthsList::CreateMonths();
}

TContributionMonth* TContributionMonthsList::FindMonth(std::uint32_t n) const {
  return FindActiveByNumber(*this, &TContributionMonth::MonthNo, n);
}

void TContributionMonthsList::CreateMonths() { CreateTwelveMonths(*this, &TContributionMonth::MonthNo); }

TContributionMonth* TContributionMonthsList::FirstNegativeMonth() const {
  // Counting by number makes the result independent of list order: if months 7 and 3 both hold
  // negative amounts, 3 is returned. A month that is not found is skipped.
  for (std::uint32_t n = 1; n <= 12; ++n) {
    TContributionMonth* month = FindMonth(n);
    if (month == nullptr) {
      continue;
    }
    const Currency zero;
    if (static_cast<Currency>(month->SocialContributions) < zero ||
        static_cast<Currency>(month->HealthContribution) < zero ||
        static_cast<Currency>(month->ManualAdvance) < zero) {
      return month;
    }
  }
  return nullptr;
}

// A new object starts on the progressive scale with the tax-free amount applied and no loss
// deducted.
TContributions::TContributions(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::Contributions, parent, linkColumn, false, bare),
      TaxationForm(this, IncomeTaxForm::ProgressiveScale, 782),
      ApplyTaxFreeAmount(this, true, 783),
      DeductLoss(this, false, 784),
      LossAmount(this, Currency(), 785) {
  if (!bare) {
    Months = new TContributionMonthsList(this, 767);
  }
}

}  // namespace Zkdataspace
