/*
 * Finds out what a change of partners' shares does to a book, and can undo it. ShareChangeOf
 * settles the book's own months twice on the live partner objects: once with the earlier shares
 * put in temporarily, once with the present ones, and compares the advances. The present shares
 * have to be settled last, since the months keep the values of the latest settlement. TSharesKept
 * puts the shares back between the two runs.
 */
#include "ledger/PartnerShareChange.h"

#include "foundation/Currency.h"
#include "ledger/Book.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/Partner.h"
#include "ledger/TaxScale.h"

#include <array>

namespace Zkdataspace {

namespace {

// A partner's share as the settlement counts it: none while deleted.
struct TShareState {
  double Share = 0;
  bool Deleted = false;

  // Deleting a partner whose share was 0.5 counts as a change from 0.5 to 0; deleting one with no
  // share counts as none.
  double Counted() const { return Deleted ? 0 : Share; }
};

TShareState StateOf(const TPartner& partner) { return {partner.Share, partner.Deleted}; }

// The partner's state in the list before: a partner not there had no share.
TShareState StateBefore(const TPartner& partner, const TPartnersList& before) {
  // Id 0 is never looked up, so a partner without an id counts as added since. The state is
  // deleted, not just a zero share, because an active partner with no share could still be the
  // last in the list and take the remainder in PartnerPart.
  const TPartner* old = partner.Id != 0 ? before.FindItemById(partner.Id) : nullptr;
  return old != nullptr ? StateOf(*old) : TShareState{0, true};
}

void Apply(TPartner& partner, const TShareState& state) {
  partner.Share.SetValue(state.Share);
  partner.Deleted = state.Deleted;
}

using TMonthAdvances = std::array<Currency, 12>;

// Each partner's advance of each month (position: month number - 1), by the
// shares the partners hold at the moment.
std::vector<TMonthAdvances> Advances(TBookMonthsList& months, const TPartnersList& partners) {
  months.SetClosedMonthsOnly(false);
  // The installments read below come from the months, so the months have to be settled by the
  // present shares first.
  months.SyncAllPartnerValues(true);
  // One row for each list position, empty and deleted ones included, so that the rows of two calls
  // can be compared by index.
  std::vector<TMonthAdvances> advances(static_cast<std::size_t>(partners.GetCount()));
  for (int m = 0; m < months.GetCount(); ++m) {
    const TBookMonth* month = months.GetItem(m);
    // The range check guards the array index: month 12 goes to position 11. If two entries carry
    // the same month number, the later one in the list overwrites the earlier.
    if (month == nullptr || month->Deleted || month->MonthNo < 1 || month->MonthNo > 12) {
      continue;
    }
    for (int p = 0; p < partners.GetCount(); ++p) {
      if (const TPartner* partner = partners.GetItem(p)) {
        advances[static_cast<std::size_t>(p)][static_cast<std::size_t>(month->MonthNo - 1)] =
            month->GetPartnerInstallment(*partner);
      }
    }
  }
  return advances;
}

// Puts the partners' shares of the moment back however the work between
// ends.
class TSharesKept {
public:
  explicit TSharesKept(TPartnersList& partners) : FPartners(partners) {
    for (int i = 0; i < partners.GetCount(); ++i) {
      const TPartner* partner = partners.GetItem(i);
      // An empty position gets a placeholder so that states and list positions stay in step; the
      // list must not be resized or reordered while this object lives.
      FStates.push_back(partner != nullptr ? StateOf(*partner) : TShareState{});
    }
  }
  // Runs also when the settlement throws on a Currency overflow, so the partners never stay with
  // the earlier shares.
  ~TSharesKept() {
    for (int i = 0; i < FPartners.GetCount(); ++i) {
      if (TPartner* partner = FPartners.GetItem(i)) {
        Apply(*partner, FStates[static_cast<std::size_t>(i)]);
      }
    }
  }
  TSharesKept(const TSharesKept&) = delete;
  TSharesKept& operator=(const TSharesKept&) = delete;

private:
  TPartnersList& FPartners;
  std::vector<TShareState> FStates;
};

}  // namespace

TShareChange ShareChangeOf(TBook& book, const TPartnersList& before) {
  TShareChange change;
  TCompany* company = book.Company;
  if (company == nullptr || !company->Partnership || company->Partners == nullptr || book.Months == nullptr) {
    return change;
  }
  TPartnersList& partners = *company->Partners;
  for (int i = 0; i < partners.GetCount(); ++i) {
    const TPartner* partner = partners.GetItem(i);
    if (partner != nullptr && StateOf(*partner).Counted() != StateBefore(*partner, before).Counted()) {
      change.Changed = true;
    }
  }
  // Leaves before the two settlements, so the months are not touched when no share changed.
  if (!change.Changed) {
    return change;
  }
  TBookMonthsList& months = *book.Months;
  for (int m = 0; m < months.GetCount(); ++m) {
    const TBookMonth* month = months.GetItem(m);
    // Worked out before the year is checked, so a closed month still leads to a question in a year
    // without advances.
    change.AnyMonthClosed =
        change.AnyMonthClosed || (month != nullptr && !month->Deleted && month->Status == MonthStatus::Closed);
  }
  change.AdvancesWorkedOut = IncomeTaxLawPeriod().HoldsYear(book.Year);
  if (!change.AdvancesWorkedOut) {
    return change;
  }
  std::vector<TMonthAdvances> then;
  {
    // The inner block ends the life of this object, and so restores the present shares, before the
    // second settlement below. Without the block both runs would use the earlier shares.
    const TSharesKept kept(partners);
    for (int i = 0; i < partners.GetCount(); ++i) {
      if (TPartner* partner = partners.GetItem(i)) {
        Apply(*partner, StateBefore(*partner, before));
      }
    }
    then = Advances(months, partners);
  }
  const std::vector<TMonthAdvances> now = Advances(months, partners);
  for (std::size_t month = 0; month < 12; ++month) {
    bool differs = false;
    for (std::size_t p = 0; p < now.size(); ++p) {
      // Looks only at the advances before the change; an advance that appears only under the new
      // shares shows in AdvanceMonths but does not set this.
      change.AnyAdvance = change.AnyAdvance || !then[p][month].IsZero();
      differs = differs || then[p][month] != now[p][month];
    }
    if (differs) {
      // Turns the position into a month number: a difference at position 2 is reported as month 3.
      change.AdvanceMonths.push_back(static_cast<int>(month + 1));
    }
  }
  return change;
}

// Changes only the shares and the deleted marks; the months are not settled again here.
void RestoreShares(TPartnersList& partners, const TPartnersList& before) {
  for (int i = 0; i < partners.GetCount(); ++i) {
    TPartner* partner = partners.GetItem(i);
    if (partner == nullptr) {
      continue;
    }
    const TPartner* old = partner->Id != 0 ? before.FindItemById(partner->Id) : nullptr;
    if (old != nullptr) {
      Apply(*partner, StateOf(*old));
    } else if (!partner->Deleted) {
      // Unlike in StateBefore, the added partner stays active, with a share of 0.
      partner->Share.SetValue(0);
    }
  }
}

}  // namespace Zkdataspace
