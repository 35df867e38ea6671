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
// When entries that may hold the month's depreciation leave the store
// (deleted from the month's list, with their month emptied, with their
// whole book, or taken back after a failed store), the marks of the charges
// they booked are cleared: the charges are in no book any more, and the next
// booking of the month proposes them again. Entries leaving together (ticked
// and deleted together, a month emptied, a book deleted) are one decision,
// taken once all of them have left, so neither the order they stood in nor
// how they were grouped makes a difference. Marks of the same month of
// another year are never touched.
//
// With no entry of column 13 of its year and month left, every booked mark
// of that month is cleared in every plan of that year. Otherwise the
// month's charges are split between the entries that stay and those that
// left, every mark held by one of them: the entries that stay keep what
// they can hold (each recognised one its amount, any other the amount of
// some charges when the split needs it: a rent of one charge's amount may
// hold nothing), and the entries that left held the rest, which is the sum
// of the recognised ones among them and of some of the others. Of the
// splits that account for every mark, the one leaving the staying entries
// the most is taken; its leaving part is cleared when one choice of the
// month's booked charges makes it, asked about when several do, and when it
// is all of them every mark goes; when it is nothing, the marks stay with
// the entries that stay. So the month's booking and a rent deleted together
// beside the laptop's own retitled entry clear the booking's charges and
// keep the laptop's, and a whole-month booking deleted beside a rent of one
// charge's amount clears every mark.
//
// When no split accounts for every mark (a mark ticked in a plan by hand, an
// amount changed by hand, many leaving entries that may hold charges by
// their amounts), each leaving entry is weighed on its own against the
// entries that stay: its charges are known when exactly one choice of the
// month's booked charges makes its amount and the staying entries can still
// find theirs among the charges it leaves (for a recognised entry, the
// recognised ones that stay; for another, every staying entry that may hold
// depreciation); when no stored entry of its year and month may hold the
// depreciation, every booked mark of that month is cleared; when several
// choices make its amount the window asks which; otherwise the marks stay
// and the window says so.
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
// (TEntriesLeaving, which the store's delete creates and hands down its
// removal), and answers the delete request with those decisions
// (MarksDecisionsText): the window that deleted entries asks and tells from
// the very decisions that cleared the marks.
//
// Nothing here composes messages; the store errors of the writes go on.
#include "foundation/Currency.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class TBasicDataObject;

namespace Dbstorage {
class TDBStorageCore;
}

