#pragma once
// A change of what a book's income-tax settlement reads besides its entries:
// the partners' shares and each taxpayer's (the owner's, or each partner's)
// rules and contribution months. The book keeps one set of each for the
// whole year, so a change settles every month of the year again, the closed
// months and those whose advances were worked out (and maybe paid) too. The
// windows ask before such a change is stored and name the months whose
// advances it changes.
//
// The settings compared are those of the book's company now and of a copy
// of the company taken before the change (partners matched by object id): a
// partner added since had no share before, one deleted since has none now.
// What counts is what the settlement reads: a share while the partner is not
// deleted, the tax-free amount only on the scale, the loss only while it is
// deducted. Nothing here throws but the Currency overflow of the settlement.
#include "foundation/Currency.h"

#include <array>
#include <vector>

namespace Zkdataspace {

class TBook;
class TCompany;

// The totals a book carries in from a record kept before its first month
// (columns 7, 8, 10, 11, 12, 13 and 16): the opening month's figures, which
// every later month's income to date takes.
struct TCarriedIn {
  std::array<Currency, 7> Values{};

  static TCarriedIn Of(const TBook& book);
  void ApplyTo(TBook& book) const;
  bool operator==(const TCarriedIn&) const = default;
};

struct TSettlementChange {
  // Some partner's share differs from before.
  bool SharesChanged = false;
  // Some taxpayer's tax form, tax-free amount or deducted loss differs.
  bool RulesChanged = false;
  // The book's carried-in totals differ.
  bool CarriedInChanged = false;
  // Some contribution or advance entered by hand differs in a month the
  // closed months are settled with (up to the last closed one).
  bool ClosedMonthAmountsChanged = false;
  // Some month of the book is closed.
  bool AnyMonthClosed = false;
  // The advances were compared: the book's year is one whose income-tax law
  // the program knows (it shows no advances of another year).
  bool AdvancesWorkedOut = false;
  // Some taxpayer had an advance in some month before the change.
  bool AnyAdvance = false;
  // Some taxpayer's advance of a closed month differs.
  bool ClosedAdvanceChanged = false;
  // The months (1-12) in which some taxpayer's advance differs, ascending.
  std::vector<int> AdvanceMonths;

  // A setting of the whole year changed in a year already settled (a month
  // closed or an advance shown), or a closed month's advance changed:
  // the change rewrites what the book already settled and is asked first.
  bool NeedsQuestion() const
  {
    return ((SharesChanged || RulesChanged || CarriedInChanged) && (AnyMonthClosed || AnyAdvance)) ||
           ClosedAdvanceChanged;
  }
};

// What the settings of the book's company now, and its carried-in totals
// now, change against those of `before` and `carriedBefore` (without them:
// the book's own, unchanged). The advances (of a year whose law the program
// knows) are worked out over every month of the book, stock-takings
// included, first by the settings before, then by those of now; the book is
// given its settings of now back and the months are left settled by them
// (their closed-months-only flag off). A book without its company or its
// months changes nothing.
TSettlementChange SettlementChangeOf(TBook& book, const TCompany& before);
TSettlementChange SettlementChangeOf(TBook& book, const TCompany& before, const TCarriedIn& carriedBefore);

// Gives the book's company the settings of `before` that a change names:
// every taxpayer's rules, each partner his share of before (also one deleted
// since, no longer deleted; one added since keeps his data with no share),
// and the contributions and advances entered for the months up to the last
// closed one. What was typed for the later months stays. With
// `carriedBefore` the book gets its carried-in totals of before back too.
void RestoreSettlement(TBook& book, const TCompany& before);
void RestoreSettlement(TBook& book, const TCompany& before, const TCarriedIn& carriedBefore);

}  // namespace Zkdataspace
