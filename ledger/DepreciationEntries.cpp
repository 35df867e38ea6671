#include "ledger/DepreciationEntries.h"

#include "foundation/GuiTalvero.h"
#include "foundation/StrUtils.h"
#include "ledger/BookItem.h"
#include "ledger/Customer.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

namespace Zkdataspace {

namespace {

constexpr const char* BookingSection = "BOOKINGTEXTS";

bool IsOtherExpense(const TBookItem& entry) {
  return static_cast<std::uint32_t>(entry.Account) == BookAccount::OtherExpenses;
}

}  // namespace

QString DepreciationEntryDocument(int month, int year) {
  return VRT_LngStrW(BookingSection, "DepreciationDocument",
                     QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year));
}

QString DepreciationEntryTitle(int month, int year) {
  return VRT_LngStrW(BookingSection, "DepreciationTitle",
                     QStringLiteral("%1.%2").arg(month, 2, 10, QLatin1Char('0')).arg(year));
}

bool IsDepreciationEntry(const TBookItem& entry, int year, int month) {
  if (!IsOtherExpense(entry)) return false;
  const QString document = ComparedText(DepreciationEntryDocument(month, year));
  const QString title = ComparedText(DepreciationEntryTitle(month, year));
  return (!document.isEmpty() && ComparedText(entry.DocumentSeqNo.AsString()) == document) ||
         (!title.isEmpty() && ComparedText(entry.EventDescription.AsString()) == title);
}

bool ReadsAsDepreciationEntry(const TBookItem& entry, const TCustomer* customer, bool invoice) {
  if (!IsOtherExpense(entry) || invoice) return false;
  if (customer != nullptr &&
      (!customer->Name.AsString().trimmed().isEmpty() || !customer->VatId.AsString().trimmed().isEmpty()))
    return false;
  const QString word = ComparedText(VRT_LngStrW(BookingSection, "DepreciationWord"));
  return !word.isEmpty() && (ComparedText(entry.EventDescription.AsString()).contains(word) ||
                             ComparedText(entry.DocumentSeqNo.AsString()).contains(word));
}

bool ReadsAsDepreciationEntry(const TBookItem& entry) {
  const bool invoice = entry.VatRecord != nullptr && entry.VatRecord->Items != nullptr &&
                       !ActiveItems<TVatItem>(*entry.VatRecord->Items).empty();
  return ReadsAsDepreciationEntry(entry, entry.Customer, invoice);
}

std::vector<TBookedCharge> BookedCharges(const TFixedAssetsRecord& record, int year, int month) {
  std::vector<TBookedCharge> charges;
  if (record.Assets == nullptr) return charges;
  for (const TFixedAsset* asset : ActiveItems<TFixedAsset>(*record.Assets)) {
    if (asset->Years == nullptr) continue;
    for (const TDepreciationYear* plan : ActiveItems<TDepreciationYear>(*asset->Years)) {
      if (static_cast<std::uint32_t>(plan->Year) != static_cast<std::uint32_t>(year) || plan->Months == nullptr)
        continue;
      const TDepreciationMonth* booked = plan->Months->FindMonth(static_cast<std::uint32_t>(month));
      if (booked != nullptr && booked->Booked && !static_cast<Currency>(booked->Amount).IsZero())
        charges.push_back({booked->Id, asset->Id, booked->Amount});
    }
  }
  return charges;
}

std::vector<Currency> ChargeAmounts(const std::vector<TBookedCharge>& charges) {
  std::vector<Currency> amounts;
  for (const TBookedCharge& charge : charges) amounts.push_back(charge.Amount);
  return amounts;
}

TDepreciationEntryTest::TDepreciationEntryTest(int year, int month, std::vector<Currency> bookedCharges)
    : FYear(year), FMonth(month), FCharges(std::move(bookedCharges)) {}

bool TDepreciationEntryTest::MayHold(const TBookItem& entry) const {
  if (!IsOtherExpense(entry)) return false;
  return IsDepreciationEntry(entry, FYear, FMonth) || SomeChargesMake(FCharges, entry.Amount);
}

