#pragma once
// The JPK_VAT lines query of the ledger store (query 48): one row per VAT
// line of every entry whose VAT record counts for a period, with just what
// the JPK_VAT builder takes from the entry, its VAT record and the line. The
// builder reads the chosen books through it instead of loading them whole.
//
// A record counts by the rule the VAT-7 computation and the JPK_VAT builder
// share: its book keeps VAT, its month is not of status 1, VAT is settled
// for it and its VAT date lies between the two days given, both included.
//
// Parameters: 0 and 1 the first and last day ("yyyy-mm-dd"), 2 the book ids
// joined by ";". Rows follow the ids' order (an id given twice is read
// twice; one that names no book gives nothing), then the months, entries
// and lines in the order in which a book loaded whole holds them; the lines
// of one record follow each other. The columns, by index (JpkVatLineColumn):
// the line id, the record id, the customer's NIP, name and address as
// stored (empty without a customer), the entry's document number, the
// record's qualification, special qualifications and sales type, its
// invoice, sale and reception dates, then the line's rate, net and tax. The
// rate is written with 17 significant digits, so it reads back exactly;
// amounts and dates are the store's value texts.
//
// Throws EStorageError 7 for fewer than three parameters and 5 for a store
// without books.
struct TSelectRequest;

namespace Dbstorage {
class TDBStorageCore;
}

namespace Zkdataspace {

constexpr unsigned JpkVatLinesQueryId = 48;

namespace JpkVatLineColumn {
enum : int {
  LineId,
  RecordId,
  CustomerVatId,
  CustomerName,
  CustomerAddress,
  Document,
  Qualification,
  SpecialQualifications,
  SalesType,
  InvoiceDate,
  SaleDate,
  ReceptionDate,
  Rate,
  Net,
  Vat,
  Count
};
}  // namespace JpkVatLineColumn

void ExecuteJpkVatLinesQuery(Dbstorage::TDBStorageCore& storage, TSelectRequest& record);

}  // namespace Zkdataspace
