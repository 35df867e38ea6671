#pragma once
// The ledger entries of the depreciation booking, and what the fixed
// assets' plans keep of them.
//
// Booking a month's depreciation adds one entry in column 13 whose document
// is the month's depreciation table ("Tabela amortyzacyjna MM/YYYY") or an
// internal receipt, titled as the booking proposes ("Amortyzacja MM.YYYY")
// unless the user typed another title; and it marks the month's charges of
// the assets booked. An entry keeps no link to the marks it set, so an entry
// is recognised as a depreciation entry of its month by its column and by
// that document or that title.
//
// The user may retitle such an entry and give it a document of his own
// ("Amortyzacja laptopa", "PK 5/2019"); it then still books its charges.
// So an entry of the month may hold its depreciation when it is recognised,
// or when it stands in column 13 with an amount that some of the month's
// booked charges add up to: a booking enters exactly the sum of the charges
// it marks. Another expense of column 13 (the rent) whose amount no choice
// of those charges makes is none.
//
// When an entry that may hold the month's depreciation leaves the store
// (deleted from the month's list, with its month emptied, with its whole
// book, or taken back after a failed store), and no other stored entry of
// its year and month may hold it, the month's booked marks are cleared in
// every plan of that year: the charges are in no book any more, and the
// next booking of the month proposes them again. While another such entry
// stays, the marks stay: which assets each entry booked is not known.
// Marks of the same month of another year are never touched.
//
// Nothing here composes messages; the store errors of the writes go on.
#include "foundation/Currency.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Dbstorage {
class TDBStorageCore;
}

namespace Zkdataspace {

class TBookItem;
class TFixedAssetsRecord;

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

// The charges of the year and month that the plans of the record mark
// booked, one per marked month with an amount, in the record's order.
std::vector<Currency> BookedCharges(const TFixedAssetsRecord& record, int year, int month);

// Tells the entries of one year and month that may hold that month's
// depreciation, from the charges the month's plans mark booked.
class TDepreciationEntryTest {
public:
  TDepreciationEntryTest(int year, int month, const std::vector<Currency>& bookedCharges);
  // The entry, standing in the month of the year, is recognised, or stands
  // in column 13 with an amount above 0 that some of the booked charges,
  // each taken at most once, add up to. When the charges are too many and
  // too large to work their sums out in reasonable memory, every entry of
  // column 13 with an amount up to their total is taken as one: marks kept
  // are told, while marks cleared could have a charge booked twice.
  bool MayHold(const TBookItem& entry) const;

private:
  int FYear;
  int FMonth;
  // The sums some of the charges make, by steps of the charges' greatest
  // common divisor, up to their total; empty when too large to hold.
  std::int64_t FStep = 0;
  std::int64_t FTotal = 0;
  bool FTooLarge = false;
  std::vector<std::uint64_t> FSums;
};

// What the store knows of a stored entry about to leave it: its book's year
// and its month when it may hold their depreciation (the marks as stored
// now); 0 and 0 otherwise.
struct TDepreciationEntryPlace {
  int Year = 0;
  int Month = 0;
  explicit operator bool() const { return Year != 0 && Month != 0; }
};
TDepreciationEntryPlace FindStoredDepreciationEntry(const Dbstorage::TDBStorageCore& storage, std::uint32_t entryId);

// Once an entry that may hold the depreciation of the year and month has
// left the store: when no other stored entry may hold it, clears the booked
// mark of that month in every stored plan of that year; returns how many
// marks it cleared.
int FollowRemovedDepreciationEntry(Dbstorage::TDBStorageCore& storage, TDepreciationEntryPlace place);

}  // namespace Zkdataspace
