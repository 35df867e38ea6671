// The income-tax settlement of book months and of the year: contributions,
// taxation bases, taxes, taxes due and advances of the owner and of each
// partner (the operations of TBookMonth and TBookMonthsList declared in
// BookMonth.h).
#include "ledger/BookMonth.h"

#include "ledger/Book.h"
#include "ledger/Company.h"
#include "ledger/Contributions.h"
#include "ledger/Partner.h"
#include "ledger/PeriodStockTaking.h"
#include "ledger/StockTaking.h"
#include "ledger/TaxScale.h"

#include <utility>

namespace Zkdataspace {

namespace {

using TContributionValue = TCurrencyProperty TContributionMonth::*;

Currency WholeZloty(Currency value) { return value.Rounded(0); }

Currency AtLeastZero(Currency value) { return value < Currency() ? Currency() : value; }

const TCompany* CompanyOf(const TBook* book) { return book != nullptr ? book->Company : nullptr; }

bool IsPartnership(const TBook* book) {
  const TCompany* company = CompanyOf(book);
  return company != nullptr && company->Partnership;
}

// The owner's taxation rules and contribution months (the company's).
const TContributions* OwnerRules(const TBook* book) {
  const TCompany* company = CompanyOf(book);
  return company != nullptr ? company->Contributions : nullptr;
}

// The rules of the partner, or of the owner for null.
const TContributions* RulesOf(const TBook* book, const TPartner* partner) {
  return partner != nullptr ? partner->Contributions : OwnerRules(book);
}

const TContributionMonth* ContributionMonthOf(const TContributions* rules, std::int32_t number) {
  if (rules == nullptr || rules->Months == nullptr || number < 0) {
    return nullptr;
  }
  return rules->Months->FindMonth(static_cast<std::uint32_t>(number));
}

// The value of the taxpayer's contribution month with the number; 0 when
// there is none.
Currency ContributionOf(const TContributions* rules, std::int32_t number, TContributionValue value) {
  const TContributionMonth* month = ContributionMonthOf(rules, number);
  return month != nullptr ? static_cast<Currency>(month->*value) : Currency();
}

// The loss of earlier years that the rules deduct; 0 when they deduct none.
Currency DeductedLoss(const TContributions* rules) {
  return rules != nullptr && rules->DeductLoss ? static_cast<Currency>(rules->LossAmount) : Currency();
}

// The month that stands for the year's return in TaxOn.
constexpr std::int32_t YearReturnMonth = 0;

// The tax on a basis by the taxpayer's rules, of a month's advance or of the
// year's return (YearReturnMonth: the return's own scale of the year, not
// the advances'); a taxpayer without rules has those of a new one (the
// scale with its tax-reducing amount).
Currency TaxOn(Currency basis, const TContributions* rules, std::int32_t year, std::int32_t month) {
  const unsigned scaleYear = year < 0 ? 0U : static_cast<unsigned>(year);
  const unsigned scaleMonth = month < 0 ? 0U : static_cast<unsigned>(month);
  if (rules != nullptr && rules->TaxationForm != IncomeTaxForm::ProgressiveScale) {
    return FlatRateTax(basis);
  }
  const bool applyReducing = rules == nullptr || rules->ApplyTaxFreeAmount;
  return month == YearReturnMonth ? YearReturnScaleTax(basis, scaleYear, applyReducing)
                                  : ProgressiveScaleTax(basis, scaleYear, scaleMonth, applyReducing);
}

std::int32_t YearOfBook(const TBook* book) { return book != nullptr ? static_cast<std::int32_t>(book->Year) : 0; }

// A month before the first month of a book that continues an earlier record:
// its values were settled in that record.
bool IsBeforeContinuedStart(const TBookMonth& month) {
  const TBook* book = month.GetBook();
  return month.Status == MonthStatus::NotApplicable && book != nullptr && book->ContinuesRecord &&
         month.MonthNo < book->FirstMonth;
}

// Calls visit for every month of the month's list that is not deleted and is
// numbered up to the month, in list order; outside a list for the month
// alone.
template <class TVisit>
void ForMonthsUpTo(const TBookMonth& month, TVisit visit) {
  const TBookMonthsList* months = month.GetMonthsList();
  if (months == nullptr) {
    visit(month);
    return;
  }
  for (int i = 0; i < months->GetCount(); ++i) {
    const TBookMonth* other = months->GetItem(i);
    if (other != nullptr && !other->Deleted && other->MonthNo <= month.MonthNo) {
      visit(*other);
    }
  }
}

// The sum of a month value over the months up to the month.
template <class TValue>
Currency SumUpTo(const TBookMonth& month, TValue value) {
  Currency sum;
  ForMonthsUpTo(month, [&](const TBookMonth& other) { sum += value(other); });
  return sum;
}

// The owner's contribution of the month (social or health).
Currency OwnerContribution(const TBookMonth& month, TContributionValue value) {
  const TBook* book = month.GetBook();
  if (IsPartnership(book)) {
    return Currency();
  }
  const TContributions* rules = OwnerRules(book);
  if (month.Status != MonthStatus::NotApplicable) {
    return month.IsSilenced() ? Currency() : ContributionOf(rules, month.MonthNo, value);
  }
  if (!month.IsOpeningMonth()) {
    return Currency();
  }
  // The opening month stands for every month before the book's start.
  return SumUpTo(month, [&](const TBookMonth& other) { return ContributionOf(rules, other.MonthNo, value); });
}

// The partner's contribution of the month (social or health).
Currency PartnerContribution(const TBookMonth& month, const TPartner& partner, TContributionValue value) {
  const bool counted =
      !month.GetClosedMonthsOnly() || month.Status == MonthStatus::Closed || IsBeforeContinuedStart(month);
  return counted ? ContributionOf(partner.Contributions, month.MonthNo, value) : Currency();
}

// The advances of one taxpayer (a partner, or the owner for null) along a
// months list. A month's advance takes off the advances of the earlier
// months, each of which takes off those before it: asked naively that is 2^n
// computations of a tax due for the n-th month. The walk computes each
// month's advance once and keeps it for the rest of the question.
class TInstallmentWalk {
public:
  explicit TInstallmentWalk(const TPartner* partner) : FPartner(partner) {}

