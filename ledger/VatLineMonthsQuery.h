#pragma once
// The VAT line months query of the ledger store (query 49): the months in
// which the company's books hold a VAT line that a VAT declaration or a
// JPK_VAT file counts, so that a declaration asked for a period before the
// first of them can say so.
//
// A line counts by the rule the JPK_VAT lines query and the VAT-7
// computation share: its book keeps VAT, its month is not of status 1, VAT
// is settled for its record, and the month is the one of the record's VAT
// date. Every book of the store is read; the query takes no parameters.
//
// One row a month, ascending, each month once: the first day of the month
// ("yyyy-mm-dd"), under the VAT date's column. An empty answer: no book
// holds a VAT line.
//
// Throws EStorageError 5 for a store without books.
struct TSelectRequest;

namespace Dbstorage {
class TDBStorageCore;
}

namespace Zkdataspace {

constexpr unsigned VatLineMonthsQueryId = 49;

void ExecuteVatLineMonthsQuery(Dbstorage::TDBStorageCore& storage, TSelectRequest& record);

}  // namespace Zkdataspace
