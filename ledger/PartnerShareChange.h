#pragma once
// A change of the partners' shares in a book. The book keeps one share of
// each partner for the whole year: new shares split every month of the year
// again, the closed months and those whose advances were worked out (and
// maybe paid) too. The windows ask before such a change is stored and name
// the months whose advances it changes.
//
// The shares compared are those of the book's company's partners now and
// of the same partners before the change (a copy of the list, matched by
// object id): a partner added since had no share before, one deleted since
// has none now. Nothing here throws but the Currency overflow of the
// settlement.
#include <vector>

namespace Zkdataspace {

class TBook;
class TPartnersList;

struct TShareChange {
  // Some partner's share differs from before.
  bool Changed = false;
  // Some month of the book is closed.
  bool AnyMonthClosed = false;
  // The advances were compared: the book's year is one whose income-tax law
  // the program knows (it shows no advances of another year).
  bool AdvancesWorkedOut = false;
  // Some partner had an advance in some month before the change.
  bool AnyAdvance = false;
  // The months (1-12) in which some partner's advance differs, ascending.
  std::vector<int> AdvanceMonths;

  // The change rewrites what the book already settled: asked first.
  bool NeedsQuestion() const { return Changed && (AnyMonthClosed || AnyAdvance); }
};

// What the shares the book's partners hold now change against `before`. The
// advances (of a year whose law the program knows) are worked out over
// every month of the book, stock-takings included, first by the shares
// before, then by the shares now; the
// partners are given the shares they hold now back, the months are left
// settled by them (their closed-months-only flag off). A book without a
// partnership, its company or its months changes nothing.
TShareChange ShareChangeOf(TBook& book, const TPartnersList& before);

// Gives the partners of the list the shares they held in `before` back: each
// partner there his old share, also one deleted since (no longer deleted);
// a partner added since keeps his data with no share.
void RestoreShares(TPartnersList& partners, const TPartnersList& before);

}  // namespace Zkdataspace
