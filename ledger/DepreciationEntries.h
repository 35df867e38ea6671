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
// book, or taken back after a failed store), the marks of the charges it
// booked are cleared: the charges are in no book any more, and the next
// booking of the month proposes them again. Entries leaving together (a
// month emptied, a book deleted, several ticked and deleted) are decided
// after all of them have left, so the order they stood in makes no
// difference. With no entry of column 13 of its year and month left, every
// booked mark of that month is cleared in every plan of that year.
// Otherwise its charges are known when exactly one choice of the month's
// booked charges makes its amount (and the entries of the month recognised
// as its depreciation that stay can still hold the charges left marked);
// when no other stored entry of its year and month may hold the
// depreciation, every booked mark of that month is cleared; while another
// such entry stays, the marks stay, and the window that deleted the entry
// asks which charges it booked when several choices make its amount. Marks
// of the same month of another year are never touched.
//
// The staying entries weighed against the one choice: for a recognised
// entry leaving, the recognised ones that stay; for one that may hold the
// depreciation by its amount only (a retitled entry, or a rent of the
// amount of a charge), every staying entry that may hold it, so a
// whole-month booking the user retitled keeps the charge a rent beside it
// happens to equal.
//
// The sums are exact to 0,0001 (ledger/DepreciationEntriesSums.cpp): a
// choice of up to three charges is looked up; charges alike in size (many
// assets of one price) are worked out by their count and their differences
// from the least, however large they are; a month of many assets of
// different sizes is searched, and the rest worked out in steps of the
// charges' greatest common divisor up to the smaller of the amount and
// what it leaves of the charges' total, within about 128 MB; only an
// amount beyond that which no search settled has no choice known
// (TChargeSets::TKind::Unknown). A month of 120 assets, of six-figure
// values or of one price, is decided within milliseconds.
//
// The store decides each removal once, after its entries have left
// (TEntriesLeavingTogether); the window that deleted entries follows those
// same decisions (TLeavingDecisions).
//
// Nothing here composes messages; the store errors of the writes go on.
#include "foundation/Currency.h"

#include <QString>

#include <cstddef>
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

// One charge of a month that a plan marks booked: the plan's month, the
// asset whose plan it is, and the amount.
struct TBookedCharge {
  std::uint32_t MonthId = 0;
  std::uint32_t AssetId = 0;
  Currency Amount;
};

// The charges of the year and month that the plans of the record mark
// booked, one per marked month with an amount, in the record's order.
std::vector<TBookedCharge> BookedCharges(const TFixedAssetsRecord& record, int year, int month);
std::vector<Currency> ChargeAmounts(const std::vector<TBookedCharge>& charges);

// The choices of the charges above 0, each taken at most once, that add up
// to an amount.
struct TChargeSets {
  enum class TKind {
    None,     // no choice makes the amount (nothing above 0 does)
    One,      // exactly one choice does: First
    Several,  // two or more do: First and Second are two of them
    Unknown,  // the sums are too many to work out in reasonable memory
  };
  TKind Kind = TKind::None;
  // Indexes into the charges, ascending. First is, of the choices found,
  // one of the fewest charges on the smaller side of the total: the one a
  // retitled entry of one asset beside the amount most likely leaves.
  std::vector<std::size_t> First;
  std::vector<std::size_t> Second;
};
TChargeSets FindChargeSets(const std::vector<Currency>& charges, Currency amount);

// Whether some of the charges above 0, each taken at most once, add up to
// the amount (above 0); true as well when the sums are too many to work out
// in reasonable memory: such an amount is taken as one they may make.
bool SomeChargesMake(const std::vector<Currency>& charges, Currency amount);

