#pragma once
// The book's part of a JPK_PKPIR(2) document: the yearly values
// (PKPIRInfo), one PKPIRSpis row per stock-taking during the year dated in
// the book's year up to the period's last day (one made later had not been
// made when the period ended; the opening and year-end stock-takings are P_1
// and P_2, no rows), one PKPIRWiersz row per entry that counts in the book's
// columns and is dated within the period (date parts, both ends included),
// in the order of the months and their entries, and the control values
// (PKPIRCtrl).
//
// The yearly values are one income calculation by the ledger's
// explanations, for the book's year from its first day through the period's
// last day: P_1 the stock-taking at the beginning of the year, P_2 the
// stock-takings at the end of the year (or of the activity) taken by that
// day (0 before), P_3 = P_1 + columns 10, 11 and 14 - P_2, P_4 = column 9 -
// P_3. A stock-taking during the year is a PKPIRSpis row only; it is no
// closing stock of the file. For a period from the first of January the
// columns are the sums of the file's own rows; values carried in from a
// record kept before the book count as months before its first one.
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
#include "foundation/DateTime.h"
#include "ledger/StockTaking.h"

namespace Zkdataspace {

class TBook;
struct TJpkPkpirParams;

void FillJpkPkpir(const TBook& book, const TJpkPkpirParams& params);

// The stock the file's P_2 takes for the book and the period's last day:
// the year's end of the book's stock-takings dated by that day (YearEndOf),
// so that a caller can name one that is no stock-taking at the end of the
// year or of the business before the file is made.
TYearEnd JpkPkpirClosingStock(const TBook& book, TDateTime dateTo);

}  // namespace Zkdataspace
