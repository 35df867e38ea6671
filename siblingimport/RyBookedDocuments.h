#pragma once
// Which entries of an import a book holds already: an entry counts as there
// when some entry of the book's months, not deleted (kept for VAT only or
// not), has the same document number, the same customer and the same side:
// a sale (booked into a revenue column) or a purchase (a cost column), so
// that a supplier's invoice numbered like one of the user's sales to that
// same firm is not taken for it. An entry in no ledger column (a VAT record
// only) is a sale when its VAT qualification is a sale's alone, otherwise a
// purchase, as the import books it. Numbers and
// names are compared without the blanks around them and without regard to
// letter case; an entry without a customer (undefined, or with no name)
// matches only an entry without one. An entry without a number is never
// taken for one already there: nothing tells which document it is.
#include <vector>

namespace Zkdataspace {
class TBook;
class TBookItem;
class TBookItemsList;
}  // namespace Zkdataspace

// The entries of `imported`, not deleted, that the book holds already, in
// the list's order.
std::vector<Zkdataspace::TBookItem*> FindBookedDocuments(const Zkdataspace::TBook& book,
                                                         const Zkdataspace::TBookItemsList& imported);
