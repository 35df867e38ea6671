/*
 * Compares the settlement a book's company gives now with the one given by an earlier copy of the
 * company, and can put the earlier settings back. Settings are first flattened into plain values
 * for each taxpayer, so that a difference which cannot alter the settlement drops out. Only when
 * something that counts differs are the advances worked out twice: once with the earlier settings
 * written into the live company and book, once with those of now. Guard objects write the present
 * settings back between the two runs, so their scope decides which settings a run sees. The
 * earlier company must be a separate object, since the live one is overwritten meanwhile.
 */
#include "ledger/SettlementChange.h"

#include "foundation/Currency.h"
#include "ledger/Book.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/Contributions.h"
#include "ledger/Partner.h"
#include "ledger/TaxScale.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Zkdataspace {

namespace {

// A contribution month as the settlement reads it.
struct TMonthAmounts {
  Currency Social;
  Currency Health;
  Currency Advance;

  bool operator==(const TMonthAmounts&) const = default;
};

// What the settlement reads of one taxpayer: a partner's share, the rules
// and the contribution months (position: month number - 1), as stored.
struct TTaxpayerSettings {
  // These defaults are also the answer for a taxpayer without rules, so changing one changes what
  // such a taxpayer is compared with.
  double Share = 0;
  bool Deleted = false;
  std::uint32_t TaxationForm = IncomeTaxForm::ProgressiveScale;
  bool ApplyTaxFreeAmount = true;
  bool DeductLoss = false;
  Currency LossAmount;
  std::array<TMonthAmounts, 12> Months{};

  // Counting a deleted partner as 0 makes deleting or undeleting him a change of shares, though
  // his stored share stays the same.
  double CountedShare() const { return Deleted ? 0 : Share; }
  bool OnScale() const { return TaxationForm == IncomeTaxForm::ProgressiveScale; }
  // A loss amount edited while its deduction is off gives 0 both times and so is no change of the
  // rules.
  Currency DeductedLoss() const { return DeductLoss ? LossAmount : Currency(); }
  // The rules give every basis the same tax.
  bool SameRules(const TTaxpayerSettings& other) const
  {
    // The tax-free amount is compared only on the scale; switching it under another form changes
    // nothing here.
    return OnScale() == other.OnScale() && (!OnScale() || ApplyTaxFreeAmount == other.ApplyTaxFreeAmount) &&
           DeductedLoss() == other.DeductedLoss();
  }
  // The months up to `last` hold the same amounts.
  bool SameAmountsUpTo(const TTaxpayerSettings& other, int last) const
  {
    // With `last` 3 the positions 0 to 2 are compared; with 0 nothing is, and the amounts count as
    // the same.
    for (std::size_t m = 0; m < static_cast<std::size_t>(last) && m < Months.size(); ++m) {
      if (Months[m] != other.Months[m]) {
        return false;
      }
    }
    return true;
  }
};

// A taxpayer without rules has those of a new one.
TTaxpayerSettings SettingsOf(const TContributions* rules)
{
  TTaxpayerSettings settings;
  if (rules == nullptr) {
    return settings;
  }
  settings.TaxationForm = rules->TaxationForm;
  settings.ApplyTaxFreeAmount = rules->ApplyTaxFreeAmount;
  settings.DeductLoss = rules->DeductLoss;
  settings.LossAmount = rules->LossAmount;
  for (std::uint32_t number = 1; number <= 12; ++number) {
    // A month that is not found keeps zero amounts, so it compares equal to a stored month holding
    // zeros.
    const TContributionMonth* month = rules->Months != nullptr ? rules->Months->FindMonth(number) : nullptr;
    if (month != nullptr) {
      settings.Months[number - 1] = {month->SocialContributions, month->HealthContribution, month->ManualAdvance};
    }
  }
  return settings;
}

TTaxpayerSettings SettingsOf(const TPartner& partner)
{
  TTaxpayerSettings settings = SettingsOf(partner.Contributions);
  settings.Share = partner.Share;
  settings.Deleted = partner.Deleted;
  return settings;
}

// A partner before the change: as the copy holds him; a partner not there
// had no share, and the rest of his settings are those of now.
TTaxpayerSettings SettingsBefore(const TPartner& partner, const TCompany& before)
{
  // A partner with id 0 is not looked up and counts as one the copy does not hold.
  const TPartner* old =
      partner.Id != 0 && before.Partners != nullptr ? before.Partners->FindItemById(partner.Id) : nullptr;
  if (old != nullptr) {
    return SettingsOf(*old);
  }
  // Taking his present rules and amounts leaves the share as the only difference: a partner added
  // with a share of 0.25 goes from 0 to 0.25, with no change of rules reported.
  TTaxpayerSettings settings = SettingsOf(partner);
  settings.Share = 0;
  settings.Deleted = true;
  return settings;
}

// Writes a value that differs, so that a value kept is no change of it.
template <class TProperty, class TValue>
void Put(TProperty& property, TValue value)
{
  if (static_cast<TValue>(property) != value) {
    property = value;
  }
}

// Gives the rules the settings' rules and the amounts of the months up to
// `last`.
void ApplyTo(TContributions* rules, const TTaxpayerSettings& settings, int last)
{
  if (rules == nullptr) {
    return;
  }
  Put(rules->TaxationForm, settings.TaxationForm);
  Put(rules->ApplyTaxFreeAmount, settings.ApplyTaxFreeAmount);
  Put(rules->DeductLoss, settings.DeductLoss);
  Put(rules->LossAmount, settings.LossAmount);
  // A `last` of 0 still writes the rules above, but no month. A month the rules lack is skipped,
  // not created.
  for (int number = 1; number <= last && number <= 12; ++number) {
    TContributionMonth* month =
        rules->Months != nullptr ? rules->Months->FindMonth(static_cast<std::uint32_t>(number)) : nullptr;
    if (month == nullptr) {
      continue;
    }
    const TMonthAmounts& amounts = settings.Months[static_cast<std::size_t>(number - 1)];
    Put(month->SocialContributions, amounts.Social);
    Put(month->HealthContribution, amounts.Health);
    Put(month->ManualAdvance, amounts.Advance);
  }
}

void ApplyTo(TPartner& partner, const TTaxpayerSettings& settings, int last)
{
  if (static_cast<double>(partner.Share) != settings.Share) {
    partner.Share.SetValue(settings.Share);
  }
  partner.Deleted = settings.Deleted;
  ApplyTo(partner.Contributions, settings, last);
}

// The taxpayers of the book's company: the owner (a null partner) of a
// company without partners, else each partner of its list, in its order.
struct TTaxpayers {
  // Held by reference, so each call reads the company as it stands at that moment, including
  // settings swapped in for a trial.
  TCompany& Company;