// Tells the entries of one year and month that may hold that month's
// depreciation, from the charges the month's plans mark booked.
class TDepreciationEntryTest {
public:
  TDepreciationEntryTest(int year, int month, std::vector<Currency> bookedCharges);
  // The entry, standing in the month of the year, is recognised, or stands
  // in column 13 with an amount above 0 that some of the booked charges,
  // each taken at most once, add up to (SomeChargesMake).
  bool MayHold(const TBookItem& entry) const;

private:
  int FYear;
  int FMonth;
  std::vector<Currency> FCharges;
};

// What an entry of a year and month leaving the book does to that month's
// booked marks.
struct TMarksDecision {
  enum class TKind {
    Unrelated,  // the entry may hold none of the month's depreciation
    Clear,      // the marks of Cleared go
    Keep,       // another entry may hold them: they stay
    Choose,     // they stay, and First and Second are two of the several
                // choices of charges that make the entry's amount
  };
  TKind Kind = TKind::Unrelated;
  // The plans' months (their ids).
  std::vector<std::uint32_t> Cleared;
  std::vector<std::uint32_t> First;
  std::vector<std::uint32_t> Second;
  // The entries that stay and may hold the month's depreciation (their
  // ids), which keep the marks when the decision is Keep or Choose.
  std::vector<std::uint32_t> Holders;
};

// The decision for the entry leaving, from the month's booked charges and
// the entries of the same year and month that stay (of any column): with
// none of column 13 among them, every mark of the month is cleared.
TMarksDecision DecideMarks(int year, int month, const std::vector<TBookedCharge>& charges, const TBookItem& leaving,
                           const std::vector<const TBookItem*>& staying);

// While one is alive, the entries of column 13 the store removes are noted
// as they leave (NoteStoredEntryLeaving), and decided together when the
// outermost one settles: the entries of each year and month after all of
// them have left, each against the entries of that month that stay and the
// marks as they were, so the marks come out the same in whatever order the
// entries left. The marks any of them clears are cleared; with no entry of
// column 13 of the month left, every mark of that month. Each decision
// other than Unrelated goes to the TLeavingDecisions alive. Every removal
// of the store is one (ledger/ZkDBStorage.cpp), and so is every storing of
// a month's entries (TBookItemsList::Update): a month emptied, a book
// deleted and entries deleted together are each decided at once.
class TEntriesLeavingTogether {
public:
  TEntriesLeavingTogether();
  // Settles what is still noted: only reached so while an error climbs.
  ~TEntriesLeavingTogether();
  TEntriesLeavingTogether(const TEntriesLeavingTogether&) = delete;
  TEntriesLeavingTogether& operator=(const TEntriesLeavingTogether&) = delete;

  // In the outermost one: decides the entries noted and clears the marks;
  // nothing in one inside another.
  void Settle();
};

// Before a stored entry leaves the store, while a TEntriesLeavingTogether is
// alive: notes it, with its year and month, if it stands in column 13 of a
// stored month.
void NoteStoredEntryLeaving(Dbstorage::TDBStorageCore& storage, std::uint32_t entryId);

// While one is alive, the decisions the store makes for the entries
// leaving it are kept here in the order made, so that the window whose
// save removed them asks and tells from the very decisions that cleared
// the marks, never deciding again. The one made last is the one kept in.
class TLeavingDecisions {
public:
  struct TLeft {
    std::uint32_t EntryId = 0;
    TMarksDecision Marks;
  };

  TLeavingDecisions();
  ~TLeavingDecisions();
  TLeavingDecisions(const TLeavingDecisions&) = delete;
  TLeavingDecisions& operator=(const TLeavingDecisions&) = delete;

  const std::vector<TLeft>& Decided() const { return FDecided; }
  // Keeps the decision in the one alive, if any.
  static void Keep(std::uint32_t entryId, const TMarksDecision& marks);

private:
  std::vector<TLeft> FDecided;
  TLeavingDecisions* FOuter = nullptr;
};

// Clears the stored marks the decision clears that are still set; returns
// how many it cleared.
int ClearStoredMarks(Dbstorage::TDBStorageCore& storage, const TMarksDecision& decision);

}  // namespace Zkdataspace
