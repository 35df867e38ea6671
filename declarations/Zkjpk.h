#pragma once
// The JPK builders: they fill a JPK_VAT(3) or JPK_PKPIR(2) document from the
// ledger through the schema bindings. They write no file, show no window and
// ask nothing; the driver that calls them owns the parameter record and the
// document and has installed the document's invalid-value handler.
//
// Every value goes through its schema type. A value the type rejects reaches
// the document's handler at once; when the handler lets the generation go on,
// the builder carries on with the next value, otherwise the bindings'
// EXsdInvalidValueFormat or EXsdValueOutOfRange leaves the builder and the
// document stays partly filled. An empty text of a register row is written
// as "BRAK"; an empty optional element is marked omitted; control characters
// in texts become blanks. The taxpayer's NIP is written without blanks,
// hyphens and "PL" prefix, and a malformed one or one with a wrong check digit
// is reported; a domestic party's NIP is written without the "PL" prefix. A
// required row date that is not set or that the schema does not accept is
// reported with the document number (its element names the field). A line
// that falls in no box of JPK_VAT (VatLineField) is no value the schema
// refuses: it goes back to the driver in the result, which names it.
//
// A record without a document (or a document not yet initialised) fills
// nothing.
//
// Reading the VAT records through the store's query (LinesFromStore) raises
// what the query raises, and EInvalidResponse for an answer that has not the
// query's columns.
#include "ledger/LawPeriod.h"
#include "ledger/VatLineField.h"

#include <vector>

namespace Zkdataspace {

struct TJpkPkpirParams;
struct TJpkVatParams;

// What a JPK_VAT generation tells its driver besides the document: every
// line of the period that falls in no box, in the order of the walk. A
// domestic sale's line keeps its row (its boxes 0 for it); the file holds
// nothing of the others.
struct TJpkVatResult {
  std::vector<TUnplacedVatLine> UnplacedLines;
};

// The header, the taxpayer, one sales and/or one purchase row for each entry
// whose VAT record is settled in the period, and the two control blocks (left
// out when their register has no row). A period that is not one calendar
// month is reported first. A purchase serving exempt sales only keeps its
// output side (sales row) and deducts nothing (no purchase boxes).
TJpkVatResult GenerateJpkVat(const TJpkVatParams& params);

// The months a JPK_VAT(3) file was sent for: from January 2018 (before, the
// tax office took JPK_VAT(1) and (2)) to September 2020 (from October 2020
// the JPK_V7M and JPK_V7K files replaced it). One file covers one month.
TLawPeriod JpkVatLawPeriod();

// The header and the taxpayer with the address of the record, then the
// book's own part (FillJpkPkpir): yearly values, stock-taking rows, ledger
// rows and the control block. A period reaching outside the book's year is
// reported first.
void GenerateJpkPkpir(const TJpkPkpirParams& params);

}  // namespace Zkdataspace