  bool Partnership() const { return Company.Partnership; }
  int Count() const
  {
    if (!Partnership()) {
      return 1;
    }
    return Company.Partners != nullptr ? Company.Partners->GetCount() : 0;
  }
  // Relies on an index below Count(), which is 0 for a partnership without a list; the list is not
  // checked for null here.
  TPartner* Partner(int i) const { return Partnership() ? Company.Partners->GetItem(i) : nullptr; }
  TTaxpayerSettings Now(int i) const
  {
    const TPartner* partner = Partner(i);
    return partner != nullptr ? SettingsOf(*partner) : SettingsOf(Company.Contributions);
  }
  TTaxpayerSettings Before(int i, const TCompany& before) const
  {
    const TPartner* partner = Partner(i);
    if (partner != nullptr) {
      return SettingsBefore(*partner, before);
    }
    // An empty place in a partnership's list must not fall back to the owner's rules, so it gets
    // plain defaults.
    return Partnership() ? TTaxpayerSettings{} : SettingsOf(before.Contributions);
  }
  void Apply(int i, const TTaxpayerSettings& settings, int last) const
  {
    if (TPartner* partner = Partner(i)) {
      ApplyTo(*partner, settings, last);
    } else if (!Partnership()) {
      ApplyTo(Company.Contributions, settings, last);
    }
  }
};

using TMonthAdvances = std::array<Currency, 12>;

// Each taxpayer's advance of each month (position: month number - 1), by the
// settings the company holds at the moment.
std::vector<TMonthAdvances> Advances(TBookMonthsList& months, const TTaxpayers& taxpayers)
{
  // Both calls come before any installment is read, because the caller may just have swapped the
  // settings the months are worked out from.
  months.SetClosedMonthsOnly(false);
  months.SyncAllPartnerValues(true);
  std::vector<TMonthAdvances> advances(static_cast<std::size_t>(taxpayers.Count()));
  for (int m = 0; m < months.GetCount(); ++m) {
    const TBookMonth* month = months.GetItem(m);
    if (month == nullptr || month->Deleted || month->MonthNo < 1 || month->MonthNo > 12) {
      continue;
    }
    const auto position = static_cast<std::size_t>(month->MonthNo - 1);
    for (int t = 0; t < taxpayers.Count(); ++t) {
      const TPartner* partner = taxpayers.Partner(t);
      if (taxpayers.Partnership() && partner == nullptr) {
        continue;
      }
      // A month the book lacks is never written here and keeps the zero it started with, in both
      // runs alike.
      advances[static_cast<std::size_t>(t)][position] =
          partner != nullptr ? month->GetPartnerInstallment(*partner) : month->GetInstallment();
    }
  }
  return advances;
}

// The taxpayers given the settings of the moment back however the work
// between ends.
class TSettingsKept {
public:
  // Copies the values at construction, so it must be made before anything is applied. The settings
  // go back by position: the partner list must keep its length and order while this lives, and the
  // taxpayers object must outlive it.
  explicit TSettingsKept(const TTaxpayers& taxpayers) : FTaxpayers(taxpayers)
  {
    for (int i = 0; i < taxpayers.Count(); ++i) {
      FSettings.push_back(taxpayers.Now(i));
    }
  }
  ~TSettingsKept()
  {
    for (int i = 0; i < FTaxpayers.Count(); ++i) {
      FTaxpayers.Apply(i, FSettings[static_cast<std::size_t>(i)], 12);
    }
  }
  TSettingsKept(const TSettingsKept&) = delete;
  TSettingsKept& operator=(const TSettingsKept&) = delete;

private:
  const TTaxpayers& FTaxpayers;
  std::vector<TTaxpayerSettings> FSettings;
};

// The last closed month of the book (0: none).
int LastClosedMonth(const TBookMonthsList& months)
{
  int last = 0;
  for (int m = 0; m < months.GetCount(); ++m) {
    const TBookMonth* month = months.GetItem(m);
    if (month != nullptr && !month->Deleted && month->Status == MonthStatus::Closed && month->MonthNo > last) {
      last = month->MonthNo;
    }
  }
  return last;
}

bool IsClosed(const TBookMonthsList& months, int number)
{
  const TBookMonth* month = months.FindMonth(number);
  return month != nullptr && month->Status == MonthStatus::Closed;
}

// The book given its carried-in totals of the moment back however the work
// between ends.
class TCarriedInKept {
public:
  explicit TCarriedInKept(TBook& book) : FBook(book), FCarried(TCarriedIn::Of(book)) {}
  ~TCarriedInKept() { FCarried.ApplyTo(FBook); }
  TCarriedInKept(const TCarriedInKept&) = delete;
  TCarriedInKept& operator=(const TCarriedInKept&) = delete;

private:
  TBook& FBook;
  TCarriedIn FCarried;
};

// The carried-in properties in the order of TCarriedIn's values.
template <class TBookType>
auto CarriedProperties(TBookType& book)
{
  return std::array{&book.CarriedSales,     &book.CarriedOtherRevenues, &book.CarriedGoodsPurchase,
                    &book.CarriedSideCosts, &book.CarriedWages,         &book.CarriedOtherExpenses,
                    &book.CarriedResearchCosts};
}

}  // namespace

