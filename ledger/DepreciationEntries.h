#pragma once
// The ledger entries of the depreciation booking, and what the fixed
// assets' plans keep of them.
//
// Booking a month's depreciation adds one entry in column 13 whose document
// is the month's depreciation table ("Tabela amortyzacyjna MM/YYYY") or an
// internal receipt, titled as the booking proposes ("Amortyzacja MM.YYYY")
// unless the user typed another title; and it marks the month's charges of
// the assets booked. An entry keeps no link to the marks it set, so an entry
// counts as a depreciation entry of its month by its column and by that
// document or that title.
//
// When such an entry leaves the store (deleted from the month's list, with
// its month emptied, with its whole book, or taken back after a failed
// store), and no other depreciation entry of its year and month is stored,
// the month's booked marks are cleared in every asset's plan: the charges
// are in no book any more, and the next booking of the month proposes them
// again. While another depreciation entry of the month stays, the marks
// stay: which assets each entry booked is not known. An entry booked with a
// receipt and a title of the user's own is not recognised.
//
// Nothing here composes messages; the store errors of the writes go on.
#include <QString>

#include <cstdint>

namespace Dbstorage {
class TDBStorageCore;
}

namespace Zkdataspace {

class TBookItem;

// "Tabela amortyzacyjna MM/YYYY": the document of a depreciation entry
// booked without an internal receipt.
QString DepreciationEntryDocument(int month, int year);
// "Amortyzacja MM.YYYY": the title the booking proposes.
QString DepreciationEntryTitle(int month, int year);

// Whether the entry, standing in the month of the year, is a depreciation
// entry of that month: column 13, and the month's depreciation table as its
// document or the proposed title as its description (blanks around them and
// letter case do not count).
bool IsDepreciationEntry(const TBookItem& entry, int year, int month);

// What the store knows of a stored entry about to leave it: its book's year
// and its month when it is a depreciation entry of them; 0 and 0 otherwise.
struct TDepreciationEntryPlace {
  int Year = 0;
  int Month = 0;
  explicit operator bool() const { return Year != 0 && Month != 0; }
};
TDepreciationEntryPlace FindStoredDepreciationEntry(const Dbstorage::TDBStorageCore& storage, std::uint32_t entryId);

// Once a depreciation entry of the year and month has left the store: when
// no other stored entry is one, clears the booked mark of that month in
// every stored plan; returns how many marks it cleared.
int FollowRemovedDepreciationEntry(Dbstorage::TDBStorageCore& storage, TDepreciationEntryPlace place);

}  // namespace Zkdataspace