namespace {

// The leaving entries that may hold charges by their amounts whose every
// choice a split weighs (2^8 sums of entries); with more, each leaving
// entry is weighed on its own.
constexpr std::size_t MostSplitEntries = 8;

std::vector<std::uint32_t> MonthIds(const std::vector<TBookedCharge>& charges, const std::vector<std::size_t>& set) {
  std::vector<std::uint32_t> ids;
  for (const std::size_t i : set) ids.push_back(charges[i].MonthId);
  return ids;
}

std::vector<std::uint32_t> AllMonthIds(const std::vector<TBookedCharge>& charges) {
  std::vector<std::uint32_t> ids;
  for (const TBookedCharge& charge : charges) ids.push_back(charge.MonthId);
  return ids;
}

// One month's question: its booked charges and what the entries that stay
// may hold of them.
class TMonthLeaving {
public:
  TMonthLeaving(int year, int month, const std::vector<TBookedCharge>& charges,
                const std::vector<const TBookItem*>& staying, const TReadsAsDepreciation& reads)
      : FCharges(charges), FAmounts(ChargeAmounts(charges)) {
    for (const Currency amount : FAmounts)
      if (amount.Raw() > 0) FTotal += amount;
    const TDepreciationEntryTest test(year, month, FAmounts);
    for (const TBookItem* entry : staying) {
      if (!IsOtherExpense(*entry)) continue;
      FOtherExpensesStay = true;
      if (!test.MayHold(*entry)) continue;
      FHolders.push_back(entry->Id);
      const auto amount = static_cast<Currency>(entry->Amount);
      FHeld += amount;
      if (IsDepreciationEntry(*entry, year, month)) {
        FHeldRecognised += amount;
        FHeldReading += amount;
      } else {
        FByAmount.push_back(amount);
        if (reads ? reads(*entry) : ReadsAsDepreciationEntry(*entry))
          FHeldReading += amount;
        else
          FPlainAmounts.push_back(amount);
      }
    }
  }

  // The decisions for the entries leaving together.
  std::vector<TMarksDecision> Decide(const std::vector<TLeavingEntry>& left) const {
    std::vector<TLeavingEntry> leaving;
    for (const TLeavingEntry& entry : left)
      if (entry.OtherExpenses) leaving.push_back(entry);
    const auto recognised = [](const TLeavingEntry& entry) { return entry.Recognised; };
    const auto mayHold = [this](const TLeavingEntry& entry) { return MayHold(entry); };
    // No entry of column 13 left in the month: once one that left may have
    // held depreciation, no mark of the month can be in the book any more.
    if (!FOtherExpensesStay) {
      if (std::none_of(leaving.begin(), leaving.end(), recognised) &&
          std::none_of(leaving.begin(), leaving.end(), mayHold))
        return {};
      return {Cleared(leaving, AllMonthIds(FCharges))};
    }
    std::erase_if(leaving, [&mayHold](const TLeavingEntry& entry) { return !mayHold(entry); });
    if (leaving.empty()) return {};
    TMarksDecision split;
    if (Split(leaving, split)) return {split};
    std::vector<TMarksDecision> alone;
    for (const TLeavingEntry& entry : leaving) alone.push_back(Alone(entry));
    return alone;
  }

private:
  // A leaving entry that reads as a depreciation entry holds its amount
  // before a staying entry of that amount that does not (a rent of a
  // contractor's invoice): it is split as a recognised one.
  bool HoldsFirst(const TLeavingEntry& entry) const {
    return entry.Recognised ||
           (entry.Reads && std::find(FPlainAmounts.begin(), FPlainAmounts.end(), entry.Amount) != FPlainAmounts.end());
  }

  // Whether the leaving entry may hold some of the month's depreciation.
  bool MayHold(const TLeavingEntry& entry) const {
    return entry.OtherExpenses && (entry.Recognised || SomeChargesMake(FAmounts, entry.Amount));
  }

  TMarksDecision Cleared(const std::vector<TLeavingEntry>& entries, std::vector<std::uint32_t> months) const {
    TMarksDecision decision;
    decision.Kind = TMarksDecision::TKind::Clear;
    for (const TLeavingEntry& entry : entries) decision.Entries.push_back(entry.Id);
    decision.Cleared = std::move(months);
    return decision;
  }