  Currency Of(const TBookMonth& month) {
    for (const auto& [done, installment] : FDone) {
      if (done == &month) {
        return installment;
      }
    }
    const Currency installment = Compute(month);
    FDone.emplace_back(&month, installment);
    return installment;
  }

private:
  Currency Compute(const TBookMonth& month) {
    const TBook* book = month.GetBook();
    // The owner of a partnership and the partners of a company without
    // partners pay no advances, not even ones entered for the months before
    // the book's start.
    if (FPartner != nullptr ? !IsPartnership(book) : IsPartnership(book)) {
      return Currency();
    }
    if (month.Status == MonthStatus::NotApplicable) {
      if (!IsBeforeContinuedStart(month)) {
        return Currency();
      }
      // Paid while the earlier record was kept: the advance entered for it.
      if (const TContributionMonth* entered = ContributionMonthOf(RulesOf(book, FPartner), month.MonthNo)) {
        return entered->ManualAdvance;
      }
    }
    if (month.IsSilenced()) {
      return Currency();
    }
    Currency installment = FPartner != nullptr ? month.GetPartnerTaxDue(*FPartner) : month.GetOwnerTaxDue();
    if (const TBookMonthsList* months = month.GetMonthsList()) {
      for (int i = 0; i < months->GetCount(); ++i) {
        const TBookMonth* earlier = months->GetItem(i);
        if (earlier == &month) {
          break;
        }
        if (earlier != nullptr && !earlier->Deleted && earlier->MonthNo <= month.MonthNo) {
          installment -= Of(*earlier);
        }
      }
    }
    return AtLeastZero(installment);
  }

