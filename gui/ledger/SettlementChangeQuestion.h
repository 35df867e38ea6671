#pragma once
// The question asked before a change of what a book's year is settled by
// (the partners' shares, a taxpayer's rules or the contributions of the
// closed months) is stored: it names the book's year, says that the setting
// applies to the whole year and names the months whose advances change. No,
// the default, gives the company the settings of before back.

namespace Zkdataspace {
class TBook;
class TCompany;
}  // namespace Zkdataspace

// True when the book's company may keep its settings of now: they change
// nothing settled, or the user agreed. False after No, the settings of
// `before` given back (RestoreSettlement).
bool ConfirmSettlementChange(Zkdataspace::TBook& book, const Zkdataspace::TCompany& before);
