#pragma once
// The rule by which the VAT-7 computation and the JPK_VAT builder count a
// VAT record for a period: its book has the VAT-payer flag, its month is not
// of status 1, VAT is settled for it, and its settlement day lies between the
// date parts of the period's first and last day, both included. Entries,
// months and books marked deleted are passed over.
//
// A purchase serving exempt sales only is counted too: the output tax of an
// intra-community acquisition, an import of services or a purchase taxed at
// the buyer is due whatever the purchase serves. Only its input side (the
// deduction) is left out, which both callers ask of DeductsInputTax.
// Nothing here throws.
#include "foundation/DateTime.h"

#include <cstdint>
#include <functional>

namespace Zkdataspace {

class TBookItem;
class TBooksList;
class TVatRecord;

// Whether the record itself counts for the period (the book and month tests
// aside).
bool IsVatRecordSettledIn(const TVatRecord& record, TDateTime dateFrom, TDateTime dateTo);

// False for a purchase whose related sales are exempt: its input tax is not
// deducted. The second form takes the record's qualification and sales type.
bool DeductsInputTax(const TVatRecord& record);
bool DeductsInputTax(std::uint32_t qualification, std::uint32_t salesType);

// Hands every entry whose VAT record counts for the period to the visitor, in
// the order of the books, their months and their entries.
void ForEachVatRecordOfPeriod(const TBooksList& books, TDateTime dateFrom, TDateTime dateTo,
                              const std::function<void(const TBookItem&, const TVatRecord&)>& visit);

}  // namespace Zkdataspace