  const TPartner* FPartner;
  std::vector<std::pair<const TBookMonth*, Currency>> FDone;
};

}  // namespace

// --- TBookMonth: the owner

Currency TBookMonth::GetStockTakingAdjustment() const {
  const TBook* book = GetBook();
  if (Status == MonthStatus::NotApplicable || IsSilenced() || book == nullptr) {
    return Currency();
  }
  TStockTakingTable table;
  table.BuildFromBook(*book);
  return PeriodStockTaking(table, book->Year, MonthNo).Difference;
}

Currency TBookMonth::GetSocialContributions() const {
  return OwnerContribution(*this, &TContributionMonth::SocialContributions);
}

Currency TBookMonth::GetHealthContribution() const {
  return OwnerContribution(*this, &TContributionMonth::HealthContribution);
}

Currency TBookMonth::GetSocialContributionsToDate() const {
  return SumUpTo(*this, [](const TBookMonth& month) { return month.GetSocialContributions(); });
}

Currency TBookMonth::GetHealthContributionToDate() const {
  return SumUpTo(*this, [](const TBookMonth& month) { return month.GetHealthContribution(); });
}

Currency TBookMonth::GetTaxationBasis() const {
  const TBook* book = GetBook();
  if (IsPartnership(book)) {
    return Currency();
  }
  Currency basis =
      SumUpTo(*this, [](const TBookMonth& month) { return month.GetCachedIncome() - month.GetSocialContributions(); });
  basis -= DeductedLoss(OwnerRules(book));
  basis -= FCachedStockTakingAdjustment;
  return WholeZloty(AtLeastZero(basis));
}

Currency TBookMonth::MonthlyAdvanceTax(const TPartner* partner) const {
  const TBook* book = GetBook();
  const Currency basis = partner != nullptr ? GetPartnerTaxationBasis(*partner) : GetTaxationBasis();
  return TaxOn(basis, RulesOf(book, partner), YearOfBook(book), MonthNo);
}

Currency TBookMonth::GetTaxDue(const TPartner* partner) const {
  // A month before a continued book's start was settled in the earlier
  // record: what was due for it is the advance entered as paid there, as its
  // advance is, not a due worked out from the carried-in totals that the
  // book could not have paid (the first month's advance takes the rest).
  if (IsBeforeContinuedStart(*this)) {
    const TBook* book = GetBook();
    if ((partner != nullptr) != IsPartnership(book)) {
      return Currency();
    }
    if (const TContributionMonth* entered = ContributionMonthOf(RulesOf(book, partner), MonthNo)) {
      return entered->ManualAdvance;
    }
  }
  const Currency health = SumUpTo(*this, [partner](const TBookMonth& month) {
    return partner != nullptr ? month.GetPartnerHealthContribution(*partner) : month.GetHealthContribution();
  });
  return WholeZloty(AtLeastZero(MonthlyAdvanceTax(partner) - health));
}

Currency TBookMonth::GetOwnerTax() const { return MonthlyAdvanceTax(nullptr); }

Currency TBookMonth::GetOwnerTaxDue() const { return GetTaxDue(nullptr); }

Currency TBookMonth::GetInstallment() const { return TInstallmentWalk(nullptr).Of(*this); }

// --- TBookMonth: a partner

Currency TBookMonth::GetPartnerSocialContributions(const TPartner& partner) const {
  return PartnerContribution(*this, partner, &TContributionMonth::SocialContributions);
}

Currency TBookMonth::GetPartnerHealthContribution(const TPartner& partner) const {
  return PartnerContribution(*this, partner, &TContributionMonth::HealthContribution);
}

Currency TBookMonth::GetPartnerSocialContributionsToDate(const TPartner& partner) const {
  return SumUpTo(*this, [&partner](const TBookMonth& month) { return month.GetPartnerSocialContributions(partner); });
}

Currency TBookMonth::GetPartnerHealthContributionToDate(const TPartner& partner) const {
  return SumUpTo(*this, [&partner](const TBookMonth& month) { return month.GetPartnerHealthContribution(partner); });
}

Currency TBookMonth::GetPartnerStockTakingAdjustment(const TPartner& partner) const {
  if (Status == MonthStatus::NotApplicable || IsSilenced()) {
    return Currency();
  }
  return PartnerPart(GetStockTakingAdjustment(), partner);
}

Currency TBookMonth::GetPartnerTaxationBasis(const TPartner& partner) const {
  if (!IsPartnership(GetBook())) {
    return Currency();
  }
  std::size_t index = 0;
  while (index < FPartnerValues.size() && FPartnerValues[index].Partner != &partner) {
    ++index;
  }
  if (index == FPartnerValues.size()) {
    return Currency();
  }
  // While this month counts closed months only, so do the months before it;
  // the months before a continued book's start were settled in its record.
  const bool closedOnly = FClosedMonthsOnly;
  Currency basis = SumUpTo(*this, [&](const TBookMonth& month) {
    if (closedOnly && month.Status != MonthStatus::Closed && !IsBeforeContinuedStart(month)) {
      return Currency();
    }
    const std::vector<TPartnerTaxationCoreValue>& values = month.GetPartnerValues();
    const Currency income = index < values.size() ? values[index].Income : Currency();
    return income - month.GetPartnerSocialContributions(partner);
  });
  basis -= DeductedLoss(partner.Contributions);
  basis -= FPartnerValues[index].StockTakingAdjustment;
  return WholeZloty(AtLeastZero(basis));
}

Currency TBookMonth::GetPartnerTax(const TPartner& partner) const { return MonthlyAdvanceTax(&partner); }

Currency TBookMonth::GetPartnerTaxDue(const TPartner& partner) const { return GetTaxDue(&partner); }

Currency TBookMonth::GetPartnerInstallment(const TPartner& partner) const {
  return TInstallmentWalk(&partner).Of(*this);
}

void TBookMonth::SyncPartnerValues(bool includeStockTakings) {
  FPartnerValues.clear();
  const TCompany* company = CompanyOf(GetBook());
  if (company == nullptr || !company->Partnership) {
    FCachedIncome = GetIncome();
    FCachedStockTakingAdjustment = includeStockTakings ? GetStockTakingAdjustment() : Currency();
    return;
  }
  FCachedIncome = Currency();
  FCachedStockTakingAdjustment = Currency();
  if (company->Partners == nullptr) {
    return;
  }
  // The table is built once for all partners; each takes its share.
  const Currency adjustment = includeStockTakings ? GetStockTakingAdjustment() : Currency();
  for (int i = 0; i < company->Partners->GetCount(); ++i) {
    const TPartner* partner = company->Partners->GetItem(i);
    if (partner != nullptr && !partner->Deleted) {
      FPartnerValues.push_back({partner, GetPartnerIncome(*partner), PartnerPart(adjustment, *partner)});
    }
  }
}

// --- TBookMonthsList: the whole year

namespace {

template <class TValue>
Currency SumMonths(const TBookMonthsList& months, TValue value) {
  Currency sum;
  for (int i = 0; i < months.GetCount(); ++i) {
    const TBookMonth* month = months.GetItem(i);
    if (month != nullptr && !month->Deleted) {
      sum += value(*month);
    }
  }
  return sum;
}

// Income (after the stock-taking difference) less social contributions and a
// deducted loss, at least 0, in whole złoty.
Currency AnnualBasis(Currency income, Currency social, const TContributions* rules) {
  return WholeZloty(AtLeastZero(income - social - DeductedLoss(rules)));
}

Currency AnnualTaxDue(Currency tax, Currency health) { return WholeZloty(AtLeastZero(tax - health)); }

}  // namespace

Currency TBookMonthsList::GetAnnualStockTakingDifference() const {
  const TBook* book = GetBook();
  if (book == nullptr) {
    return Currency();
  }
  TStockTakingTable table;
  table.BuildFromBook(*book);
  return YearStockTaking(table, book->Year).Difference;
}

Currency TBookMonthsList::GetAnnualSocialContributions() const {
  if (IsPartnership(GetBook())) {
    return Currency();
  }
  return SumMonths(*this, [](const TBookMonth& month) { return month.GetSocialContributions(); });
}

Currency TBookMonthsList::GetAnnualHealthContribution() const {
  if (IsPartnership(GetBook())) {
    return Currency();
  }
  return SumMonths(*this, [](const TBookMonth& month) { return month.GetHealthContribution(); });
}

Currency TBookMonthsList::GetAnnualTaxationBasis() const {
  const TBook* book = GetBook();
  if (IsPartnership(book)) {
    return Currency();
  }
  return AnnualBasis(GetAnnualIncome() - GetAnnualStockTakingDifference(), GetAnnualSocialContributions(),
                     OwnerRules(book));
}

Currency TBookMonthsList::GetAnnualTax() const {
  const TBook* book = GetBook();
  if (IsPartnership(book)) {
    return Currency();
  }
  return TaxOn(GetAnnualTaxationBasis(), OwnerRules(book), YearOfBook(book), YearReturnMonth);
}

Currency TBookMonthsList::GetAnnualTaxDue() const {
  return AnnualTaxDue(GetAnnualTax(), GetAnnualHealthContribution());
}

void TBookMonthsList::SyncAllPartnerValues(bool includeStockTakings) {
  for (int i = 0; i < GetCount(); ++i) {
    TBookMonth* month = GetItem(i);
    if (month != nullptr && !month->Deleted) {
      month->SyncPartnerValues(includeStockTakings);
    }
  }
}

Currency TBookMonthsList::GetAnnualPartnerStockTakingDifference(const TPartner& partner) const {
  return PartnerPart(GetAnnualStockTakingDifference(), partner);
}

Currency TBookMonthsList::GetAnnualPartnerSocialContributions(const TPartner& partner) const {
  return SumMonths(*this, [&partner](const TBookMonth& month) { return month.GetPartnerSocialContributions(partner); });
}

Currency TBookMonthsList::GetAnnualPartnerHealthContribution(const TPartner& partner) const {
  return SumMonths(*this, [&partner](const TBookMonth& month) { return month.GetPartnerHealthContribution(partner); });
}

Currency TBookMonthsList::GetAnnualPartnerTaxationBasis(const TPartner& partner) const {
  return AnnualBasis(GetAnnualPartnerIncome(partner) - GetAnnualPartnerStockTakingDifference(partner),
                     GetAnnualPartnerSocialContributions(partner), partner.Contributions);
}

Currency TBookMonthsList::GetAnnualPartnerTax(const TPartner& partner) const {
  return TaxOn(GetAnnualPartnerTaxationBasis(partner), partner.Contributions, YearOfBook(GetBook()), YearReturnMonth);
}

Currency TBookMonthsList::GetAnnualPartnerTaxDue(const TPartner& partner) const {
  return AnnualTaxDue(GetAnnualPartnerTax(partner), GetAnnualPartnerHealthContribution(partner));
}

}  // namespace Zkdataspace
