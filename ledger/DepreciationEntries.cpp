#include "ledger/DepreciationEntries.h"

#include "foundation/GuiTalvero.h"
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

#include <numeric>
#include <unordered_set>
#include <vector>

namespace Zkdataspace {

namespace {

constexpr const char* BookingSection = "BOOKINGTEXTS";

// A title or document as compared: without the blanks around it and
// without regard to letter case.
QString Compared(const QString& text) { return text.trimmed().toCaseFolded(); }

const Dbstorage::TGlobalContainer* Container(const Dbstorage::TDBStorageCore& storage, std::uint16_t typeId) {
  return storage.FindContainer(typeId);
}

// The stored object of the type and id, read only; null when not stored.
template <class T>
const T* Stored(const Dbstorage::TDBStorageCore& storage, std::uint16_t typeId, std::uint32_t id) {
  const Dbstorage::TGlobalContainer* container = Container(storage, typeId);
  return container == nullptr || id == 0 ? nullptr : dynamic_cast<const T*>(container->FindById(id));
}

// The year of the stored month's book and the month's number; 0 and 0 when
// the month or its book is not stored.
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

// The stored months of the year and month marked booked, in every plan of
// that year.
std::vector<const TDepreciationMonth*> StoredBookedMonths(const Dbstorage::TDBStorageCore& storage,
                                                          TDepreciationEntryPlace place) {
  std::vector<const TDepreciationMonth*> booked;
  const Dbstorage::TGlobalContainer* years = Container(storage, ZkType::DepreciationYear);
  const Dbstorage::TGlobalContainer* months = Container(storage, ZkType::DepreciationMonth);
  if (!place || years == nullptr || months == nullptr) return booked;
  std::unordered_set<std::uint32_t> yearIds;
  for (int i = 0; i < years->GetCount(); ++i) {
    const auto* year = dynamic_cast<const TDepreciationYear*>(years->GetObject(i));
    if (year != nullptr && static_cast<std::uint32_t>(year->Year) == static_cast<std::uint32_t>(place.Year))
      yearIds.insert(year->Id);
  }
  for (int i = 0; i < months->GetCount(); ++i) {
    const auto* month = dynamic_cast<const TDepreciationMonth*>(months->GetObject(i));
    if (month != nullptr && month->Booked &&
        static_cast<std::uint32_t>(month->MonthNo) == static_cast<std::uint32_t>(place.Month) &&
        yearIds.count(month->DepreciationYearId) != 0)
      booked.push_back(month);
  }
  return booked;
}

std::vector<Currency> ChargesOf(const std::vector<const TDepreciationMonth*>& months) {
  std::vector<Currency> charges;
  for (const TDepreciationMonth* month : months) charges.push_back(month->Amount);
  return charges;
}

// Whether a stored entry may hold the depreciation of the year and month, in
// any book of that year.
bool DepreciationEntryStored(const Dbstorage::TDBStorageCore& storage, TDepreciationEntryPlace place,
                             const TDepreciationEntryTest& test) {
  const Dbstorage::TGlobalContainer* entries = Container(storage, ZkType::BookItem);
  if (entries == nullptr) return false;
  for (int i = 0; i < entries->GetCount(); ++i) {
    const auto* entry = dynamic_cast<const TBookItem*>(entries->GetObject(i));
    if (entry == nullptr || static_cast<std::uint32_t>(entry->Account) != BookAccount::OtherExpenses) continue;
    const TDepreciationEntryPlace at = PlaceOfMonth(storage, entry->BookMonthId);
    if (at.Year == place.Year && at.Month == place.Month && test.MayHold(*entry)) return true;
  }
  return false;
}

// The most sums a test holds, one bit each: 32 MB.
constexpr std::int64_t MostSums = std::int64_t{1} << 28;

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
  const QString document = Compared(DepreciationEntryDocument(month, year));
  const QString title = Compared(DepreciationEntryTitle(month, year));
  return (!document.isEmpty() && Compared(entry.DocumentSeqNo.AsString()) == document) ||
         (!title.isEmpty() && Compared(entry.EventDescription.AsString()) == title);
}

std::vector<Currency> BookedCharges(const TFixedAssetsRecord& record, int year, int month) {
  std::vector<Currency> charges;
  if (record.Assets == nullptr) return charges;
  for (const TFixedAsset* asset : ActiveItems<TFixedAsset>(*record.Assets)) {
    if (asset->Years == nullptr) continue;
    for (const TDepreciationYear* plan : ActiveItems<TDepreciationYear>(*asset->Years)) {
      if (static_cast<std::uint32_t>(plan->Year) != static_cast<std::uint32_t>(year) || plan->Months == nullptr)
        continue;
      const TDepreciationMonth* booked = plan->Months->FindMonth(static_cast<std::uint32_t>(month));
      if (booked != nullptr && booked->Booked && !static_cast<Currency>(booked->Amount).IsZero())
        charges.push_back(booked->Amount);
    }
  }
  return charges;
}

TDepreciationEntryTest::TDepreciationEntryTest(int year, int month, const std::vector<Currency>& bookedCharges)
    : FYear(year), FMonth(month) {
  std::vector<std::int64_t> charges;
  for (const Currency& charge : bookedCharges) {
    // A booking enters what is to be charged: a month with nothing (or a
    // correction below nothing) adds nothing to it.
    if (charge.Raw() <= 0) continue;
    charges.push_back(charge.Raw());
    FStep = std::gcd(FStep, charge.Raw());
    FTotal += charge.Raw();
  }
  if (charges.empty()) return;
  const std::int64_t bits = FTotal / FStep + 1;
  if (bits > MostSums) {
    FTooLarge = true;
    return;
  }
  // Bit k: some of the charges make k steps. Each charge, taken once,
  // shifts the sums reached so far by its steps; the words are walked from
  // the top, so a charge never adds to a sum it made itself.
  FSums.assign(static_cast<std::size_t>((bits + 63) / 64), 0);
  FSums[0] = 1;
  for (const std::int64_t charge : charges) {
    const auto steps = static_cast<std::size_t>(charge / FStep);
    const std::size_t words = steps / 64;
    const std::size_t shift = steps % 64;
    for (std::size_t i = FSums.size(); i-- > words;) {
      std::uint64_t moved = FSums[i - words] << shift;
      if (shift != 0 && i - words > 0) moved |= FSums[i - words - 1] >> (64 - shift);
      FSums[i] |= moved;
    }
  }
}

bool TDepreciationEntryTest::MayHold(const TBookItem& entry) const {
  if (static_cast<std::uint32_t>(entry.Account) != BookAccount::OtherExpenses) return false;
  if (IsDepreciationEntry(entry, FYear, FMonth)) return true;
  const std::int64_t amount = static_cast<Currency>(entry.Amount).Raw();
  if (FStep == 0 || amount <= 0 || amount > FTotal) return false;
  if (FTooLarge) return true;
  if (amount % FStep != 0) return false;
  const auto steps = static_cast<std::size_t>(amount / FStep);
  return (FSums[steps / 64] >> (steps % 64) & 1u) != 0;
}

TDepreciationEntryPlace FindStoredDepreciationEntry(const Dbstorage::TDBStorageCore& storage, std::uint32_t entryId) {
  const auto* entry = Stored<TBookItem>(storage, ZkType::BookItem, entryId);
  if (entry == nullptr || static_cast<std::uint32_t>(entry->Account) != BookAccount::OtherExpenses) return {};
  const TDepreciationEntryPlace place = PlaceOfMonth(storage, entry->BookMonthId);
  if (!place) return {};
  const TDepreciationEntryTest test(place.Year, place.Month, ChargesOf(StoredBookedMonths(storage, place)));
  return test.MayHold(*entry) ? place : TDepreciationEntryPlace{};
}

int FollowRemovedDepreciationEntry(Dbstorage::TDBStorageCore& storage, TDepreciationEntryPlace place) {
  if (!place) return 0;
  const std::vector<const TDepreciationMonth*> booked = StoredBookedMonths(storage, place);
  if (booked.empty() ||
      DepreciationEntryStored(storage, place, TDepreciationEntryTest(place.Year, place.Month, ChargesOf(booked))))
    return 0;
  // Cleared in place: a month the store's update writes alone is entered
  // again behind the other months of its year, and its plan would list it
  // after December until the data file is read again.
  Dbstorage::TGlobalContainer* months = storage.FindContainer(ZkType::DepreciationMonth);
  for (const TDepreciationMonth* month : booked) {
    if (auto* stored = dynamic_cast<TDepreciationMonth*>(months->FindById(month->Id))) stored->Booked = false;
  }
  return static_cast<int>(booked.size());
}

}  // namespace Zkdataspace
