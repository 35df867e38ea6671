/*
 * Filters a nested walk over books, months and entries down to the VAT records of a period and
 * passes each to a callback by reference; the walk keeps no state, so ReadLoadedBooks can run it
 * once to count and again to fill.
 */
#include "declarations/VatRecordSelection.h"

#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Classifiers.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"

namespace Zkdataspace {

bool IsVatRecordSettledIn(const TVatRecord& record, TDateTime dateFrom, TDateTime dateTo) {
  if (record.NoVatSettlement) {
    return false;
  }
  const TDateTime settled = record.VatDate;
  // Cutting the bounds to whole days lets a dateFrom of 1 March 14:30 still admit a record dated 1
  // March.
  return settled >= DateOf(dateFrom) && settled <= DateOf(dateTo);
}

bool DeductsInputTax(const TVatRecord& record) { return DeductsInputTax(record.Qualification, record.SalesType); }

bool DeductsInputTax(std::uint32_t qualification, std::uint32_t salesType) {
  // Both conditions must hold for false, so a record that is no purchase gives true even when its
  // sales type is exempt.
  return !(IsPurchaseQualification(qualification) && salesType == VatSalesType::Exempt);
}

void ForEachVatRecordOfPeriod(const TBooksList& books, TDateTime dateFrom, TDateTime dateTo,
                              const std::function<void(const TBookItem&, const TVatRecord&)>& visit) {
  for (const TBook* book : ActiveItems<TBook>(books)) {
    if (!book->VatTaxable || book->Months == nullptr) {
      continue;
    }
    for (const TBookMonth* month : ActiveItems<TBookMonth>(*book->Months)) {
      if (month->Status == MonthStatus::NotApplicable || month->Items == nullptr) {
        continue;
      }
      for (const TBookItem* entry : ActiveItems<TBookItem>(*month->Items)) {
        // The null test must come first, since the settlement test takes the dereferenced record.
        if (entry->VatRecord != nullptr && IsVatRecordSettledIn(*entry->VatRecord, dateFrom, dateTo)) {
          visit(*entry, *entry->VatRecord);
        }
      }
    }
  }
}

}  // namespace Zkdataspace
