#include "ledger/DepreciationEntries.h"

#include "foundation/GuiTalvero.h"
#include "foundation/StrUtils.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/ZkObjectTypes.h"
#include "storage/DBStorageCore.h"
#include "storage/GlobalContainer.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Zkdataspace {

namespace {

constexpr const char* BookingSection = "BOOKINGTEXTS";

const Dbstorage::TGlobalContainer* Container(const Dbstorage::TDBStorageCore& storage, std::uint16_t typeId) {
  return storage.FindContainer(typeId);
}

// The stored object of the type and id, read only; null when not stored.
template <class T>
const T* Stored(const Dbstorage::TDBStorageCore& storage, std::uint16_t typeId, std::uint32_t id) {
  const Dbstorage::TGlobalContainer* container = Container(storage, typeId);
  return container == nullptr || id == 0 ? nullptr : dynamic_cast<const T*>(container->FindById(id));
}

// A stored month of a book: the book's year and the month's number; 0 and 0
// when the month or its book is not stored.
struct TDepreciationEntryPlace {
  int Year = 0;
  int Month = 0;
  explicit operator bool() const { return Year != 0 && Month != 0; }
};

TDepreciationEntryPlace PlaceOfMonth(const Dbstorage::TDBStorageCore& storage, std::uint32_t monthId) {
  TDepreciationEntryPlace place;
  const auto* month = Stored<TBookMonth>(storage, ZkType::BookMonth, monthId);
  if (month == nullptr) return place;
  const auto* book = Stored<TBook>(storage, ZkType::Book, month->BookId);
  if (book == nullptr) return place;
  const int number = month->MonthNo;
  if (number < 1 || number > 12) return place;
  place.Year = book->Year;
  place.Month = number;
  return place;
}

// The stored charges of the year and month marked booked, in every plan of
// that year, with their assets; months of 0,00 too (their marks are cleared
// with the others).
std::vector<TBookedCharge> StoredBookedCharges(const Dbstorage::TDBStorageCore& storage,
                                               TDepreciationEntryPlace place) {
  std::vector<TBookedCharge> booked;
  const Dbstorage::TGlobalContainer* years = Container(storage, ZkType::DepreciationYear);
  const Dbstorage::TGlobalContainer* months = Container(storage, ZkType::DepreciationMonth);
  if (!place || years == nullptr || months == nullptr) return booked;
  std::unordered_map<std::uint32_t, std::uint32_t> assetOfYear;
  for (int i = 0; i < years->GetCount(); ++i) {
    const auto* year = dynamic_cast<const TDepreciationYear*>(years->GetObject(i));
    if (year != nullptr && static_cast<std::uint32_t>(year->Year) == static_cast<std::uint32_t>(place.Year))
      assetOfYear.emplace(year->Id, year->FixedAssetId);
  }
  for (int i = 0; i < months->GetCount(); ++i) {
    const auto* month = dynamic_cast<const TDepreciationMonth*>(months->GetObject(i));
    if (month == nullptr || !month->Booked ||
        static_cast<std::uint32_t>(month->MonthNo) != static_cast<std::uint32_t>(place.Month))
      continue;
    const auto asset = assetOfYear.find(month->DepreciationYearId);
    if (asset != assetOfYear.end()) booked.push_back({month->Id, asset->second, month->Amount});
  }
  return booked;
}

// The stored entries of column 13 of the year and month, in any book of
// that year, but the one leaving.
std::vector<const TBookItem*> StoredMonthEntries(const Dbstorage::TDBStorageCore& storage,
                                                 TDepreciationEntryPlace place, std::uint32_t leavingId) {
  std::vector<const TBookItem*> found;
  const Dbstorage::TGlobalContainer* entries = Container(storage, ZkType::BookItem);
  if (entries == nullptr) return found;
  for (int i = 0; i < entries->GetCount(); ++i) {
    const auto* entry = dynamic_cast<const TBookItem*>(entries->GetObject(i));
    if (entry == nullptr || entry->Id == leavingId ||
        static_cast<std::uint32_t>(entry->Account) != BookAccount::OtherExpenses)
      continue;
    const TDepreciationEntryPlace at = PlaceOfMonth(storage, entry->BookMonthId);
    if (at.Year == place.Year && at.Month == place.Month) found.push_back(entry);
  }
  return found;
}

std::vector<std::uint32_t> MonthIds(const std::vector<TBookedCharge>& charges, const std::vector<std::size_t>& set) {
  std::vector<std::uint32_t> ids;
  for (const std::size_t i : set) ids.push_back(charges[i].MonthId);
  return ids;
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
  if (static_cast<std::uint32_t>(entry.Account) != BookAccount::OtherExpenses) return false;
  const QString document = ComparedText(DepreciationEntryDocument(month, year));
  const QString title = ComparedText(DepreciationEntryTitle(month, year));
  return (!document.isEmpty() && ComparedText(entry.DocumentSeqNo.AsString()) == document) ||
         (!title.isEmpty() && ComparedText(entry.EventDescription.AsString()) == title);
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
  if (static_cast<std::uint32_t>(entry.Account) != BookAccount::OtherExpenses) return false;
  return IsDepreciationEntry(entry, FYear, FMonth) || SomeChargesMake(FCharges, entry.Amount);
}

namespace {

// What the decision needs of an entry leaving: it is kept after the entry
// has left the store.
struct TLeavingEntry {
  std::uint32_t Id = 0;
  bool OtherExpenses = false;
  Currency Amount;
  bool Recognised = false;
};

TMarksDecision DecideLeaving(int year, int month, const std::vector<TBookedCharge>& charges,
                             const TLeavingEntry& leaving, const std::vector<const TBookItem*>& staying) {
  TMarksDecision decision;
  if (charges.empty() || !leaving.OtherExpenses) return decision;
  const std::vector<Currency> amounts = ChargeAmounts(charges);
  const bool recognised = leaving.Recognised;
  const TChargeSets sets = FindChargeSets(amounts, leaving.Amount);
  if (!recognised && sets.Kind == TChargeSets::TKind::None) return decision;
  // No entry of column 13 left in the month: no mark of it can be in the
  // book any more.
  if (std::none_of(staying.begin(), staying.end(), [](const TBookItem* entry) {
        return static_cast<std::uint32_t>(entry->Account) == BookAccount::OtherExpenses;
      })) {
    decision.Kind = TMarksDecision::TKind::Clear;
    for (const TBookedCharge& charge : charges) decision.Cleared.push_back(charge.MonthId);
    return decision;
  }
  const TDepreciationEntryTest test(year, month, amounts);
  Currency held;
  Currency heldRecognised;
  for (const TBookItem* entry : staying) {
    if (!test.MayHold(*entry)) continue;
    decision.Holders.push_back(entry->Id);
    held += static_cast<Currency>(entry->Amount);
    if (IsDepreciationEntry(*entry, year, month)) heldRecognised += static_cast<Currency>(entry->Amount);
  }
  // The entries that stay must still find their charges among those a
  // choice leaves marked; otherwise the amount only happens to match. They
  // never can when they hold more than the entry's amount leaves of the
  // month's charges (a rent beside the whole month booked).
  const Currency weighed = recognised ? heldRecognised : held;
  Currency total;
  for (const Currency amount : amounts)
    if (amount.Raw() > 0) total += amount;
  const bool heldElsewhere = !weighed.IsZero() && leaving.Amount + weighed > total;
  const auto leavesTheirs = [&amounts, &weighed](const std::vector<std::size_t>& set) {
    if (weighed.IsZero()) return true;
    std::vector<Currency> left;
    for (std::size_t i = 0; i < amounts.size(); ++i)
      if (!std::binary_search(set.begin(), set.end(), i)) left.push_back(amounts[i]);
    return SomeChargesMake(left, weighed);
  };
  // All the staying entries may hold, counted whole, falls short of the
  // month's charges: they cannot hold every mark without the entry that
  // left, so it held some, and when one choice alone makes its amount it
  // held that one (the whole month retitled, deleted beside a rent of one
  // charge's amount), provided what the recognised bookings hold still fits
  // beside it.
  const bool heldSomeOfThem = held < total && heldRecognised + leaving.Amount <= total;
  if (sets.Kind == TChargeSets::TKind::One &&
      ((!heldElsewhere && leavesTheirs(sets.First)) || heldSomeOfThem)) {
    decision.Kind = TMarksDecision::TKind::Clear;
    decision.Cleared = MonthIds(charges, sets.First);
    return decision;
  }
  if (decision.Holders.empty()) {
    decision.Kind = TMarksDecision::TKind::Clear;
    for (const TBookedCharge& charge : charges) decision.Cleared.push_back(charge.MonthId);
    return decision;
  }
  if (sets.Kind == TChargeSets::TKind::Several && !heldElsewhere) {
    // The choice offered first, the default, leaves the staying entries
    // theirs; when neither does, the marks stay.
    const bool first = leavesTheirs(sets.First);
    if (first || leavesTheirs(sets.Second)) {
      decision.Kind = TMarksDecision::TKind::Choose;
      decision.First = MonthIds(charges, first ? sets.First : sets.Second);
      decision.Second = MonthIds(charges, first ? sets.Second : sets.First);
      return decision;
    }
  }
  decision.Kind = TMarksDecision::TKind::Keep;
  return decision;
}

// An entry noted as it left the store, with its place.
struct TNotedEntry {
  Dbstorage::TDBStorageCore* Storage = nullptr;
  TDepreciationEntryPlace Place;
  TLeavingEntry Entry;
};

// The entries left while a TEntriesLeavingTogether is alive, not decided
// yet, in the order they left.
std::vector<TNotedEntry>& Noted() {
  static std::vector<TNotedEntry> noted;
  return noted;
}

int AliveTogether = 0;

// Decides the entries of one year and month of one store that left
// together, against the entries of that month that stay, and clears the
// marks. Every entry is weighed against the same staying entries and the
// same marks, so the order they left in makes no difference; the marks
// cleared are those any of them clears.
void DecideTogether(Dbstorage::TDBStorageCore& storage, TDepreciationEntryPlace place,
                    const std::vector<TLeavingEntry>& left) {
  const std::vector<TBookedCharge> charges = StoredBookedCharges(storage, place);
  if (charges.empty()) return;
  const std::vector<const TBookItem*> staying = StoredMonthEntries(storage, place, 0);
  std::vector<std::pair<std::uint32_t, TMarksDecision>> decisions;
  TMarksDecision cleared;
  cleared.Kind = TMarksDecision::TKind::Clear;
  for (const TLeavingEntry& entry : left) {
    TMarksDecision decision = DecideLeaving(place.Year, place.Month, charges, entry, staying);
    if (decision.Kind == TMarksDecision::TKind::Unrelated) continue;
    for (const std::uint32_t id : decision.Cleared)
      if (std::find(cleared.Cleared.begin(), cleared.Cleared.end(), id) == cleared.Cleared.end())
        cleared.Cleared.push_back(id);
    decisions.emplace_back(entry.Id, std::move(decision));
  }
  // Every mark of the month cleared by one of them leaves nothing for the
  // others to ask about or to keep.
  if (cleared.Cleared.size() == charges.size())
    for (auto& [id, decision] : decisions) decision = cleared;
  ClearStoredMarks(storage, cleared);
  for (const auto& [id, decision] : decisions) TLeavingDecisions::Keep(id, decision);
}

}  // namespace

TMarksDecision DecideMarks(int year, int month, const std::vector<TBookedCharge>& charges, const TBookItem& leaving,
                           const std::vector<const TBookItem*>& staying) {
  const TLeavingEntry entry{leaving.Id, static_cast<std::uint32_t>(leaving.Account) == BookAccount::OtherExpenses,
                            static_cast<Currency>(leaving.Amount), IsDepreciationEntry(leaving, year, month)};
  return DecideLeaving(year, month, charges, entry, staying);
}

void NoteStoredEntryLeaving(Dbstorage::TDBStorageCore& storage, std::uint32_t entryId) {
  if (AliveTogether == 0) return;
  const auto* entry = Stored<TBookItem>(storage, ZkType::BookItem, entryId);
  if (entry == nullptr || static_cast<std::uint32_t>(entry->Account) != BookAccount::OtherExpenses) return;
  const TDepreciationEntryPlace place = PlaceOfMonth(storage, entry->BookMonthId);
  if (!place) return;
  Noted().push_back({&storage, place,
                     {entryId, true, static_cast<Currency>(entry->Amount),
                      IsDepreciationEntry(*entry, place.Year, place.Month)}});
}

TEntriesLeavingTogether::TEntriesLeavingTogether() { ++AliveTogether; }

TEntriesLeavingTogether::~TEntriesLeavingTogether() {
  // Reached without Settle only while an error climbs: the entries that
  // left before it are decided all the same, and a failure of that gives
  // way to the error on its way.
  if (AliveTogether == 1 && !Noted().empty()) {
    try {
      Settle();
    } catch (...) {
      Noted().clear();
    }
  }
  --AliveTogether;
}

void TEntriesLeavingTogether::Settle() {
  if (AliveTogether != 1) return;
  std::vector<TNotedEntry> noted;
  noted.swap(Noted());
  std::vector<bool> done(noted.size(), false);
  for (std::size_t i = 0; i < noted.size(); ++i) {
    if (done[i]) continue;
    std::vector<TLeavingEntry> together;
    for (std::size_t j = i; j < noted.size(); ++j)
      if (!done[j] && noted[j].Storage == noted[i].Storage && noted[j].Place.Year == noted[i].Place.Year &&
          noted[j].Place.Month == noted[i].Place.Month) {
        together.push_back(noted[j].Entry);
        done[j] = true;
      }
    DecideTogether(*noted[i].Storage, noted[i].Place, together);
  }
}

namespace {
// The decisions alive, the one made last.
TLeavingDecisions* KeptIn = nullptr;
}  // namespace

TLeavingDecisions::TLeavingDecisions() : FOuter(KeptIn) { KeptIn = this; }

TLeavingDecisions::~TLeavingDecisions() { KeptIn = FOuter; }

void TLeavingDecisions::Keep(std::uint32_t entryId, const TMarksDecision& marks) {
  if (KeptIn != nullptr) KeptIn->FDecided.push_back({entryId, marks});
}

int ClearStoredMarks(Dbstorage::TDBStorageCore& storage, const TMarksDecision& decision) {
  if (decision.Kind != TMarksDecision::TKind::Clear) return 0;
  Dbstorage::TGlobalContainer* months = storage.FindContainer(ZkType::DepreciationMonth);
  if (months == nullptr) return 0;
  // Cleared in place: a month the store's update writes alone is entered
  // again behind the other months of its year, and its plan would list it
  // after December until the data file is read again.
  int cleared = 0;
  for (const std::uint32_t id : decision.Cleared) {
    auto* stored = dynamic_cast<TDepreciationMonth*>(months->FindById(id));
    if (stored != nullptr && stored->Booked) {
      stored->Booked = false;
      ++cleared;
    }
  }
  return cleared;
}

}  // namespace Zkdataspace
