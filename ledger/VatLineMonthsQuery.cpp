/*
 * Gathers the calendar months that hold settled VAT records. The books are read one after another,
 * and TStoredVatRecords passes the records of each VAT-keeping book to a callback that adds their
 * months to one set shared by all books. Rows are written only after the last book, so the order
 * of the books does not affect the answer.
 */
#include "ledger/VatLineMonthsQuery.h"

#include "datacore/SelectRequest.h"
#include "foundation/DateTime.h"
#include "foundation/StorageTexts.h"
#include "ledger/Book.h"
#include "ledger/StoredVatRecords.h"
#include "ledger/ZkObjectTypes.h"
#include "storage/DBStorageCore.h"
#include "storage/GlobalContainer.h"
#include "storage/StorageErrors.h"

#include <set>

namespace Zkdataspace {

namespace {

constexpr std::uint32_t VatDateSymbol = 893;
constexpr std::int32_t DateColumnType = 8;

}  // namespace

void ExecuteVatLineMonthsQuery(Dbstorage::TDBStorageCore& storage, TSelectRequest& record) {
  storage.AddResultColumn(record, VatDateSymbol, DateColumnType, storage.GetColumnTitle(VatDateSymbol));
  const Dbstorage::TGlobalContainer* books = storage.FindContainer(ZkType::Book);
  if (books == nullptr) {
    throw Dbstorage::EStorageError(Dbstorage::ErrorDbQueryFailed);
  }
  // Every day a VAT date may hold; months marked not applicable count for
  // no declaration.
  TStoredVatRecords settled(storage, EncodeDate(1, 1, 1), EncodeDate(9999, 12, 31), true);
  // Keeps the months sorted and single: records dated 3 May and 17 May both insert 1 May, which
  // becomes one row.
  std::set<TDateTime> months;
  for (int b = 0; b < books->GetCount(); ++b) {
    TBook book;
    book.Id = books->GetObject(b)->Id;
    // The id has to be set before this call, and VatTaxable is read only after it.
    storage.RetrieveObjectWithout(&book, ZkType::BookItem);
    if (!book.VatTaxable) {
      continue;
    }
    settled.ForEachSettled(book, [&months](TSettledVatRecord&& counted) {
      // A record without a VAT date falls in no period.
      const TDateTime day = DateOf(counted.Record->VatDate);
      if (day != 0.0) {
        months.insert(FirstDayOfMonth(day));
      }
    });
  }
  for (const TDateTime month : months) {
    record.Values.append(DateToDbStr(month));
  }
}

}  // namespace Zkdataspace
