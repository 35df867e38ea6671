#pragma once
// The VAT records of a book's entries as the ledger store keeps them: the
// walk the period queries (the VAT register, the JPK_VAT lines) share, so
// that they read a period's VAT lines without building the entries as
// objects and agree on which records belong in a period.
//
// A record belongs in the period [first, last] (whole days) when it is
// settled (no "no VAT settlement" mark), its VAT date falls within the
// period and it has lines. Entries come in the book's month order, then in
// the month's entry order. GUI thread only; the pointers are the store's
// own copies and stay valid until the store changes.
#include "foundation/DateTime.h"
#include "ledger/VatRecord.h"

#include <functional>
#include <vector>

class TBasicDataObject;

namespace Dbstorage {
class TDBStorageCore;
class TGlobalContainer;
}  // namespace Dbstorage

namespace Zkdataspace {

class TBook;
class TBookItem;

// An entry whose VAT record belongs in the period, with the record's lines
// (never empty).
struct TSettledVatRecord {
  const TBookItem* Entry = nullptr;
  const TVatRecord* Record = nullptr;
  std::vector<const TBasicDataObject*> Lines;
};

class TStoredVatRecords {
public:
  // Months marked "not applicable" are left out when `skipNotApplicable`.
  TStoredVatRecords(Dbstorage::TDBStorageCore& storage, TDateTime first, TDateTime last, bool skipNotApplicable);

  // Calls `take` for each entry of the book (its months already retrieved)
  // whose VAT record belongs in the period.
  void ForEachSettled(const TBook& book, const std::function<void(TSettledVatRecord&&)>& take);

private:
  Dbstorage::TDBStorageCore& FStorage;
  TDateTime FFirst;
  TDateTime FLast;
  bool FSkipNotApplicable;
  const Dbstorage::TGlobalContainer* FRecords;
  // An empty record whose lines list tells the store where a record's lines
  // are linked (the store finds them by the parent's id).
  TVatRecord FLinesProbe;
};

}  // namespace Zkdataspace