namespace Zkdataspace {

class TBookItem;
class TCustomer;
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

// Whether the entry reads as a depreciation entry, though it is not the
// booking's own: column 13, the depreciation word in its title or its
// document ("PK 5/2016 – Amortyzacja komputera"), no contractor named and
// no invoice (`invoice`: its VAT record holds a line). `customer` is the
// entry's own (null for none). A word alone decides nothing: of two
// entries of one amount that may hold a charge, the one that reads so
// holds it before one that does not (a rent of a contractor's invoice).
bool ReadsAsDepreciationEntry(const TBookItem& entry, const TCustomer* customer, bool invoice);
// The same with the entry's own customer and VAT record (none when bare).
bool ReadsAsDepreciationEntry(const TBookItem& entry);
// How the entries that stay are read (ReadsAsDepreciationEntry); the
// store's entries are bare and find their customer and VAT record there.
using TReadsAsDepreciation = std::function<bool(const TBookItem&)>;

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

// What entries of one year and month leaving the book together do to that
// month's booked marks.
struct TMarksDecision {
  enum class TKind {
    Unrelated,  // they may hold none of the month's depreciation
    Clear,      // the marks of Cleared go
    Keep,       // the entries that stay may hold them: they stay
    Choose,     // they stay, and First and Second are two of the several
                // choices of charges that make what the entries held
  };
  TKind Kind = TKind::Unrelated;
  // The leaving entries decided (their ids): those whose charges are
  // cleared or asked about; kept, those that may have held some.
  std::vector<std::uint32_t> Entries;
  // The plans' months (their ids).
  std::vector<std::uint32_t> Cleared;
  std::vector<std::uint32_t> First;
  std::vector<std::uint32_t> Second;
  // The entries that stay and may hold the month's depreciation (their
  // ids), which keep the marks when the decision is Keep or Choose.
  std::vector<std::uint32_t> Holders;
};

// What a decision needs of an entry leaving the book, kept once it has left.
struct TLeavingEntry {
  std::uint32_t Id = 0;
  bool OtherExpenses = false;  // it stands in column 13
  Currency Amount;
  bool Recognised = false;     // IsDepreciationEntry in its year and month
  bool Reads = false;          // ReadsAsDepreciationEntry
};
TLeavingEntry LeavingEntryOf(const TBookItem& entry, int year, int month);
TLeavingEntry LeavingEntryOf(const TBookItem& entry, int year, int month, bool reads);

// The decisions for the entries of one year and month leaving together,
// from the month's booked charges and the entries of the same year and
// month that stay (of any column): one for all of them, or, where no split
// accounts for every mark, one for each that may hold depreciation. None
// when none of them may. Of a leaving and a staying entry of one amount,
// the one that reads as a depreciation entry holds the charge first;
// `reads` tells the staying ones (empty: their own customer and VAT
// record).
std::vector<TMarksDecision> DecideLeaving(int year, int month, const std::vector<TBookedCharge>& charges,
                                          const std::vector<TLeavingEntry>& leaving,
                                          const std::vector<const TBookItem*>& staying,
                                          const TReadsAsDepreciation& reads = {});
// The decision for one entry leaving alone; Unrelated when it may hold none
// of the month's depreciation.
TMarksDecision DecideMarks(int year, int month, const std::vector<TBookedCharge>& charges, const TBookItem& leaving,
                           const std::vector<const TBookItem*>& staying);

// The entries of one removal from the store (the objects of one delete
// request, each with its whole tree): noted with their year and month
// before they leave, and decided together once all of them have (Decide),
// the entries of each year and month against the entries of that month
// that stay. The marks the decisions clear are cleared in the store; the
// decisions are kept for the caller. The store's delete creates one and
// hands it down its removal (ledger/ZkDBStorage.h).
class TEntriesLeaving {
public:
  explicit TEntriesLeaving(Dbstorage::TDBStorageCore& storage);
  TEntriesLeaving(const TEntriesLeaving&) = delete;
  TEntriesLeaving& operator=(const TEntriesLeaving&) = delete;

  // Before the stored tree leaves the store: notes every ledger entry in it
  // that stands in column 13 of a stored month.
  void NoteTree(const TBasicDataObject& tree);
  // After the removal: decides the entries noted that have left the store
  // and clears the marks; entries still stored (a removal broken off by an
  // error) are not decided. Each entry is decided once.
  void Decide();
  // The decisions made, other than Unrelated, in the order made.
  const std::vector<TMarksDecision>& Decisions() const { return FDecisions; }

private:
  // An entry of column 13 noted before it left, with its year and month.
  struct TNoted {
    int Year = 0;
    int Month = 0;
    TLeavingEntry Entry;
  };

  Dbstorage::TDBStorageCore& FStorage;
  std::vector<TNoted> FNoted;
  std::vector<TMarksDecision> FDecisions;
};

// Clears the stored marks the decision clears that are still set; returns
// how many it cleared.
int ClearStoredMarks(Dbstorage::TDBStorageCore& storage, const TMarksDecision& decision);

// The decisions as lines of the answer to a delete request, and read back
// from such an answer (lines of another kind are passed over).
QStringList MarksDecisionsText(const std::vector<TMarksDecision>& decisions);
std::vector<TMarksDecision> MarksDecisionsFromText(const QStringList& lines);

}  // namespace Zkdataspace
