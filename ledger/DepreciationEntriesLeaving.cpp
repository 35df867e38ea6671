// The entries of one removal from the store and the marks they take with
// them (ledger/DepreciationEntries.h): noted before they leave, decided
// together once they have, and the decisions written into the answer of
// the delete request and read back from it.
#include "ledger/DepreciationEntries.h"

#include "datacore/BasicDataObject.h"
#include "foundation/StrUtils.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Customer.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "ledger/ZkObjectTypes.h"
#include "storage/DBStorageCore.h"
#include "storage/GlobalContainer.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace Zkdataspace {

namespace {

// The stored object of the type and id, read only; null when not stored.
template <class T>
const T* Stored(const Dbstorage::TDBStorageCore& storage, std::uint16_t typeId, std::uint32_t id) {
  const Dbstorage::TGlobalContainer* container = storage.FindContainer(typeId);
  return container == nullptr || id == 0 ? nullptr : dynamic_cast<const T*>(container->FindById(id));
}

// A stored month of a book: the book's year and the month's number; 0 and 0
// when the month or its book is not stored.
struct TDepreciationEntryPlace {
  int Year = 0;
  int Month = 0;
  explicit operator bool() const { return Year != 0 && Month != 0; }
  bool operator==(const TDepreciationEntryPlace&) const = default;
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
  const Dbstorage::TGlobalContainer* years = storage.FindContainer(ZkType::DepreciationYear);
  const Dbstorage::TGlobalContainer* months = storage.FindContainer(ZkType::DepreciationMonth);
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
// that year.
std::vector<const TBookItem*> StoredMonthEntries(const Dbstorage::TDBStorageCore& storage,
                                                 TDepreciationEntryPlace place) {
  std::vector<const TBookItem*> found;
  const Dbstorage::TGlobalContainer* entries = storage.FindContainer(ZkType::BookItem);
  if (entries == nullptr) return found;
  for (int i = 0; i < entries->GetCount(); ++i) {
    const auto* entry = dynamic_cast<const TBookItem*>(entries->GetObject(i));
    if (entry == nullptr || static_cast<std::uint32_t>(entry->Account) != BookAccount::OtherExpenses) continue;
    if (PlaceOfMonth(storage, entry->BookMonthId) == place) found.push_back(entry);
  }
  return found;
}

// Whether a stored entry reads as a depreciation entry: its customer and
// its VAT record's lines are stored apart from it.
class TStoredEntryReading {
public:
  explicit TStoredEntryReading(const Dbstorage::TDBStorageCore& storage) : FStorage(storage) {}

  bool operator()(const TBookItem& entry) {
    const auto* customer = Stored<TCustomer>(FStorage, ZkType::Customer, entry.CustomerId);
    // The VAT lines are looked for only for an entry that reads so by the
    // rest: few do.
    return ReadsAsDepreciationEntry(entry, customer, false) && !HasVatLines(entry.VatRecordId);
  }

private:
  bool HasVatLines(std::uint32_t recordId) {
    if (!FRecordsRead) {
      FRecordsRead = true;
      if (const Dbstorage::TGlobalContainer* items = FStorage.FindContainer(ZkType::VatItem))
        for (int i = 0; i < items->GetCount(); ++i)
          if (const auto* item = dynamic_cast<const TVatItem*>(items->GetObject(i)))
            FRecordsWithLines.insert(item->VatRecordId);
    }
    return recordId != 0 && FRecordsWithLines.contains(recordId);
  }

