#pragma once
// The VAT side of a ledger entry.
//
// TVatRecord (type 43): owned by every ledger entry (TBookItem); its VAT
// dates, its qualification (one code of VatQualification), its special
// qualifications (VatSpecialQualification bits), the sales a purchase relates
// to, and its VAT lines in a TVatItemsList. TVatItem (type 19): one line at
// one VAT rate, with its net, VAT and gross values.
//
// The VAT registers, the VAT-7 declarations, JPK_VAT and the proportional
// settlement read these objects; the entry editor fills them. A record made
// bare has no items list (Items is null). Nothing here throws except the
// Currency range errors of the sums.
#include "datacore/BasicDataObject.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"
#include "foundation/Currency.h"
#include "foundation/DateTime.h"

#include <cstdint>
#include <vector>

namespace Zkdataspace {

class TBookItem;

// How a line's VAT came to be (TVatItem::Made). Computed: the program gave
// the VAT and the value the line was not computed from, by the row buttons'
// rule, and gives them again whenever the net, the gross or the rate
// changes. Typed: the VAT stands as the user typed it; the line remembers
// which of net and gross changed last. A line of an earlier file, or one the
// program wrote from an outside document, is not known and counts as typed
// with its net changed last. Kept: a VAT that stands even where its rate
// does not give it: one the user chose to keep when the line was stored, or
// the settled share the proportional settlement wrote; it is not asked about
// again until the line changes, when it is typed again.
namespace VatLineMade {
inline constexpr std::uint32_t NotKnown = 0;
inline constexpr std::uint32_t ComputedFromNet = 1;
inline constexpr std::uint32_t ComputedFromGross = 2;
inline constexpr std::uint32_t TypedNetLast = 3;
inline constexpr std::uint32_t TypedGrossLast = 4;
inline constexpr std::uint32_t KeptNetLast = 5;
inline constexpr std::uint32_t KeptGrossLast = 6;
}  // namespace VatLineMade

class TVatItem : public TBasicDataObject {
public:
  // How Recalculate derives the other values of the line.
  static constexpr int FromNet = 1;
  static constexpr int FromGross = 2;

  explicit TVatItem(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The entry that owns the line's record (the owner of the list, its owner,
  // its owner); null for a line outside an entry.
  virtual TBookItem* GetBookItem() const;
  // FromNet: VAT at the rate and gross = net + VAT; FromGross: net and VAT
  // inside the gross value, which stays. Both at 2 decimals, a negative rate
  // counting as 0; the split of a gross value moves the net a grosz toward
  // zero when the VAT of the first net would not reproduce the difference.
  // Any other mode changes nothing.
  virtual void Recalculate(int mode);
  // Recalculate, the line then held as computed from that value (Made).
  void ComputeFrom(int mode);
  // Whether the program computed the line's VAT and the value it did not
  // start from; the mode it computes from again (FromNet or FromGross): a
  // computed line's own, a typed line's the amount the user changed last,
  // the net where nothing tells.
  bool IsComputed() const;
  int BaseMode() const;
  // Whether the line's VAT stands kept against its rate (the user's choice
  // at a store, or a settled share).
  bool IsVatKept() const;
  // Typed, or kept, with the value it follows kept too.
  void MarkTyped();
  void MarkVatKept();

  TUnsignedIntegerProperty VatRecordId;  // 262: the owning record (link of its items list)
  TCurrencyProperty Net;                 // 263
  TDoubleProperty Rate;                  // 264: percent; -1 exempt, -2 not applicable, -3 undefined
  TCurrencyProperty Vat;                 // 265
  TCurrencyProperty Gross;               // 266
  TBooleanProperty Property267;          // stored, never read
  TUnsignedIntegerProperty Property268;  // stored, never read
  TUnsignedIntegerProperty Made;         // 1050: VatLineMade; kept since ZK670KRV19
};

// The lines of one VAT record, or a free list of lines (the proportional
// settlement). Sums count the lines not marked deleted; a rate matches only
// exactly.
class TVatItemsList : public TItemsListBase<TVatItem, 19, 21> {
public:
  explicit TVatItemsList(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0);

  virtual Currency SumNet() const;
  virtual Currency SumVat() const;
  virtual Currency SumGross() const;
  // The entry that owns the list's record; null outside an entry.
  virtual TBookItem* GetBookItem() const;
  // Clears rates and appends every distinct rate in the order of first
  // appearance.
  virtual void CollectRates(std::vector<double>& rates) const;
  virtual Currency SumNetAtRate(double rate) const;
  virtual Currency SumVatAtRate(double rate) const;
  virtual Currency SumGrossAtRate(double rate) const;

private:
  // The sum of one amount of the active lines, of every rate or of one.
  Currency Sum(TCurrencyProperty TVatItem::*amount, const double* rate) const;
};

// The VAT the line's net value gives at its rate, as Recalculate(FromNet)
// computes it (2 decimals, a negative rate counting as 0).
Currency VatOfNet(const TVatItem& line);
// Whether the line's gross value is its net value plus its VAT, as the
// registers add them up.
bool GrossIsNetPlusVat(const TVatItem& line);
// Whether the line's rate bears no tax: exempt, not applicable, undefined
// or 0 %. Such a line may carry no VAT.
bool RateBearsNoTax(const TVatItem& line);
// The VAT the line's gross value holds at its rate, as Recalculate(FromGross)
// splits it.
Currency VatOfGross(const TVatItem& line);
// Whether the line's VAT is what its net or its gross value gives at its
// rate, to the grosz (a rate bearing no tax gives 0).
bool VatFollowsRate(const TVatItem& line);

// The first and last years of the VAT dates an entry may carry: a date
// outside them falls in no tax period the program settles. No date (0)
// passes.
inline constexpr int FirstVatDateYear = 2000;
inline constexpr int LastVatDateYear = 2099;
bool IsVatPeriodDate(TDateTime date);

class TVatRecord : public TBasicDataObject {
public:
  explicit TVatRecord(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TBooleanProperty NoVatSettlement;            // 892: do not settle VAT for this entry
  TDateProperty VatDate;                       // 893: date of settlement
  TDateProperty InvoiceDate;                   // 894: date of issue
  TUnsignedIntegerProperty Qualification;      // 895: VatQualification code
  TUnsignedIntegerProperty SpecialQualifications;  // 896: VatSpecialQualification bits
  TUnsignedIntegerProperty SalesType;          // 897: VatSalesType
  TUnsignedIntegerProperty Property898;        // stored, never read
  TDateProperty SaleDate;                      // 899
  TDateProperty ReceptionDate;                 // 900: reception of the invoice

  TVatItemsList* Items = nullptr;  // owned as sub-object; null when bare
};

}  // namespace Zkdataspace
