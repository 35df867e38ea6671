#pragma once
// Sorting a month's entries by event date, as the entries frame offers it,
// and the check that tells when a month needs it.
//
// The order is that of the pairwise exchange sort: for each place i from the
// top, every later place j whose entry is dated strictly earlier than the
// one now at i is exchanged with it. Entries of equal dates are never
// exchanged with each other directly. An exchange moves the entries' values
// (customer and VAT part included) and leaves the objects, their ids and
// places where they are; the position numbers stay with the places when
// both are not 0, and go with the values otherwise. As an entry without a
// number can so carry a 0 past numbered ones, the month's numbers are then
// handed out again in place order, as the book's renumbering would: the
// entries without a number keep none. An equipment record item that refers
// to an exchanged entry by id follows the values it refers to and takes
// the position number of the place they reach.
//
// PlanDateSort works out the whole outcome on the dates and numbers alone
// (the comparisons cost the square of the entries, the objects are not
// touched); ApplyDateSort then moves every entry's values once and
// rewrites the equipment record in one walk. The result is the same as
// making the exchanges one by one and then numbering the places.
#include "foundation/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TBasicObjectList;

namespace Zkdataspace {

class TBookItem;
class TBookItemsList;
class TEquipmentRecord;

// Whether the entry breaks the date order in which the book is kept: a
// ledger entry above it in the month's list is dated later than it, or one
// below it earlier. Deleted entries and entries kept for VAT only (they have
// no place in the book) count neither way; such an entry never breaks the
// order, nor does an entry outside the list.
bool BreaksDateOrder(const TBookItemsList& list, const TBookItem& entry);

struct TDateSortPlan {
  // The place whose values end at each place.
  std::vector<std::size_t> Origin;
  // The position number each place ends with.
  std::vector<std::int32_t> Positions;
  // For the references to the entry first at each place: whether they move,
  // the place they end at and the number they take.
  std::vector<bool> RefMoved;
  std::vector<std::size_t> RefPlace;
  std::vector<std::int32_t> RefPosition;
  std::size_t Exchanges = 0;
  // The places whose number changes (numbers out of place order are set
  // right even when no entry moves).
  std::size_t Renumbered = 0;

  // Whether the entry first at the place takes part in any exchange.
  bool Moves(std::size_t place) const { return Origin[place] != place || RefMoved[place]; }
  bool ChangesAnything() const { return Exchanges != 0 || Renumbered != 0; }
};

// The outcome of the pairwise sort of entries with these dates and numbers.
TDateSortPlan PlanDateSort(const std::vector<TDateTime>& dates, const std::vector<std::int32_t>& positions);
TDateSortPlan PlanDateSort(const std::vector<TBookItem*>& entries);

// Carries the plan out on the entries of the list (in the order the plan
// was made for) and on the equipment record's items (null: no record). The
// entries that take part must have their ids already.
void ApplyDateSort(const TDateSortPlan& plan, TBasicObjectList& list, const std::vector<TBookItem*>& entries,
                   TEquipmentRecord* record);

}  // namespace Zkdataspace
