/*
 * Finds the VAT records of a period by going through a book's months, asking the store for each
 * month's entries and looking up the record an entry names by its id. The constructor fixes the
 * period and finds the record container once, so one object can serve several books. What passes
 * the settlement, date and lines tests goes to the callback one entry at a time.
 */
#include "ledger/StoredVatRecords.h"

#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/ZkObjectTypes.h"
#include "storage/DBStorageCore.h"
#include "storage/GlobalContainer.h"

#include <utility>

namespace Zkdataspace {

TStoredVatRecords::TStoredVatRecords(Dbstorage::TDBStorageCore& storage, TDateTime first, TDateTime last,
                                     bool skipNotApplicable)
  : FStorage(storage),
    FFirst(DateOf(first)),
    FLast(DateOf(last)),
    FSkipNotApplicable(skipNotApplicable),
    FRecords(storage.FindContainer(ZkType::VatRecord)) {}

void TStoredVatRecords::ForEachSettled(const TBook& book, const std::function<void(TSettledVatRecord&&)>& take) {
  if (book.Months == nullptr || FRecords == nullptr) {
    return;  // a store without VAT records has none in any period
  }
  for (int m = 0; m < book.Months->GetCount(); ++m) {
    const TBookMonth* month = book.Months->GetItem(m);
    if (month == nullptr || month->Items == nullptr ||
        (FSkipNotApplicable && month->Status == MonthStatus::NotApplicable)) {
      continue;
    }
    for (const TBasicDataObject* stored : FStorage.FindStoredItems(month, month->Items)) {
      const auto* entry = dynamic_cast<const TBookItem*>(stored);
      const auto* record = entry != nullptr && entry->VatRecordId != 0u
                               ? dynamic_cast<const TVatRecord*>(FRecords->FindById(entry->VatRecordId))
                               : nullptr;
      if (record == nullptr || record->NoVatSettlement) {
        continue;
      }
      // The period's ends were cut to whole days in the constructor, so the VAT date is cut as
      // well: a date of 31 March 14:00 would otherwise compare above a last day of 31 March and
      // drop out.
      const TDateTime day = DateOf(record->VatDate);
      if (day < FFirst || day > FLast) {
        continue;
      }
      std::vector<const TBasicDataObject*> lines = FStorage.FindStoredItems(record, FLinesProbe.Items);
      if (!lines.empty()) {
        take({entry, record, std::move(lines)});
      }
    }
  }
}

}  // namespace Zkdataspace
