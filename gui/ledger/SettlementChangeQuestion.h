#pragma once
// The question asked before a change of what a book's year is settled by
// (the partners' shares, a taxpayer's rules, the contributions of the
// closed months or the book's carried-in totals) is stored: it names the
// book's year, says that the setting applies to the whole year and names
// the months whose advances change. No, the default, gives the book the
// settings of before back.

namespace Zkdataspace {
class TBook;
class TCompany;
struct TCarriedIn;
}  // namespace Zkdataspace

// True when the book may keep its settings of now: they change nothing
// settled, or the user agreed. False after No, the settings of `before`
// (and the carried-in totals `carriedBefore`) given back
// (RestoreSettlement). Without `carriedBefore` the book's carried-in totals
// are taken as unchanged.
bool ConfirmSettlementChange(Zkdataspace::TBook& book, const Zkdataspace::TCompany& before);
bool ConfirmSettlementChange(Zkdataspace::TBook& book, const Zkdataspace::TCompany& before,
                             const Zkdataspace::TCarriedIn& carriedBefore);
