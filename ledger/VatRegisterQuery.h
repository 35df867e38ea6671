#pragma once
// The VAT register query of the ledger store (query 29): the rows of a sales
// or purchase register for a period, one row per VAT line of every entry of
// the chosen books that keep VAT, whose VAT record is settled, has lines,
// falls in the period by its VAT date and has one of the chosen
// qualifications.
//
// Parameters: 0 the register kind (1 sales; any other value purchases, and 2
// adds the sales-type columns), 1 and 2 the first and last VAT date
// ("yyyy-mm-dd"), 3 the book ids joined by ";", 4 the bit set of the
// qualifications. A sales register has 16 columns, a purchase register of
// kind 2 has 18. Rows follow the books' order in the store, then months,
// entries and lines; each carries its VAT record's totals.
//
// Throws EStorageError 5 for fewer than five parameters and for a store
// without books.
struct TSelectRequest;

namespace Dbstorage {
class TDBStorageCore;
}

namespace Zkdataspace {

constexpr unsigned VatRegisterQueryId = 29;

void ExecuteVatRegisterQuery(Dbstorage::TDBStorageCore& storage, TSelectRequest& record);

}  // namespace Zkdataspace
