#include "ledger/DepreciationEntries.h"

#include "foundation/GuiTalvero.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/LedgerCodes.h"
#include "ledger/ZkObjectTypes.h"
#include "storage/DBStorageCore.h"
#include "storage/GlobalContainer.h"

#include <unordered_set>
#include <vector>

namespace Zkdataspace {

namespace {

constexpr const char* BookingSection = "BOOKINGTEXTS";
constexpr unsigned BookedColumn = 874;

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

// Whether a stored entry other than the one leaving is a depreciation entry
// of the year and month, in any book of that year.
bool AnotherDepreciationEntryStored(const Dbstorage::TDBStorageCore& storage, TDepreciationEntryPlace place) {
  const Dbstorage::TGlobalContainer* entries = Container(storage, ZkType::BookItem);
  if (entries == nullptr) return false;
  for (int i = 0; i < entries->GetCount(); ++i) {
    const auto* entry = dynamic_cast<const TBookItem*>(entries->GetObject(i));
    if (entry == nullptr) continue;
    const TDepreciationEntryPlace at = PlaceOfMonth(storage, entry->BookMonthId);
    if (at.Year == place.Year && at.Month == place.Month && IsDepreciationEntry(*entry, at.Year, at.Month))
      return true;
  }
  return false;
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
  const QString document = Compared(DepreciationEntryDocument(month, year));
  const QString title = Compared(DepreciationEntryTitle(month, year));
  return (!document.isEmpty() && Compared(entry.DocumentSeqNo.AsString()) == document) ||
         (!title.isEmpty() && Compared(entry.EventDescription.AsString()) == title);
}

TDepreciationEntryPlace FindStoredDepreciationEntry(const Dbstorage::TDBStorageCore& storage, std::uint32_t entryId) {
  const auto* entry = Stored<TBookItem>(storage, ZkType::BookItem, entryId);
  if (entry == nullptr || static_cast<std::uint32_t>(entry->Account) != BookAccount::OtherExpenses) return {};
  const TDepreciationEntryPlace place = PlaceOfMonth(storage, entry->BookMonthId);
  return place && IsDepreciationEntry(*entry, place.Year, place.Month) ? place : TDepreciationEntryPlace{};
}

int FollowRemovedDepreciationEntry(Dbstorage::TDBStorageCore& storage, TDepreciationEntryPlace place) {
  if (!place || AnotherDepreciationEntryStored(storage, place)) return 0;
  const Dbstorage::TGlobalContainer* years = Container(storage, ZkType::DepreciationYear);
  const Dbstorage::TGlobalContainer* months = Container(storage, ZkType::DepreciationMonth);
  if (years == nullptr || months == nullptr) return 0;
  std::unordered_set<std::uint32_t> yearIds;
  for (int i = 0; i < years->GetCount(); ++i) {
    const auto* year = dynamic_cast<const TDepreciationYear*>(years->GetObject(i));
    if (year != nullptr && static_cast<std::uint32_t>(year->Year) == static_cast<std::uint32_t>(place.Year))
      yearIds.insert(year->Id);
  }
  // Taken before the writes, which must not change the walk.
  std::vector<std::uint32_t> booked;
  for (int i = 0; i < months->GetCount(); ++i) {
    const auto* month = dynamic_cast<const TDepreciationMonth*>(months->GetObject(i));
    if (month != nullptr && month->Booked && static_cast<std::uint32_t>(month->MonthNo) == static_cast<std::uint32_t>(place.Month) &&
        yearIds.count(month->DepreciationYearId) != 0)
      booked.push_back(month->Id);
  }
  for (const std::uint32_t id : booked) {
    TDepreciationMonth cleared(nullptr, 0, true);
    cleared.Id = id;
    cleared.Booked = false;
    TSmartColsRange columns;
    columns.Include(BookedColumn);
    cleared.SetStoreColumns(columns);
    storage.UpdateStoredObject(&cleared);
  }
  return static_cast<int>(booked.size());
}

}  // namespace Zkdataspace
