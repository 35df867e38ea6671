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
// as "BRAK"; an empty optional element is marked omitted.
//
// A record without a document (or a document not yet initialised) fills
// nothing.

namespace Zkdataspace {

struct TJpkPkpirParams;
struct TJpkVatParams;

// The header, the taxpayer, one sales and/or one purchase row for each entry
// whose VAT record is settled in the period, and the two control blocks (left
// out when their register has no row).
void GenerateJpkVat(const TJpkVatParams& params);

// The header and the taxpayer with the address of the record, then the
// book's own part (TBook::FillJpkPkpir): yearly values, stock-taking rows,
// ledger rows and the control block.
void GenerateJpkPkpir(const TJpkPkpirParams& params);

}  // namespace Zkdataspace