  // The month's marks split between the entries that stay and those
  // leaving, every mark held by one of them, the staying ones keeping the
  // most they can; false when no split accounts for every mark.
  bool Split(const std::vector<TLeavingEntry>& leaving, TMarksDecision& decision) const {
    std::vector<const TLeavingEntry*> recognised;
    std::vector<const TLeavingEntry*> byAmount;
    Currency recognisedLeft;
    for (const TLeavingEntry& entry : leaving) {
      if (HoldsFirst(entry)) {
        recognised.push_back(&entry);
        recognisedLeft += entry.Amount;
      } else {
        byAmount.push_back(&entry);
      }
    }
    if (byAmount.size() > MostSplitEntries) return false;
    // Every choice of the leaving entries that may hold by their amounts,
    // the least they held first.
    struct TPart {
      Currency Held;
      std::uint32_t Mask;
    };
    std::vector<TPart> parts;
    for (std::uint32_t mask = 0; mask < (std::uint32_t{1} << byAmount.size()); ++mask) {
      Currency held = recognisedLeft;
      for (std::size_t i = 0; i < byAmount.size(); ++i)
        if ((mask >> i & 1u) != 0) held += byAmount[i]->Amount;
      parts.push_back({held, mask});
    }
    std::stable_sort(parts.begin(), parts.end(), [](const TPart& a, const TPart& b) { return a.Held < b.Held; });
    for (const TPart& part : parts) {
      if (part.Held > FTotal) break;
      // What the staying entries hold besides their recognised ones: some
      // of those that may hold by their amounts, or nothing.
      const Currency rest = FTotal - FHeldRecognised - part.Held;
      if (rest.Raw() < 0 || (rest.Raw() > 0 && !SomeChargesMake(FByAmount, rest))) continue;
      std::vector<TLeavingEntry> held;
      for (const TLeavingEntry* entry : recognised) held.push_back(*entry);
      for (std::size_t i = 0; i < byAmount.size(); ++i)
        if ((part.Mask >> i & 1u) != 0) held.push_back(*byAmount[i]);
      if (part.Held.Raw() <= 0) {
        // The staying entries hold every mark: the leaving ones none.
        decision.Kind = TMarksDecision::TKind::Keep;
        for (const TLeavingEntry& entry : leaving) decision.Entries.push_back(entry.Id);
        decision.Holders = FHolders;
        return true;
      }
      if (part.Held == FTotal) {
        decision = Cleared(held, AllMonthIds(FCharges));
        return true;
      }
      const TChargeSets sets = FindChargeSets(FAmounts, part.Held);
      if (sets.Kind == TChargeSets::TKind::None) continue;
      for (const TLeavingEntry& entry : held) decision.Entries.push_back(entry.Id);
      decision.Holders = FHolders;
      switch (sets.Kind) {
      case TChargeSets::TKind::One:
        decision.Kind = TMarksDecision::TKind::Clear;
        decision.Cleared = MonthIds(FCharges, sets.First);
        break;
      case TChargeSets::TKind::Several:
        decision.Kind = TMarksDecision::TKind::Choose;
        decision.First = MonthIds(FCharges, sets.First);
        decision.Second = MonthIds(FCharges, sets.Second);
        break;
      default:
        decision.Kind = TMarksDecision::TKind::Keep;
        break;
      }
      return true;
    }
    return false;
  }