TCarriedIn TCarriedIn::Of(const TBook& book)
{
  TCarriedIn carried;
  const auto properties = CarriedProperties(book);
  for (std::size_t i = 0; i < properties.size(); ++i) {
    carried.Values[i] = static_cast<Currency>(*properties[i]);
  }
  return carried;
}

void TCarriedIn::ApplyTo(TBook& book) const
{
  const auto properties = CarriedProperties(book);
  for (std::size_t i = 0; i < properties.size(); ++i) {
    Put(*properties[i], Values[i]);
  }
}

// Passes the book's present carried-in totals as the earlier ones, so these never count as
// changed.
TSettlementChange SettlementChangeOf(TBook& book, const TCompany& before)
{
  return SettlementChangeOf(book, before, TCarriedIn::Of(book));
}

TSettlementChange SettlementChangeOf(TBook& book, const TCompany& before, const TCarriedIn& carriedBefore)
{
  TSettlementChange change;
  if (book.Company == nullptr || book.Months == nullptr) {
    return change;
  }
  change.CarriedInChanged = !(TCarriedIn::Of(book) == carriedBefore);
  const TTaxpayers taxpayers{*book.Company};
  TBookMonthsList& months = *book.Months;
  // Amounts are compared twice below: up to this month for the reported flag, and over all 12 for
  // the local one, which only decides whether the advances need working out.
  const int lastClosed = LastClosedMonth(months);
  change.AnyMonthClosed = lastClosed != 0;
  bool amountsChanged = false;
  for (int i = 0; i < taxpayers.Count(); ++i) {
    if (taxpayers.Partnership() && taxpayers.Partner(i) == nullptr) {
      continue;
    }
    const TTaxpayerSettings now = taxpayers.Now(i);
    const TTaxpayerSettings then = taxpayers.Before(i, before);
    change.SharesChanged = change.SharesChanged || now.CountedShare() != then.CountedShare();
    // The settings of a partner who counts neither before nor now settle
    // nothing.
    if (taxpayers.Partnership() && now.CountedShare() == 0 && then.CountedShare() == 0) {
      continue;
    }
    change.RulesChanged = change.RulesChanged || !now.SameRules(then);
    change.ClosedMonthAmountsChanged = change.ClosedMonthAmountsChanged || !now.SameAmountsUpTo(then, lastClosed);
    amountsChanged = amountsChanged || !now.SameAmountsUpTo(then, 12);
  }
  if (!change.SharesChanged && !change.RulesChanged && !change.CarriedInChanged && !amountsChanged) {
    return change;
  }
  // For a year outside the period the flags set so far are returned, with no list of months.
  change.AdvancesWorkedOut = IncomeTaxLawPeriod().HoldsYear(book.Year);
  if (!change.AdvancesWorkedOut) {
    return change;
  }
  std::vector<TMonthAdvances> then;
  {
    // Both guards must exist before the first Apply. They also cover an exception thrown while the
    // earlier advances are worked out.
    const TSettingsKept kept(taxpayers);
    const TCarriedInKept carriedKept(book);
    for (int i = 0; i < taxpayers.Count(); ++i) {
      taxpayers.Apply(i, taxpayers.Before(i, before), 12);
    }
    carriedBefore.ApplyTo(book);
    then = Advances(months, taxpayers);
  }
  // Runs after the block has closed, so the settings of now are back; it also syncs the months to
  // them again after the trial.
  const std::vector<TMonthAdvances> now = Advances(months, taxpayers);
  for (std::size_t month = 0; month < 12; ++month) {
    bool differs = false;
    for (std::size_t t = 0; t < now.size(); ++t) {
      change.AnyAdvance = change.AnyAdvance || !then[t][month].IsZero();
      // Compared taxpayer by taxpayer, not by sum: two partners going from 100 and 200 to 200 and
      // 100 still mark the month.
      differs = differs || then[t][month] != now[t][month];
    }
    if (differs) {
      const int number = static_cast<int>(month + 1);
      change.AdvanceMonths.push_back(number);
      change.ClosedAdvanceChanged = change.ClosedAdvanceChanged || IsClosed(months, number);
    }
  }
  return change;
}

void RestoreSettlement(TBook& book, const TCompany& before, const TCarriedIn& carriedBefore)
{
  carriedBefore.ApplyTo(book);
  RestoreSettlement(book, before);
}

void RestoreSettlement(TBook& book, const TCompany& before)
{
  if (book.Company == nullptr) {
    return;
  }
  const TTaxpayers taxpayers{*book.Company};
  // Without months this is 0, so shares and rules go back but no month's amounts.
  const int lastClosed = book.Months != nullptr ? LastClosedMonth(*book.Months) : 0;
  for (int i = 0; i < taxpayers.Count(); ++i) {
    TPartner* partner = taxpayers.Partner(i);
    if (taxpayers.Partnership() && partner == nullptr) {
      continue;
    }
    const bool known = partner == nullptr ||
                       (partner->Id != 0 && before.Partners != nullptr && before.Partners->FindItemById(partner->Id));
    if (known) {
      // Share and rules go back whole, while contribution amounts return only up to the last
      // closed month; later months keep what was entered since.
      taxpayers.Apply(i, taxpayers.Before(i, before), lastClosed);
    } else if (!partner->Deleted) {
      // Added since: his data stays, with no share.
      partner->Share.SetValue(0);
    }
  }
}

}  // namespace Zkdataspace