  const Dbstorage::TDBStorageCore& FStorage;
  bool FRecordsRead = false;
  std::unordered_set<std::uint32_t> FRecordsWithLines;
};

// The answer line of one decision: its key, then the kind and the five id
// lists, each joined by ';', apart by '|'.
constexpr char DecisionKey[] = "depreciationmarks=";
constexpr int DecisionFields = 6;

std::vector<std::uint32_t> Ids(const QString& text) {
  std::vector<std::int32_t> read;
  SplitIntegers(u';', text, read);
  std::vector<std::uint32_t> ids;
  for (const std::int32_t id : read)
    if (id > 0) ids.push_back(static_cast<std::uint32_t>(id));
  return ids;
}

}  // namespace

TEntriesLeaving::TEntriesLeaving(Dbstorage::TDBStorageCore& storage) : FStorage(storage) {}

void TEntriesLeaving::NoteTree(const TBasicDataObject& tree) {
  // The store removes no referential object, nor anything below one.
  if (tree.Referential) return;
  if (tree.TypeId == ZkType::BookItem) {
    const auto* entry = Stored<TBookItem>(FStorage, ZkType::BookItem, tree.Id);
    if (entry != nullptr && static_cast<std::uint32_t>(entry->Account) == BookAccount::OtherExpenses) {
      const TDepreciationEntryPlace place = PlaceOfMonth(FStorage, entry->BookMonthId);
      if (place) {
        TStoredEntryReading reads(FStorage);
        FNoted.push_back({place.Year, place.Month, LeavingEntryOf(*entry, place.Year, place.Month, reads(*entry))});
      }
    }
  }
  for (int i = 0; i < tree.GetSubObjectCount(); ++i) NoteTree(*tree.GetSubObject(i));
}

void TEntriesLeaving::Decide() {
  std::vector<TNoted> noted;
  noted.swap(FNoted);
  // Only what has left is decided: a removal broken off leaves the rest.
  std::erase_if(noted, [this](const TNoted& entry) {
    return Stored<TBookItem>(FStorage, ZkType::BookItem, entry.Entry.Id) != nullptr;
  });
  std::vector<bool> done(noted.size(), false);
  for (std::size_t i = 0; i < noted.size(); ++i) {
    if (done[i]) continue;
    const TDepreciationEntryPlace place{noted[i].Year, noted[i].Month};
    std::vector<TLeavingEntry> together;
    for (std::size_t j = i; j < noted.size(); ++j)
      if (!done[j] && noted[j].Year == place.Year && noted[j].Month == place.Month) {
        together.push_back(noted[j].Entry);
        done[j] = true;
      }
    const std::vector<TBookedCharge> charges = StoredBookedCharges(FStorage, place);
    TStoredEntryReading reads(FStorage);
    for (TMarksDecision& decision :
         DecideLeaving(place.Year, place.Month, charges, together, StoredMonthEntries(FStorage, place),
                       [&reads](const TBookItem& entry) { return reads(entry); })) {
      ClearStoredMarks(FStorage, decision);
      FDecisions.push_back(std::move(decision));
    }
  }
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

QStringList MarksDecisionsText(const std::vector<TMarksDecision>& decisions) {
  QStringList lines;
  for (const TMarksDecision& decision : decisions) {
    const QStringList fields{QString::number(static_cast<int>(decision.Kind)), JoinIntegers(decision.Entries, u';'),
                             JoinIntegers(decision.Cleared, u';'),           JoinIntegers(decision.First, u';'),
                             JoinIntegers(decision.Second, u';'),            JoinIntegers(decision.Holders, u';')};
    lines << QLatin1String(DecisionKey) + fields.join(u'|');
  }
  return lines;
}

std::vector<TMarksDecision> MarksDecisionsFromText(const QStringList& lines) {
  std::vector<TMarksDecision> decisions;
  for (const QString& line : lines) {
    if (!line.startsWith(QLatin1String(DecisionKey))) continue;
    const QStringList fields = line.mid(static_cast<qsizetype>(sizeof(DecisionKey) - 1)).split(u'|');
    bool number = false;
    const int kind = fields.value(0).toInt(&number);
    if (fields.size() != DecisionFields || !number || kind < static_cast<int>(TMarksDecision::TKind::Unrelated) ||
        kind > static_cast<int>(TMarksDecision::TKind::Choose))
      continue;
    TMarksDecision decision;
    decision.Kind = static_cast<TMarksDecision::TKind>(kind);
    decision.Entries = Ids(fields[1]);
    decision.Cleared = Ids(fields[2]);
    decision.First = Ids(fields[3]);
    decision.Second = Ids(fields[4]);
    decision.Holders = Ids(fields[5]);
    decisions.push_back(std::move(decision));
  }
  return decisions;
}

}  // namespace Zkdataspace
