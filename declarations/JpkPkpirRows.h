#pragma once
// The book's part of a JPK_PKPIR(2) document: the yearly values
// (PKPIRInfo), one PKPIRSpis row per stock-taking during the year (whatever
// the period), one PKPIRWiersz row per entry that counts in the book's
// columns and is dated within the period (date parts, both ends included),
// in the order of the months and their entries, and the control values
// (PKPIRCtrl).
//
// Stock-taking entries give no PKPIRWiersz row: their values are the file's
// PKPIRSpis rows and P_1, P_2. So every amount column summed over the rows
// equals the book's own column for the period, and LiczbaWierszy counts the
// rows written. Deleted entries and investment purchases give no row.
//
// Nothing at all is filled unless both ends of the period lie in the book's
// year (the builder reports such a period), or when the parameters name no
// document. A period without a row is reported against LiczbaWierszy, which
// stays unset: the schema wants at least one row. Values the schema types
// reject go to the document's value handler.
namespace Zkdataspace {

class TBook;
struct TJpkPkpirParams;

void FillJpkPkpir(const TBook& book, const TJpkPkpirParams& params);

}  // namespace Zkdataspace