  // The leaving entry weighed on its own against the entries that stay.
  TMarksDecision Alone(const TLeavingEntry& leaving) const {
    TMarksDecision decision;
    decision.Entries.push_back(leaving.Id);
    decision.Holders = FHolders;
    const TChargeSets sets = FindChargeSets(FAmounts, leaving.Amount);
    // The entries that stay must still find their charges among those a
    // choice leaves marked; otherwise the amount only happens to match. They
    // never can when they hold more than the entry's amount leaves of the
    // month's charges (a rent beside the whole month booked).
    const Currency weighed = leaving.Recognised ? FHeldRecognised : HoldsFirst(leaving) ? FHeldReading : FHeld;
    const bool heldElsewhere = !weighed.IsZero() && leaving.Amount + weighed > FTotal;
    const auto leavesTheirs = [this, &weighed](const std::vector<std::size_t>& set) {
      if (weighed.IsZero()) return true;
      std::vector<Currency> left;
      for (std::size_t i = 0; i < FAmounts.size(); ++i)
        if (!std::binary_search(set.begin(), set.end(), i)) left.push_back(FAmounts[i]);
      return SomeChargesMake(left, weighed);
    };
    if (sets.Kind == TChargeSets::TKind::One && !heldElsewhere && leavesTheirs(sets.First)) {
      decision.Kind = TMarksDecision::TKind::Clear;
      decision.Cleared = MonthIds(FCharges, sets.First);
      return decision;
    }
    if (FHolders.empty()) {
      decision.Kind = TMarksDecision::TKind::Clear;
      decision.Cleared = AllMonthIds(FCharges);
      return decision;
    }
    if (sets.Kind == TChargeSets::TKind::Several && !heldElsewhere) {
      // The choice offered first, the default, leaves the staying entries
      // theirs; when neither does, the marks stay.
      const bool first = leavesTheirs(sets.First);
      if (first || leavesTheirs(sets.Second)) {
        decision.Kind = TMarksDecision::TKind::Choose;
        decision.First = MonthIds(FCharges, first ? sets.First : sets.Second);
        decision.Second = MonthIds(FCharges, first ? sets.Second : sets.First);
        return decision;
      }
    }
    decision.Kind = TMarksDecision::TKind::Keep;
    return decision;
  }

  const std::vector<TBookedCharge>& FCharges;
  std::vector<Currency> FAmounts;
  Currency FTotal;
  bool FOtherExpensesStay = false;
  // The staying entries that may hold depreciation: their ids, what they
  // hold together and of that the recognised ones, and the amounts of the
  // others.
  std::vector<std::uint32_t> FHolders;
  Currency FHeld;
  Currency FHeldRecognised;
  std::vector<Currency> FByAmount;
  // What the staying recognised entries and those reading as depreciation
  // entries hold, and the amounts of the staying entries that read as
  // neither.
  Currency FHeldReading;
  std::vector<Currency> FPlainAmounts;
};

}  // namespace

std::vector<TMarksDecision> DecideLeaving(int year, int month, const std::vector<TBookedCharge>& charges,
                                          const std::vector<TLeavingEntry>& leaving,
                                          const std::vector<const TBookItem*>& staying,
                                          const TReadsAsDepreciation& reads) {
  if (charges.empty()) return {};
  const TMonthLeaving question(year, month, charges, staying, reads);
  std::vector<TMarksDecision> decisions = question.Decide(leaving);
  // Every mark of the month cleared by one of them leaves nothing for the
  // others to ask about or to keep.
  std::vector<std::uint32_t> cleared;
  for (const TMarksDecision& decision : decisions)
    for (const std::uint32_t id : decision.Cleared)
      if (std::find(cleared.begin(), cleared.end(), id) == cleared.end()) cleared.push_back(id);
  if (decisions.size() > 1 && cleared.size() == charges.size()) {
    TMarksDecision all;
    all.Kind = TMarksDecision::TKind::Clear;
    for (const TMarksDecision& decision : decisions)
      all.Entries.insert(all.Entries.end(), decision.Entries.begin(), decision.Entries.end());
    all.Cleared = AllMonthIds(charges);
    decisions = {std::move(all)};
  }
  return decisions;
}

TLeavingEntry LeavingEntryOf(const TBookItem& entry, int year, int month) {
  return LeavingEntryOf(entry, year, month, ReadsAsDepreciationEntry(entry));
}

TLeavingEntry LeavingEntryOf(const TBookItem& entry, int year, int month, bool reads) {
  return {entry.Id, IsOtherExpense(entry), static_cast<Currency>(entry.Amount),
          IsDepreciationEntry(entry, year, month), reads};
}

TMarksDecision DecideMarks(int year, int month, const std::vector<TBookedCharge>& charges, const TBookItem& leaving,
                           const std::vector<const TBookItem*>& staying) {
  std::vector<TMarksDecision> decisions =
      DecideLeaving(year, month, charges, {LeavingEntryOf(leaving, year, month)}, staying);
  return decisions.empty() ? TMarksDecision{} : std::move(decisions.front());
}

}  // namespace Zkdataspace
